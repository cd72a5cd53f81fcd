#include "posted/frmListPostedOP.h"

namespace posted {

namespace {

PostedListDesign outPatientDesign()
{
    PostedListDesign d;
    d.name = QStringLiteral("frmListPostedOP");
    d.caption = QStringLiteral("List of Posted Medicines ( OUT-PATIENT )");
    d.searchCaption = QStringLiteral("&OPD No.");
    d.patientCaptions = {{0, QStringLiteral("Hospital No.")}, {1, QStringLiteral("Name")},
                         {2, QStringLiteral("Doctor")},       {3, QStringLiteral("Age")},
                         {4, QStringLiteral("Sex")}};
    d.emptyHeader = QStringLiteral(
        "<Trans. Date |<Ref. # |<Encoder |<Drug Name |<Drug Code |<Transaction |<Quantity |>Amount");
    d.emptyColumns = 13;
    d.widths = {{1, 0}, {1, 100}, {3, -100}, {3, -100}, {1, 0}, {1, 100}, {1, 0},
                {1, 0}, {3, -100}, {3, -100}, {1, 0}, {0, 0}, {0, 0}};
    d.totals = TotalsRule::AdjustedOffPosted;
    d.adjustedTotal = false;
    d.patientsMedBox = false;
    d.seniorListButton = false;
    d.drugProfileButton = false;
    d.rowTooltip = false;
    d.seniorBoxReadyAtOpening = true;
    d.listReport = 10;
    d.reprintTip = QStringLiteral("Print Posted Medicines");
    return d;
}

} // namespace

frmListPostedOP::frmListPostedOP()
    : PostedList(outPatientDesign())
{
}

} // namespace posted
