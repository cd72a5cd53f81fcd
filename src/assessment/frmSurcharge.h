#pragma once
// "Surcharge": the pharmacist types an items price and picks a percent;
// ASSESS & PRINT stores the surcharge under the next "SU" number, shows the
// number and prints the slip. REVOKE and Browse open the surcharge list.
#include "platform/ui/Form.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace assessment {

class frmSurcharge : public ui::Form {
    Q_OBJECT
public:
    frmSurcharge();

    QPointer<QPushButton> cmdNew;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QWidget> frameSurcharge;
    QPointer<QLineEdit> txtChargeSlip;
    QPointer<QLineEdit> txtAmount;
    QPointer<QComboBox> cbPercent;
    QPointer<QLineEdit> txtTotalAmount;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdCancel;
    QPointer<QAction> mnuBrowse; // the menu "&Browse"

    void cmdNew_Click();
    void cmdCancel_Click();
    void cmdSave_Click();
    void cmdRevoke_Click();
    void mnuBrowse_Click();
    void ComputeSurcharge();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    void SetEntryState(const QString& slipText, bool newEnabled, bool revokeEnabled);
    void showList(bool unpaidOnly);
};

} // namespace assessment
