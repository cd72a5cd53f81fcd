// Exports keep the report's structure as rows: the title, the headings, each
// group's heading, details and total, the summary; nothing that repeats on
// every page.
#include "platform/report/Document.h"
#include "platform/report/Export.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"
#include "support/HospitalDb.h"
#include "support/PaperReadback.h"
#include "SpreadsheetRows.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

Document groupedReport(testsupport::HospitalDb& h)
{
    Report r(Template::parse(QStringLiteral(
        "[report]\npage = A5\n[parameters]\nWHO : text\n"
        "[title]\ncenter bold: Census\n"
        "[pageheader]\nleft: For {?WHO} || right: Page {=page} of {=pages}\n"
        "[columns]\nPatient | Name | 30\nAmount | Amount | 10 | right | #,##0.00\n"
        "[group]\nby = Ward\nheader = bold: Ward {$Ward}\nfooter = right italic: {count} patient(s) {sum:Amount}\n"
        "[summary]\nbold: Total patients: {count}\n"
        "[pagefooter]\nleft: Printed {=printed}\n"
        "[query]\nSELECT '2F' AS Ward, 'CRUZ' AS Name, 10.5 AS Amount UNION ALL "
        "SELECT '2F', 'DIAZ', 2 UNION ALL SELECT '3F', 'REYES', 1000 ORDER BY 1, 2\n")));
    fillByName(r, {{QStringLiteral("WHO"), QStringLiteral("Pharmacy")}});
    r.run(h.connection());
    return layout(r);
}

} // namespace

TEST(ReportExport, AGroupedReportKeepsGroupHeadingsAndTotalsAndDropsPageFurniture)
{
    testsupport::HospitalDb h(true);
    const Document d = groupedReport(h);
    const QVector<QStringList> expected = {
        {"Census"}, {"For Pharmacy"}, {}, {"Patient", "Amount"},
        {"Ward 2F"}, {"CRUZ", "10.5"}, {"DIAZ", "2"}, {"2 patient(s)", "12.5"},
        {"Ward 3F"}, {"REYES", "1000"}, {"1 patient(s)", "1000"},
        {"Total patients: 3"},
    };
    for (const ExcelVersion version : {ExcelVersion::Excel8, ExcelVersion::Excel5}) {
        SCOPED_TRACE(version == ExcelVersion::Excel8 ? "Excel 8.0" : "Excel 5.0");
        const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, version));
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        EXPECT_EQ(book.version, version == ExcelVersion::Excel8 ? 8 : 5);
        ASSERT_EQ(book.sheets.size(), 1);
        EXPECT_EQ(book.sheets[0].rows, expected);
        // The figures are numbers, the groups' totals too, under the amounts
        // they add up; the title and group headings bold, the totals italic.
        EXPECT_EQ(book.sheets[0].numbers, (QSet<QPair<int, int>>{{5, 1}, {6, 1}, {7, 1}, {9, 1}, {10, 1}}));
        EXPECT_EQ(book.sheets[0].styles[0], "bold");
        EXPECT_EQ(book.sheets[0].styles[4], "bold");
        EXPECT_EQ(book.sheets[0].styles[7], "italic");
        EXPECT_EQ(book.sheets[0].styles[5], "");
    }

    // The rich text holds the same rows in the same order, the group rows
    // inside the table.
    const QString rtf = QString::fromLatin1(richTextBytes(d));
    qsizetype at = 0;
    for (const char* text : {"Census", "For Pharmacy", "Patient", "Ward 2F", "CRUZ", "10.50", "DIAZ",
                             "2 patient(s)", "12.50", "Ward 3F", "REYES", "1 patient(s)", "1,000.00",
                             "Total patients: 3"}) {
        const qsizetype next = rtf.indexOf(QLatin1String(text), at);
        ASSERT_GE(next, 0) << text << " missing or out of order in\n" << rtf.toStdString();
        at = next;
    }
    EXPECT_EQ(rtf.count("\\row"), 8); // headings, 3 details, 2 headings and 2 totals of groups
    // A group's total is a row of the table, its figure in the amounts' column.
    EXPECT_TRUE(rtf.contains("\\pard\\intbl \\i 2 patient(s)\\i0\\cell\n\\pard\\intbl \\i 12.50\\i0\\cell"))
        << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("Page ")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("Printed")) << rtf.toStdString();
}

TEST(ReportExport, ATemplateWithoutColumnsExportsItsTextsOnly)
{
    testsupport::HospitalDb h(true);
    Report r(Template::parse(QStringLiteral("[title]\nbold: Notice\n[summary]\nitalic: Signed {=printed|yyyy}\n")));
    r.run(h.connection());
    const Document d = layout(r, QDateTime(QDate(2024, 7, 3), QTime(9, 0)));
    EXPECT_EQ(spreadsheetRows(workbookBytes(d, ExcelVersion::Excel8)), QVector<QStringList>({{"Notice"}, {"Signed 2024"}}));
    EXPECT_EQ(QString::fromLatin1(richTextBytes(d)).count("\\row"), 0);
}

// A total exports as rows a spreadsheet can add up: each figure a number in
// the column of the field it adds up (a figure of no column under the last
// column of amounts), the words printed before it in the cell before it, a
// figure whose cells are taken on a row of its own below; a "columns" line
// cell by cell, and printed under the columns it names.
TEST(ReportExport, TotalsAreNumbersInTheirColumnsBesideTheirWords)
{
    testsupport::HospitalDb h(true);
    Report r(Template::parse(QStringLiteral(
        "[report]\npage = A4\n[parameters]\nPAID : number\nWHO : text\n"
        "[columns]\nItem | Item | 30\nQty | Qty | 8 | right | #,##0\nCharges | Charges | 10 | right | #,##0.00\n"
        "Amount | Amount | 10 | right | #,##0.00\n"
        "[summary]\n"
        "right bold: Net income: {sum:Amount|#,##0.00}\n"
        "right: {sum:Qty|#,##0} unit(s)   Charges {sum:Charges|#,##0.00}   Net {sum:Amount|#,##0.00}\n"
        "right: {count} line(s), {sum:Amount|#,##0.00}\n"
        "right: Paid to date: {?PAID|#,##0.00}\n"
        "columns bold: Total || {sum:Qty|#,##0} || || {sum:Amount|#,##0.00}\n"
        "left: Prepared by {?WHO}\n"
        "[query]\nSELECT 'A' AS Item, 1 AS Qty, 10 AS Charges, 12.5 AS Amount "
        "UNION ALL SELECT 'B', 2, 10, 1000.004\n")));
    fillByName(r, {{QStringLiteral("PAID"), 84.82}, {QStringLiteral("WHO"), QStringLiteral("MARIA")}});
    r.run(h.connection());
    const Document d = layout(r);

    const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, ExcelVersion::Excel8));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const QVector<QStringList> rows = book.sheets[0].rows.mid(4); // after the headings and the two details
    const QVector<QStringList> expected = {
        {"", "", "Net income:", "1012.5"},
        // A figure whose words have no free cell before it goes below, its
        // words beside it.
        {"", "3"},
        {"", "unit(s) Charges", "20"},
        {"", "", "Net", "1012.5"},
        {"", "", "2 line(s),", "1012.5"},
        {"", "", "Paid to date:", "84.82"}, // a parameter's figure under the amounts
        {"Total", "3", "", "1012.5"},
        {"Prepared by MARIA"},
    };
    EXPECT_EQ(rows, expected);
    const QSet<QPair<int, int>> figures = {{4, 3}, {5, 1}, {6, 2}, {7, 3}, {8, 3}, {9, 3}, {10, 1}, {10, 3}};
    for (const auto& cell : figures)
        EXPECT_TRUE(book.sheets[0].numbers.contains(cell)) << cell.first << ", " << cell.second;
    EXPECT_EQ(book.sheets[0].numbers.size(), 6 + figures.size()); // the details' own, and these

    // The row of cells prints each figure under its column, as the details print theirs.
    const Page page = d.page(0);
    auto rightOf = [&page](const QString& text, int nth) {
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Text && item.text == text && nth-- == 0) return item.rect.right();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(rightOf(QStringLiteral("1,012.50"), 0), rightOf(QStringLiteral("1,000.00"), 0));
    EXPECT_DOUBLE_EQ(rightOf(QStringLiteral("3"), 0), rightOf(QStringLiteral("2"), 0));
    EXPECT_TRUE(d.text().contains("Total 3 1,012.50")) << d.text().toStdString();
}

// A total's words go with the figure the paper prints them before, and no
// word is left out: a line reads across its rows as the paper prints it,
// and each figure stands in its own column (Income Summary's "Net income:",
// the credit sales' day totals).
TEST(ReportExport, ATotalsWordsGoWithTheFigureTheyPrecedeAsOnThePaper)
{
    testsupport::HospitalDb h(true);
    Report r(Template::parse(QStringLiteral(
        "[report]\npage = A4\n"
        "[columns]\nDay | Day | 12\nIn-Patient | InPatient | 12 | right | #,##0.00\nSlips | Slips | 8 | right | #,##0\n"
        "Quantity | Qty | 8 | right | #,##0\nAmount | Amount | 12 | right | #,##0.00\n"
        "[summary]\n"
        "right: In-patient {sum:InPatient|#,##0.00}   Amount {sum:Amount|#,##0.00}\n"
        "right: {sum:Slips|#,##0} slip(s), {sum:Amount|#,##0.00}\n"
        "right: {sum:Slips|#,##0} slip(s); {sum:Qty|#,##0} unit(s), {sum:Amount|#,##0.00}\n"
        "right: {sum:Slips|#,##0} slips, paid {sum:Amount|#,##0.00}\n"
        "right: {count} line(s), {sum:Amount|#,##0.00}\n"
        "[query]\nSELECT '07/01' AS Day, 10 AS InPatient, 1 AS Slips, 3 AS Qty, 12.5 AS Amount "
        "UNION ALL SELECT '07/02', 20, 1, 4, 12.5\n")));
    r.run(h.connection());
    QVector<QStringList> totals;
    QVector<bool> continued;
    const Document d = layout(r);
    for (const ReportRow& row : d.rows())
        if (row.kind == ReportRow::Summary) {
            totals << row.cells;
            continued << row.continued;
        }
    const QVector<QStringList> expected = {
        {"In-patient", "30.00", "", "Amount", "25.00"},
        {"", "", "2", "slip(s),", "25.00"},
        {"", "", "2"},
        {"", "", "slip(s);", "7"},
        {"", "", "", "unit(s),", "25.00"},
        {"", "", "2", "slips, paid", "25.00"},
        {"", "", "", "2 line(s),", "25.00"},
    };
    EXPECT_EQ(totals, expected);
    EXPECT_EQ(continued, (QVector<bool>{false, false, false, true, true, false, false}));
    const QStringList apart = testsupport::totalsApartFromPaper(d);
    EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();
}
