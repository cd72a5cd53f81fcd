#pragma once
// "Card Transactions": the report of discount-card purchases for a range of
// days and, when chosen, one card type and one card. It stays open for the
// next report until Close.
#include "reports/ReportDialogParts.h"

namespace assessment {

class frmCardTransactions : public reports::ReportRequestDialog {
    Q_OBJECT
public:
    frmCardTransactions();

    void cmdGenerate_Click() override;
    void cmdSearchCardType_Click();
    void cmdSearchCard_Click();

    QPointer<ui::DatePicker> dpStartDate;
    QPointer<ui::DatePicker> dpEndDate;
    QPointer<QLineEdit> txtCardTypeID;
    QPointer<QPushButton> cmdSearchCardType;
    QPointer<QLineEdit> txtCardType;
    QPointer<QLineEdit> txtKemzoCard;
    QPointer<QPushButton> cmdSearchCard;
    QPointer<QLineEdit> txtCardHolder;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
};

} // namespace assessment
