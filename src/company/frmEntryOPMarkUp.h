#pragma once
// "COMPANY MEDICINES (DIFFERENT MARKUP)" for an out-patient: the out-patient
// manual posting form, with every line priced at its item's list cost plus
// the mark-up typed in the mark-up box (the out-patient selling price for an
// account priced at out-patient prices). All lines of a save go on one charge
// slip under the company's account, each also recorded as a company-medicine
// line; no supervisor is asked at Save and no prescriber is checked.
#include "posting/frmEntryOP.h"

namespace company {

class frmEntryOPMarkUp : public posting::frmEntryOP {
    Q_OBJECT
public:
    frmEntryOPMarkUp();

    QPointer<QLabel> lblCompanyMarkUp; // "COMPANY MARKUP:"
    QPointer<QLineEdit> txtMarkUp;

    void ClearAll() override;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

    const posting::ManualColumns& columns() const override;
    entry::ItemPickRules pickRules() const override;
    entry::QuantityCheckRules quantityRules() const override;
    bool beforeEntry() override;
    void priceItem(posting::ManualLine& line, const hospital::DrugItem& item, bool substitute) override;
    void showTotal(TotalEvent event) override;
    entry::OutpatientLookupRules outpatientLookupRules() const override;
    bool blankBeforeHeaderTexts() const override { return true; }
    bool focusesAccountAfterVisit() const override { return true; }
    bool showsAntibioticColours() const override { return false; }
    bool setsPriceChangeAtDalvo() const override { return false; }

    bool formChecksPass() override;
    bool asksSupervisorAtSave() const override { return false; }
    bool checksPrescriber() const override { return false; }
    int maxLinesPerSlip() const override;
    posting::ManualPostingRequest postingRequest() override;
    QString slipStation() const override;
    // The stored number, two at ZEK, without asking.
    int chargeSlipCopyCount() override;
};

} // namespace company
