#include "posted/frmListPostedCash.h"

#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"
#include "posted/PostedQueries.h"
#include "posted/frmListPosted.h"
#include "reports/AssessSlipReprint.h"

namespace posted {

namespace {

PostedListDesign cashDesign()
{
    PostedListDesign d = inPatientListDesign();
    d.name = QStringLiteral("frmListPostedCash");
    d.caption = QStringLiteral("List Posted Cash");
    // Narrower issuer and drug names than the in-patient list's, so that
    // the discount column shows whole beside the amount.
    d.widths[2] = {2, 200};
    d.widths[3] = {3, 0};
    d.widths << ColumnWidth{3, -100}; // the purchase's remarks after the in-patient columns
    d.flagBoxesShown = false;
    d.drugProfileButton = false;
    d.escapeAnywhere = false;
    d.patientTypeChoice = true;
    d.seniorFlagOnAdmissions = true;
    d.discountColumn = 8;
    d.listReport = 94;
    return d;
}

} // namespace

frmListPostedCash::frmListPostedCash()
    : PostedList(cashDesign())
{
}

std::optional<ListedPatient> frmListPostedCash::findPatient()
{
    if (optType[1]->isChecked())
        return findAdmission();
    if (optType[2]->isChecked())
        return findVisit();
    return std::nullopt;
}

bool frmListPostedCash::retriesOnError() const
{
    return optType[1]->isChecked();
}

PostedLines frmListPostedCash::loadLines(const ListedPatient& patient)
{
    return GetCashPurchases(patient.id, patient.name);
}

// Every line is an issue and shows what was paid for it: "Total Posted:"
// and "Total:" are the sum of the lines, what was paid; "Total Discount:"
// what was taken off them, which no one paid.
void frmListPostedCash::ComputeTotals()
{
    const ListTotals t = posted::ComputeTotals(lines(), TotalsRule::Separate);
    SCDiscounter(false);
    ShownTotals& shown = totalsShown();
    shown.posted = t.posted;
    shown.returned = t.returned;
    shown.adjusted = t.adjusted;
    shown.total = t.total;
    showTotalsLabels();
}

// The discount of a cash list is what its lines were discounted when sold;
// the senior-citizen flag changes no amount.
void frmListPostedCash::SCDiscounter(bool apply)
{
    Q_UNUSED(apply);
    // Each line shows its discount as the total adds it: to the cent
    // (design().discountColumn).
    if (design().discountColumn < flexMSHList->cols())
        flexMSHList->setColAlignment(design().discountColumn, Qt::AlignRight | Qt::AlignVCenter);
    showAmounts();
    totalsShown().discount = CashDiscount(lines());
    showTotalsLabels();
}

void frmListPostedCash::reprintIssued(const PostedLine& line)
{
    reports::ReprintAssessment(vb::trim(line.refNum), vb::trim(patient()->name));
}

} // namespace posted
