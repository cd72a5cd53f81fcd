#pragma once
// "COMPANY MEDICINES (DIFFERENT MARKUP)" for an out-patient: the out-patient
// manual posting form, with every line priced at its item's list cost plus
// the mark-up typed in the mark-up box (the out-patient selling price for an
// account priced at out-patient prices). All lines of a save go on one charge
// slip, each also recorded as a company-medicine line.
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
    entry::OutpatientLookupRules outpatientLookupRules() const override;

    int maxLinesPerSlip() const override;
    posting::ManualPostingRequest postingRequest() override;
};

} // namespace company
