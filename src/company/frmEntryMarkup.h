#pragma once
// "COMPANY MEDICINES (DIFFERENT MARKUP)" for an admitted patient: the
// in-patient manual posting form, with every line priced at its item's list
// cost plus the mark-up percentage typed in the mark-up box when the line is
// priced. All lines of a save go on one charge slip, each also recorded as a
// company-medicine line; Print prints that slip once.
#include "posting/frmEntry.h"

namespace company {

class frmEntryMarkup : public posting::frmEntry {
    Q_OBJECT
public:
    frmEntryMarkup();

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
    entry::AdmissionLookupRules admissionLookupRules() const override;
    bool showsAdmissionBanners() const override { return false; }
    bool showsAntibioticColours() const override { return false; }
    bool setsPriceChangeAtDalvo() const override { return false; }
    bool formChecksPass() override;

    bool asksSupervisorAtSave() const override { return false; }
    bool checksPrescriber() const override { return false; }
    int maxLinesPerSlip() const override;
    posting::ManualPostingRequest postingRequest() override;
    int chargeSlipCopyCount() override { return 1; }
    QVector<report::NamedValue> chargeSlipValues(const QString& slip) const override;

private:
    void hideInpatientOnlyControls();
    void showListCostColumn();
};

} // namespace company
