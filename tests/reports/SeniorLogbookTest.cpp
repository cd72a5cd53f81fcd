// The senior citizen logbook lists every paid sale a senior citizen's
// discount came off, as the program stores such a line: named by its class
// (CF-SENIOR CITIZENS DISCOUNT), whatever else it carries. Site VELSKA's
// demo week, worked by hand: OR-0004502, 60 x 5.25 = 315.00 and 30 x 15.00
// = 450.00 less 20 %; OR-0004601, the same on a senior's card; OR-0004505,
// 60 x 15.00 = 900.00 less 20 %: 2,430.00 before 486.00 off, 1,944.00 paid.
// The cash discount report (code 33) lists the same sales under the same
// discount, each line at the same figures.
#include "ReportsFixture.h"

#include "platform/vb/Money.h"

#include <QMap>
#include <QRegularExpression>

namespace seniorlogbook {

class SeniorLogbook : public ReportsFixture {
protected:
    SeniorLogbook() : ReportsFixture(testsupport::HospitalDb::demo(QStringLiteral("VELSKA"))) {}

    void SetUp() override
    {
        ReportsFixture::SetUp();
        gClientName = QStringLiteral("VELSKA");
    }

    // The detail lines of the last printed job, by the template's fields.
    QList<QMap<QString, QString>> printedLines(const QString& file)
    {
        const report::Template t = report::Template::load(report::findTemplate(gReportPath, file));
        QList<QMap<QString, QString>> lines;
        for (const report::ReportRow& row : printer.jobs.last().document.rows()) {
            if (row.kind != report::ReportRow::Detail)
                continue;
            QMap<QString, QString> line;
            for (int c = 0; c < t.columns.size(); ++c)
                line.insert(t.columns[c].field, row.cells.value(c).trimmed());
            lines << line;
        }
        return lines;
    }
};

vb::Money figure(const QString& printed)
{
    return vb::Money::fromDouble(QString(printed).remove(u',').toDouble());
}

// What a receipt's senior lines add up to: gross, discount and net.
struct Sale {
    vb::Money gross, discount, net;
    int lines = 0;
    bool operator==(const Sale&) const = default;
};

} // namespace seniorlogbook

using namespace seniorlogbook;

TEST_F(SeniorLogbook, ListsEverySeniorSaleOfTheWeekAsTheDiscountReportCountsIt)
{
    view().StartDate = QStringLiteral("06/27/2024");
    view().EndDate = QStringLiteral("07/03/2024");

    ASSERT_TRUE(request(62).requested) << boxes_.prompts().join(" | ").toStdString();
    ASSERT_EQ(printer.jobs.last().name(), "Pharma_SCReport");
    QMap<QString, Sale> logbook;
    for (const auto& line : printedLines(QStringLiteral("Pharma_SCReport.rpt"))) {
        Sale& sale = logbook[line.value(QStringLiteral("ORNumber"))];
        sale.gross += figure(line.value(QStringLiteral("Gross")));
        sale.discount += figure(line.value(QStringLiteral("Discount")));
        sale.net += figure(line.value(QStringLiteral("Amount")));
        ++sale.lines;
    }
    const QString logbookPage = printer.jobs.last().text();

    ASSERT_TRUE(request(33).requested) << boxes_.prompts().join(" | ").toStdString();
    ASSERT_EQ(printer.jobs.last().name(), "ReportCashPharmacyWithDiscount");
    // The discount report's senior group: its lines follow the group's heading.
    QMap<QString, Sale> discounted;
    QString group;
    for (const report::ReportRow& row : printer.jobs.last().document.rows()) {
        if (row.kind == report::ReportRow::GroupHeading)
            group = row.cells.join(u' ').trimmed();
        if (row.kind != report::ReportRow::Detail || group != QLatin1String("CF-SENIOR CITIZENS DISCOUNT"))
            continue;
        // "OR-0004502 (PH4)": the receipt, then the assessment.
        Sale& sale = discounted[row.cells.value(1).section(u' ', 0, 0)];
        sale.gross += figure(row.cells.value(5));
        sale.discount += figure(row.cells.value(6));
        sale.net += figure(row.cells.value(7));
        ++sale.lines;
    }

    EXPECT_EQ(logbook.keys(), (QStringList{"OR-0004502", "OR-0004505", "OR-0004601"}));
    EXPECT_EQ(logbook, discounted);
    Sale week;
    for (const Sale& s : logbook) {
        week.gross += s.gross;
        week.discount += s.discount;
        week.net += s.net;
    }
    EXPECT_EQ(week.gross, vb::Money::fromCents(243000));
    EXPECT_EQ(week.discount, vb::Money::fromCents(48600));
    EXPECT_EQ(week.net, vb::Money::fromCents(194400));
    EXPECT_TRUE(logbookPage.contains(QRegularExpression(
        QStringLiteral(R"(5 line\(s\)\s+Gross: 2,430\.00\s+Discount: 486\.00\s+Net: 1,944\.00)"))))
        << logbookPage.toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

// A card's discount is not a senior's: the suki card sale bought before the
// week (OR-0004311, 48.00 after its card's 20 %) is stored under the card's
// own name, and a logbook reaching back to it still lists only the seniors'.
TEST_F(SeniorLogbook, ACardSaleOfAnEarlierMonthIsNoSeniorSale)
{
    view().StartDate = QStringLiteral("05/01/2024");
    view().EndDate = QStringLiteral("07/03/2024");
    ASSERT_TRUE(request(62).requested) << boxes_.prompts().join(" | ").toStdString();
    QStringList receipts;
    for (const auto& line : printedLines(QStringLiteral("Pharma_SCReport.rpt")))
        if (!receipts.contains(line.value(QStringLiteral("ORNumber"))))
            receipts << line.value(QStringLiteral("ORNumber"));
    receipts.sort();
    EXPECT_EQ(receipts, (QStringList{"OR-0004502", "OR-0004505", "OR-0004601"}));
    EXPECT_EQ(hospital_.scalar(QStringLiteral("SELECT DiscountName FROM Billing.tbCashAssessment WHERE ORNumber = "
                                              "'OR-0004311' AND ItemID = 'SAL2'"))
                  .toString(),
              QStringLiteral("Suki Card Discount"));
}
