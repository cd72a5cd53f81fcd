// Site OBRIX stores a paid assessment's line at its price times its
// quantity, the discount beside it (the site's demo holds its discounted
// purchases so). Its cash reports print what each customer paid: a day's,
// a receipt's or a purchase line's figure adds up the charges of its stored
// lines, and every printed total is the sum of the printed lines above it.
// The demo week's purchases, worked by hand: 06/28 OR-0004502, a senior's
// 60 x 5.25 = 315.00 and 30 x 15.00 = 450.00 less 20 %: 252.00 + 360.00;
// 07/01 OR-0004601, the same on a senior's card, and OR-0004505, 60 x 15.00
// less 20 %: 720.00; 07/02 OR-0004602, 20 x 3.00 less a card's 5 %: 57.00.
#include "ReportsFixture.h"

#include "platform/vb/Money.h"
#include "reports/ReportCatalogue.h"

#include <QDir>
#include <QRegularExpression>
#include <functional>

using reports::frmView;

namespace cashreportsatobrix {

class CashReportsAtObrix : public ReportsFixture {
protected:
    CashReportsAtObrix() : ReportsFixture(testsupport::HospitalDb::demo(QStringLiteral("OBRIX"))) {}

    void SetUp() override
    {
        ReportsFixture::SetUp();
        gClientName = QStringLiteral("OBRIX");
    }
};

void paidWeek(frmView& v)
{
    v.StartDate = QStringLiteral("06/27/2024");
    v.EndDate = QStringLiteral("07/03/2024");
}

void june28(frmView& v)
{
    v.ReportDate = QDateTime(QDate(2024, 6, 28), QTime(0, 0));
}

struct PaperCase {
    int code;
    std::function<void(frmView&)> request;
    const char* file;
    const char* field;      // the printed lines' figure
    const char* totalLabel; // the words before the total of that figure
    const char* total;      // what the customers paid, worked by hand
};

vb::Money printedFigure(const QString& printed)
{
    return vb::Money::fromDouble(QString(printed).remove(u',').toDouble());
}

} // namespace cashreportsatobrix

using namespace cashreportsatobrix;

TEST_F(CashReportsAtObrix, EachLineAndTotalIsWhatTheCustomersPaid)
{
    const PaperCase cases[] = {
        // The day's cash sales, its receipts and refunds: 1,098.00 paid in
        // all, 612.00 of it on OR-0004502's one line.
        {8, june28, "CashDailyIncome.rpt", "Amount", "Net cash income:", "1,098.00"},
        {30, june28, "Cashdailyincomeuserid.rpt", "Amount", "Net cash income:", "1,098.00"},
        // The week's days: 4,219.00 in all, of it 3,196.50 on nine receipts
        // (480.00 + 612.00 + 120.00 + 220.50 + 612.00 + 720.00 + 60.00 +
        // 57.00 + 315.00).
        {31, paidWeek, "MonthlyCashReport.rpt", "Net", "Net cash income:", "4,219.00"},
        {31, paidWeek, "MonthlyCashReport.rpt", "Assessments", "Assessments paid", "3,196.50"},
        // The discounts given: the four discounted receipts' 2,001.00 after
        // 489.00 off 2,490.00, and the discounted cash sales' 510.00 after
        // 127.50 off 637.50.
        {33, paidWeek, "ReportCashPharmacyWithDiscount.rpt", "Net", "Net", "2,511.00"},
        {33, paidWeek, "ReportCashPharmacyWithDiscount.rpt", "Gross", "Gross", "3,127.50"},
        {33, paidWeek, "ReportCashPharmacyWithDiscount.rpt", "Discount", "Discounts", "616.50"},
        // The cards' purchases: 360.00 + 252.00 + 57.00, 156.00 off them.
        {59, paidWeek, "CardDiscountReport.rpt", "Amount", "Total amount:", "669.00"},
        {59, paidWeek, "CardDiscountReport.rpt", "Discount", "Total discount:", "156.00"},
        // The seniors' purchases, OR-0004502, OR-0004601 and OR-0004505:
        // 765.00 + 765.00 + 900.00 before 486.00 off, 1,944.00 paid.
        {62, paidWeek, "Pharma_SCReport.rpt", "Amount", "Net:", "1,944.00"},
        {62, paidWeek, "Pharma_SCReport.rpt", "Gross", "Gross:", "2,430.00"},
    };
    frmView& view = ui::defaultForm<frmView>();
    for (const PaperCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        c.request(view);
        if (c.code == 59) {
            view.CardNum.clear();
            view.CardTypeID.clear();
        }
        ASSERT_TRUE(request(c.code).requested) << boxes_.prompts().join(" | ").toStdString();
        const report::Document& paper = printer.jobs.last().document;
        ASSERT_EQ(printer.jobs.last().name(), QString::fromLatin1(c.file).section(u'.', 0, 0));
        // The figure's printed column.
        const report::Template t = report::Template::load(report::findTemplate(gReportPath, QString::fromLatin1(c.file)));
        int column = -1;
        for (int i = 0; i < t.columns.size(); ++i)
            if (t.columns[i].field == QLatin1String(c.field))
                column = i;
        ASSERT_GE(column, 0);
        vb::Money lines;
        int printedLines = 0;
        for (const report::ReportRow& row : paper.rows()) {
            if (row.kind != report::ReportRow::Detail)
                continue;
            lines += printedFigure(row.cells.value(column));
            ++printedLines;
        }
        ASSERT_GT(printedLines, 0);
        const QRegularExpression totalPattern(QRegularExpression::escape(QString::fromLatin1(c.totalLabel))
                                              + QStringLiteral(R"(\s*(-?[\d,]+\.\d\d))"));
        // The total as printed, at the foot of the paper: the label's last figure.
        const QString text = printer.jobs.last().text();
        QRegularExpressionMatch total;
        for (auto it = totalPattern.globalMatch(text); it.hasNext();)
            total = it.next();
        ASSERT_TRUE(total.hasMatch()) << text.toStdString();
        EXPECT_EQ(total.captured(1), QString::fromLatin1(c.total)) << text.toStdString();
        EXPECT_EQ(lines, printedFigure(total.captured(1))) << text.toStdString();
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

// Every catalogued report that adds up figures of the stored assessment
// lines passes its rows through the program's rule of what a customer was
// charged for a line, read from the catalogue and the templates themselves.
TEST(CashReportsRule, EveryReportThatTotalsStoredAssessmentLinesTakesTheChargeRule)
{
    const QString folder = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    const auto totals = [](const QVector<report::TextLine>& lines) {
        for (const report::TextLine& line : lines)
            for (const report::TextSegment& piece : line)
                if (piece.text.contains(QStringLiteral("{sum:")))
                    return true;
        return false;
    };
    int held = 0;
    for (const reports::ReportCatalogueRow& row : reports::CatalogueCodes1To33() + reports::CatalogueCodes34To95()) {
        const QString path = report::findTemplate(folder, row.file);
        if (path.isEmpty())
            continue;
        const report::Template t = report::Template::load(path);
        bool readsAssessments = t.query.contains(QStringLiteral("tbCashAssessment"), Qt::CaseInsensitive);
        for (const report::TableDef& table : t.tables)
            readsAssessments = readsAssessments || table.location.contains(QStringLiteral("tbCashAssessment"));
        if (!readsAssessments || !(totals(t.summary) || totals(t.group.footer)))
            continue;
        ++held;
        EXPECT_TRUE(bool(row.rowRule)) << row.code << " " << row.file.toStdString();
    }
    EXPECT_GE(held, 7);
}

// The income summary counts the week's assessments at what their customers
// paid, as the monthly cash report does: 3,196.50 less the 42.00 refunded
// (4,219.00 of cash income less the 1,064.50 of cash sales), not the lines'
// 3,643.50 stored before their discounts; the tabulated income counts the
// same.
TEST_F(CashReportsAtObrix, TheIncomeSummaryCountsTheAssessmentsAtWhatWasPaid)
{
    for (const char* statement : {"Inventory..Pharma_IncomeSummaryDeleteCash", "Inventory..PharmaIncomeSummary_Delete",
                                  "Inventory..PharmaIncomeSummary_Load '06/27/2024','07/03/2024'"})
        hospital_.execute(QString::fromLatin1(statement));
    frmView& view = ui::defaultForm<frmView>();
    paidWeek(view);
    view.ReportType = 1;
    ASSERT_TRUE(request(6).requested) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_TRUE(printer.jobs.last().text().contains(QStringLiteral("Total 5,772.00 1,721.50 1,064.50 3,154.50 11,712.50")))
        << printer.jobs.last().text().toStdString();
    view.EndDate = QStringLiteral("07/03/2024 23:59:59.99");
    ASSERT_TRUE(request(93).requested) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_TRUE(printer.jobs.last().text().contains(QStringLiteral("1,064.50 3,154.50 11,712.50")))
        << printer.jobs.last().text().toStdString();
}
