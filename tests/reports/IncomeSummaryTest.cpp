// The income summary (code 6, "New Format") of the demo's week, 06/27 to
// 07/03/2024, as its dialog requests it, read from the paper.
// The figures are worked from the demo's documents:
// - 07/01's assessments: OR-0004601's 612.00 and OR-0004505's 720.00 less
//   advice PH1, given that day on OR-0004502's metformin, 10 of the 60 that
//   were paid 252.00: 42.00; 1,290.00;
// - 07/03's cash sales: DIZON's 24.00, no assessment paid that day.
#include "ReportsFixture.h"

namespace incomesummary {

class IncomeSummaryPaper : public ReportsFixture {
protected:
    // The dialog's chain for the week, then the viewer's paper.
    const report::Document& print()
    {
        for (const char* statement : {"Inventory..Pharma_IncomeSummaryDeleteCash", "Inventory..PharmaIncomeSummary_Delete",
                                      "Inventory..PharmaIncomeSummary_Load '06/27/2024','07/03/2024'"})
            hospital_.execute(QString::fromLatin1(statement));
        view().StartDate = QStringLiteral("06/27/2024");
        view().EndDate = QStringLiteral("07/03/2024");
        view().ReportType = 1;
        EXPECT_TRUE(request(6).requested) << boxes_.prompts().join(" | ").toStdString();
        return printer.jobs.last().document;
    }

    // The printed cell of the row that starts with `first` (a day, "Total")
    // under the heading; with `group`, the row of that group heading's rows.
    static std::string cell(const report::Document& paper, const QString& first, const QString& heading,
                            const QString& group = {})
    {
        const qsizetype column = paper.headings.indexOf(heading);
        bool inGroup = group.isEmpty();
        for (const report::ReportRow& row : paper.rows()) {
            if (row.kind == report::ReportRow::GroupHeading)
                inGroup = group.isEmpty() || row.cells.value(0) == group;
            else if (inGroup && row.cells.value(0) == first)
                return row.cells.value(column).toStdString();
        }
        return "(no row " + first.toStdString() + ")";
    }
};

} // namespace incomesummary

using namespace incomesummary;

// A refund is taken off the day it was given, whatever billing does with it
// later, and off the sale it refunds.
TEST_F(IncomeSummaryPaper, ARefundIsTakenOffItsDayFromTheSaleItRefunds)
{
    EXPECT_EQ(cell(print(), "07/01/2024", "Cash Assessments"), "1,290.00");
    // Billing settles advice PH1: 07/01 prints as it did.
    hospital_.execute(QStringLiteral("UPDATE Billing..tbCashCreditAdvise SET RecordStatus = 'P' WHERE AdviseNo = 'PH1'"));
    const report::Document& settled = print();
    EXPECT_EQ(cell(settled, "07/01/2024", "Cash Assessments"), "1,290.00");
    EXPECT_EQ(cell(settled, "07/01/2024", "Net Income"), "3,064.00");

    // Half of DIZON's ten tablets of cash sale PH00000508 refunded on 07/03:
    // 12.00 off the day's cash sales, none off its assessments.
    hospital_.execute(QStringLiteral("Billing..spCash_SaveCMAdvise 'PH', 'PH9', 'PH00000508', 'DIZON, PILAR', "
                                     "'PAR500', '2.40', '5', '12.00', 'PH001'"));
    const report::Document& refunded = print();
    EXPECT_EQ(cell(refunded, "07/03/2024", "Cash Sales"), "12.00");
    EXPECT_EQ(cell(refunded, "07/03/2024", "Cash Assessments"), "0.00");
    EXPECT_EQ(cell(refunded, "07/03/2024", "Net Income"), "105.00");
    // The tabulated income reports take it off the same sale.
    view().EndDate = QStringLiteral("07/03/2024 23:59:59.99");
    ASSERT_TRUE(request(93).requested);
    EXPECT_EQ(cell(printer.jobs.last().document, "07/03/2024", "Cash Sales"), "12.00");
    EXPECT_EQ(cell(printer.jobs.last().document, "07/03/2024", "Cash Assessments"), "0.00");
    ASSERT_TRUE(request(92).requested);
    EXPECT_EQ(cell(printer.jobs.last().document, "3 Cash sales", "Total", "07/03/2024"), "12.00");
    EXPECT_EQ(cell(printer.jobs.last().document, "4 Cash assessments", "Total", "07/03/2024"), "(no row 4 Cash assessments)");
}
