// The income summary (code 6, "New Format") of the demo's week, 06/27 to
// 07/03/2024, as its dialog requests it, read from the paper and its export.
// The figures are worked from the demo's documents:
// - the discounts given: 06/28 OR-0004502, a senior's 60 x 5.25 + 30 x 15.00
//   = 765.00, 20 % = 153.00, and BERNARDO's cash sale, 30 x 15.00 + 30 x
//   5.25 = 607.50, 20 % = 121.50: 274.50; 07/01 OR-0004601 the same 153.00
//   and OR-0004505, 60 x 15.00, 20 % = 180.00: 333.00; 07/02 OR-0004602, 20
//   x 3.00, 5 % = 3.00; 07/03 DIZON's cash sale, 10 x 3.00, 20 % = 6.00; the
//   week 616.50;
// - 07/01's assessments: OR-0004601's 612.00 and OR-0004505's 720.00 less
//   advice PH1, given that day on OR-0004502's metformin, 10 of the 60 that
//   were paid 252.00: 42.00; 1,290.00;
// - 07/03's cash sales: DIZON's 24.00, no assessment paid that day.
#include "ReportsFixture.h"

#include "platform/report/Export.h"
#include "support/WorkbookReader.h"

#include <QTemporaryDir>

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

// The discounts stand apart from the net income, say so and have their total,
// on the paper and in its export; every day's net income is its four sources.
TEST_F(IncomeSummaryPaper, TheDiscountsGivenStandApartFromTheNetIncomeWithTheirTotal)
{
    const report::Document& paper = print();
    const QString discounts = QStringLiteral("Discounts (not in Net)");
    ASSERT_EQ(paper.headings.join(" | ").toStdString(),
              "Date | In-Patient | Out-Patient | Cash Sales | Cash Assessments | Net Income | " + discounts.toStdString());
    const QStringList days{"06/28/2024", "07/01/2024", "07/02/2024", "07/03/2024", "Total"};
    const QStringList given{"274.50", "333.00", "3.00", "6.00", "616.50"};
    for (qsizetype i = 0; i < days.size(); ++i)
        EXPECT_EQ(cell(paper, days[i], discounts), given[i].toStdString()) << days[i].toStdString();
    auto figure = [](const QString& text) { return vb::Money::fromDouble(QString(text).remove(u',').toDouble()); };
    for (const report::ReportRow& row : paper.rows()) {
        if (row.kind != report::ReportRow::Detail && row.kind != report::ReportRow::Summary)
            continue;
        if (row.cells.size() < 7)
            continue;
        EXPECT_EQ(figure(row.cells[1]) + figure(row.cells[2]) + figure(row.cells[3]) + figure(row.cells[4]),
                  figure(row.cells[5]))
            << row.cells.join(" | ").toStdString();
    }
    EXPECT_TRUE(paper.text().contains(QStringLiteral("The discounts are shown apart: they are not part of the sum.")));

    QTemporaryDir out;
    const QString xls = QDir(out.path()).filePath(QStringLiteral("summary.xls"));
    report::exportDocument(paper, report::ExportFormat::Excel8, xls);
    const testsupport::Workbook book = testsupport::readWorkbookFile(xls);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const QVector<QStringList> rows = book.rows();
    const qsizetype total = std::find_if(rows.begin(), rows.end(),
                                         [](const QStringList& r) { return r.value(0) == u"Total"; }) -
                            rows.begin();
    ASSERT_LT(total, rows.size());
    EXPECT_EQ(rows[total].value(6).toStdString(), "616.5");
    EXPECT_TRUE(book.sheets[0].numbers.contains({int(total), 6}));
    EXPECT_EQ(rows[total - 1].value(6).toStdString(), "6") << "the total stands under the discounts it adds up";
    EXPECT_TRUE(rows.value(total + 2).value(0).contains(QStringLiteral("not part of the sum")));
}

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
