// A replacement on the stock reports of the demo's week at the main
// pharmacy: the units a replacement gives back are stock back on the shelf,
// counted with what came back, and the items it gives in exchange are sold
// to the receipt's cash customer, never charged to a patient.
//
// Worked by hand from the demo's rows: losartan (LOS50) went to patients on
// six slips (3 + 30 + 3 + 30 + 30 + 3 = 99) and 30 were sold to Luz Bernardo
// for 360.00 (450.00 less her 20 %); metformin (MET500) went to patients on
// three slips (60 + 6 + 6 = 72), 2 came back on a memo, and 30 were sold to
// her. Her receipt is then replaced: both lines are given back (30 LOS50
// for 360.00, 30 MET500) and 30 LOS50 given in exchange at 15.00 (450.00).
#include "cashsales/ReplacementPosting.h"

#include "core/Components.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"
#include "support/FormSessionFixture.h"
#include "support/PrintSink.h"

#include <gtest/gtest.h>

namespace {

class ReplacedStock : public FormSessionFixture {
protected:
    ReplacedStock() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        attach(gDrug);
        gEmployeeCode = QStringLiteral("PH001");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("Demo General Hospital");
    }

    // Luz Bernardo's receipt replaced: everything given back, 30 LOS50 given.
    void replaceBernardosReceipt()
    {
        const QString number =
            scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE CustomerName = 'BERNARDO, LUZ' LIMIT 1").toString();
        const std::optional<cashsales::ReceiptToReplace> receipt = cashsales::ReceiptLinesToReplace(number);
        ASSERT_TRUE(receipt) << number.toStdString();
        cashsales::ReplacementLine given;
        given.code = QStringLiteral("LOS50");
        given.quantityText = QStringLiteral("30");
        given.quantity = 30;
        given.unitPrice = vb::Money::fromDouble(15);
        given.amount = vb::Money::fromDouble(450);
        given.priced = true;
        ASSERT_EQ(cashsales::postReplacement(*receipt, {given}, {QStringLiteral("PH001"), QStringLiteral("WS01"), 1}),
                  cashsales::ReplacementOutcome::Saved);
    }

    // The catalogue code printed over the demo's week as the viewer fills it.
    report::Document printed(int code, const std::function<void(reports::frmView&)>& request = {})
    {
        auto& view = ui::defaultForm<reports::frmView>();
        view.StartDate = QStringLiteral("06/27/2024");
        view.EndDate = QStringLiteral("07/03/2024");
        view.ItemClassificationID = QStringLiteral("%");
        if (request)
            request(view);
        const auto row = reports::ReportCatalogueRowFor(code);
        RecordingPrintSink printer;
        reports::PrintReportByName(row->chooseFile ? row->chooseFile(view) : row->file, row->values(view), 1);
        return printer.jobs.value(0).document;
    }

    static report::Document printedDirectly(const QString& file, const QVector<report::NamedValue>& values)
    {
        RecordingPrintSink printer;
        reports::PrintReportByName(file, values, 1);
        return printer.jobs.value(0).document;
    }
};

// The detail rows of a paper whose cells hold the text, as "cell | cell",
// one a line.
std::string rowsHolding(const report::Document& d, const QString& text, const QList<int>& columns)
{
    QStringList found;
    for (const report::ReportRow& row : d.rows()) {
        if (row.kind != report::ReportRow::Detail || !row.cells.contains(text))
            continue;
        QStringList picked;
        for (int c : columns)
            picked << row.cells.value(c);
        found << picked.join(QStringLiteral(" | "));
    }
    return found.join(u'\n').toStdString();
}

double amountOf(const report::Document& d, const QString& item)
{
    return QString::fromStdString(rowsHolding(d, item, {6})).remove(u',').toDouble();
}

} // namespace

TEST_F(ReplacedStock, TheConsumptionReportCountsTheUnitsGivenBackAsBackOnTheShelf)
{
    // Item, charged, cash, returned, consumed.
    const QList<int> columns{0, 2, 3, 4, 5};
    const report::Document before = printed(78);
    EXPECT_EQ(rowsHolding(before, QStringLiteral("LOS50"), columns), "LOS50 | 99 | 30 | 0 | 129");
    EXPECT_EQ(rowsHolding(before, QStringLiteral("MET500"), columns), "MET500 | 72 | 30 | 2 | 100");

    replaceBernardosReceipt();
    const report::Document after = printed(78);
    EXPECT_EQ(rowsHolding(after, QStringLiteral("LOS50"), columns), "LOS50 | 99 | 60 | 30 | 129")
        << "the shelf lost 99 + 60 - 30";
    EXPECT_EQ(rowsHolding(after, QStringLiteral("MET500"), columns), "MET500 | 72 | 30 | 32 | 70");
    // 360.00 given back, 450.00 given in exchange.
    EXPECT_DOUBLE_EQ(amountOf(after, QStringLiteral("LOS50")) - amountOf(before, QStringLiteral("LOS50")), 90.0);
}

TEST_F(ReplacedStock, TheDistributionReportsShowTheUnitsGivenBackWithTheCashSale)
{
    replaceBernardosReceipt();
    // Every site but two: where the medicine went, the cash customer's
    // sale, what she gave back and what she took in exchange together.
    const report::Document wards = printed(7, [](reports::frmView& v) { v.DrugCode = QStringLiteral("LOS50"); });
    ASSERT_EQ(wards.name, "DrugConsumptionReportDWV");
    QString group;
    QStringList cash;
    for (const report::ReportRow& row : wards.rows()) {
        if (row.kind == report::ReportRow::GroupHeading) {
            group = row.cells.join(QLatin1Char(' ')).trimmed();
            EXPECT_FALSE(group.isEmpty()) << "a group without a heading";
        }
        if (row.kind == report::ReportRow::Detail && group == QLatin1String("Cash sales"))
            cash << QStringList{row.cells.value(2), row.cells.value(3), row.cells.value(4), row.cells.value(5)}.join(
                QStringLiteral(" | "));
        if (row.kind == report::ReportRow::GroupTotal && group == QLatin1String("Cash sales")) {
            EXPECT_EQ(row.cells.join(QLatin1Char(' ')).simplified().toStdString(), "Total Cash sales 30 450.00");
        }
    }
    EXPECT_EQ(cash.join(u'\n').toStdString(), "BERNARDO, LUZ | Issued | 30 | 360.00\n"
                                               "BERNARDO, LUZ | Given back | -30 | -360.00\n"
                                               "BERNARDO, LUZ | Given in exchange | 30 | 450.00");

    // The two sites' day by day paper: issued 159 (99 to patients, 30 sold,
    // 30 in exchange), 30 back on the shelf.
    const report::Document days = printedDirectly(
        QStringLiteral("DistributionReport.rpt"),
        {{QStringLiteral("@STRSTARTDATE"), QStringLiteral("06/27/2024")},
         {QStringLiteral("@STRENDDATE"), QStringLiteral("07/03/2024")},
         {QStringLiteral("@STRITEMID"), QStringLiteral("LOS50")},
         {QStringLiteral("@LOCATIONID"), QStringLiteral("20")}});
    EXPECT_TRUE(days.text().contains(QStringLiteral("Issued: 159   Returned: 30"))) << days.text().toStdString();
    EXPECT_EQ(rowsHolding(days, QStringLiteral("Cash"), {2, 3, 4, 5}),
              "BERNARDO, LUZ | Cash | 30 | 0\nBERNARDO, LUZ | Cash | 0 | 30\nBERNARDO, LUZ | Cash | 30 | 0");
}
