#pragma once
// "Change Slip Number": the number of the next pre-printed assessment slip,
// corrected when the paper in the printer and the counter differ. It accepts
// only a number no stored assessment carries, writes it to the counter and
// hands it back; it closes only through OK.
#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace assessment {

class frmChangeInvoiceNumber : public ui::Form {
    Q_OBJECT
public:
    frmChangeInvoiceNumber();

    // In: the number shown at opening. Out: the accepted number.
    QString SlipNumber;

    QPointer<QLabel> lblCashNumber;
    QPointer<QLineEdit> txtCashNumber;
    QPointer<QPushButton> cmdOK;

    // The check as the focus leaves the box: the text becomes "PH" and eight
    // digits, or a message says why it cannot be used.
    bool checkNumber();
    void cmdOK_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
};

} // namespace assessment
