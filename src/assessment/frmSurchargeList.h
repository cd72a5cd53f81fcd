#pragma once
// The surcharges by state (unpaid, paid, revoked), searched by number or
// receipt; an unpaid one can be reprinted or revoked.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace assessment {

class frmSurchargeList : public ui::Form {
    Q_OBJECT
public:
    frmSurchargeList();

    // Set before showing: only the unpaid view (the surcharge form's REVOKE).
    bool unpaidOnly = false;

    std::array<QPointer<QRadioButton>, 3> optSurcharge; // Unpaid, Paid, Revoked
    QPointer<QLineEdit> txtSearch;
    QPointer<ui::FlexGrid> fgSurchargeList;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QPushButton> cmdReprint;

    void fillGrid();
    void cmdRevoke_Click();
    void cmdReprint_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    QString currentNumber() const;
};

} // namespace assessment
