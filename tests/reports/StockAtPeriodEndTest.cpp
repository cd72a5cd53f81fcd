// The moving-drug reports and the dangerous-drug register print the stock on
// hand at the end of their period: what is on hand now less what the card's
// lines of the later days moved. Worked from the demo: the main pharmacy
// holds 500 paracetamol now, after 07/03's slip 0000029 (2) and cash sale
// PH00000508 (10): 512 at the end of 07/02. The hospital holds 55 morphine
// ampules now (40 + 10 + 5 + 0), after 07/01's slip 0000034 (2) from the
// emergency cart and 07/02's credit memo of one of them: 56 at the end of
// 06/30.
#include "ReportsFixture.h"

namespace stockatperiodend {

class StockAtPeriodEnd : public ReportsFixture {};

} // namespace stockatperiodend

using namespace stockatperiodend;

TEST_F(StockAtPeriodEnd, TheStockPrintedIsTheStockAtTheEndOfThePeriod)
{
    reports::frmView& v = view();
    v.StartDate = QStringLiteral("06/27/2024");
    v.EndDate = QStringLiteral("07/02/2024");
    v.LocationID = QStringLiteral("20");
    ASSERT_TRUE(request(83).requested) << boxes_.prompts().join(" | ").toStdString();
    const report::Document& fast = printer.jobs.last().document;
    const qsizetype onHand = fast.headings.indexOf(QStringLiteral("On Hand"));
    QString paracetamol;
    for (const report::ReportRow& row : fast.rows())
        if (row.kind == report::ReportRow::Detail && row.cells.value(0) == u"PAR500")
            paracetamol = row.cells.value(onHand);
    EXPECT_EQ(paracetamol.toStdString(), "512");
    EXPECT_TRUE(fast.text().contains(QStringLiteral("On hand: the stock at the end of the period")));

    v.EndDate = QStringLiteral("06/30/2024");
    v.itemid = QStringLiteral("MOR10");
    ASSERT_TRUE(request(87).requested) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_TRUE(printer.jobs.last().text().contains(QStringLiteral("On hand at the end: 56")))
        << printer.jobs.last().text().toStdString();
}
