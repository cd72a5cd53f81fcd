// Report codes 1 to 33 through the viewer's request protocol, on the demo
// hospital's week: a requester writes the viewer's properties and the code,
// the viewer opens the code's template, fills every parameter by the row's
// rule with a value of the parameter's type, runs the query and prints; the
// codes the week covers print their rows, every text whole.
#include "ReportsFixture.h"
#include "support/MessageWording.h"
#include "support/PaperReadback.h"
#include "support/ReportFit.h"
#include "platform/report/Render.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

using reports::frmView;

namespace {

class Catalogue : public ReportsFixture {};

struct Case {
    int code;
    std::function<void(frmView&)> request; // what the requester writes
    const char* file;
    const char* shows; // a text the printed report holds; nullptr: the week has no rows for it
    QStringList unfilled = {};
    std::function<void(testsupport::HospitalDb&)> before = {};
};

// The demo's clock stands at 07/03/2024 10:15; its week starts 06/27/2024.
const QDateTime kJuly2(QDate(2024, 7, 2), QTime(0, 0));
const QDateTime kJune30(QDate(2024, 6, 30), QTime(0, 0));

void demoWeek(frmView& v)
{
    v.StartDate = QStringLiteral("06/27/2024");
    v.EndDate = QStringLiteral("07/03/2024");
}

void incomeSummary(testsupport::HospitalDb& h)
{
    for (const char* statement : {"Inventory..Pharma_IncomeSummaryDeleteCash", "Inventory..PharmaIncomeSummary_Delete",
                                  "Inventory..PharmaIncomeSummary_Load '06/27/2024','07/03/2024'"})
        h.execute(QString::fromLatin1(statement));
}

} // namespace

TEST_F(Catalogue, EveryCodePrintsItsTemplateThroughTheViewer)
{
    const QVector<Case> cases = {
        {1, {}, "AdmissionList.rpt", "CRUZ, JUAN"},
        {2, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 7, 1), QTime(0, 0)); }, "DailyDischarge.rpt",
         "FLORES, RAMON"},
        {3, {}, "ListUnitDose.rpt", "GARCIA, PEDRO"},
        {4, [](frmView& v) { v.ReportDate = kJuly2; }, "IncomeReport.rpt", "Net income: 1,436.00"},
        {5, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 7, 1), QTime(9, 30)); }, "IncomeReportOPD.rpt",
         "RIVERA, JOEL"},
        {6, [](frmView& v) { demoWeek(v); v.ReportType = 1; }, "IncomeSummaryNew.rpt", "3,154.50 11,712.50 616.50", {},
         incomeSummary},
        {6, [](frmView& v) { v.ReportType = 0; }, "IncomeSummary.rpt", "Cash Assessments"},
        {7,
         [](frmView& v) {
             demoWeek(v);
             v.DrugCode = QStringLiteral("PAR500");
             v.DrugName = QStringLiteral("Paracetamol 500 mg tablet (Laguna Pharma Distributors)");
             v.OnHand = QStringLiteral("700");
         },
         "DrugConsumptionReportDWV.rpt", "SORIANO, DANTE"},
        {8, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 6, 28), QTime(0, 0)); }, "CashDailyIncome.rpt",
         "Net cash income: 1,098.00"},
        {9,
         [](frmView& v) {
             v.AdmNum = QStringLiteral("24000101");
             v.TotalPosted = vb::Money::fromCents(34600);
             v.TotalReturned = vb::Money();
             v.TotalAdjusted = vb::Money::fromCents(800);
             v.TotalDiscount = vb::Money();
         },
         "PostedByIndividual.rpt", "Total: 338.00"},
        {10,
         [](frmView& v) {
             v.AdmNum = QStringLiteral("999A");
             v.TotalPosted = vb::Money::fromCents(25050);
             v.TotalReturned = vb::Money::fromCents(1200);
             v.TotalDiscount = vb::Money();
         },
         "PostedByIndividualOP.rpt", "Total: 238.50"},
        {11,
         [](frmView& v) {
             v.DispenserCode = QStringLiteral("PH003");
             v.ReportDate = kJune30;
             v.Shift = QStringLiteral("2");
         },
         "PostedByDispenser.rpt", "ABAD, JOSEFINA"},
        {12, [](frmView& v) { v.ReportDate = kJune30; }, "IncomeReportOPDKRB.rpt", "PASCUAL, GLORIA"},
        {13, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 6, 27), QTime(0, 0)); }, "IncomeReportOPDSis.rpt",
         "San Isidro Hospital Employees"},
        {14, [](frmView& v) { v.ReportDate = kJuly2; }, "ForDischarge.rpt", "LIM, ROSA"},
        {15, [](frmView& v) { v.EmployeeNumber = QStringLiteral("WS01"); }, "ORPrint.rpt", "Total Amount: 60.00",
         {"REMARKS", "POSITION"},
         [](testsupport::HospitalDb& h) {
             // A receipt's lines as the cash-sale writer leaves them for this workstation.
             h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCashPrint (UserID, ORNumber, InvoiceNum, ItemID, "
                                  "Description, Quantity, UnitPrice, Amount, CustomerName, CashierID, TransDate) VALUES "
                                  "('WS01', 'PH00000508', 'PH508', 'PAR500', 'Paracetamol 500 mg tablet', 20, 3, 60, "
                                  "'CASH', 'PH001', '2024-07-03 10:00:00')"));
         }},
        {16,
         [](frmView& v) {
             v.AdmNum = QStringLiteral("24000103");
             v.PatientName = QStringLiteral("GARCIA, PEDRO VILLA");
             v.Doctor = QStringLiteral("SANTOS, MARIA");
             v.Room = QStringLiteral("ICU-1");
             v.HospNum = QStringLiteral("H0001003");
             v.Station = QStringLiteral("Intensive Care Unit");
             v.Age = QStringLiteral("61");
             v.Sex = QStringLiteral("M");
         },
         "PharmacyMedicationProfile.rpt", "Age: 61   Sex: M"},
        {17, {}, "PatientsWithDischargeNotice.rpt", "SANTOS, ANA"},
        {18, [](frmView& v) { v.vlRefnum = QStringLiteral("PH00000004"); }, "Verification.rpt", "SALAZAR, BENITO"},
        {19, [](frmView& v) { v.AdmNum = QStringLiteral("24000103"); }, "PostedByIndividual.rpt", "Cefuroxime"},
        {20,
         [](frmView& v) {
             demoWeek(v);
             v.DispenserCode = QStringLiteral("PH004");
             v.Shift = QString();
         },
         "DrugDistributionReport_User.rpt", "Morphine"},
        {21, demoWeek, "DistributionReportAll.rpt", "Dangerous Drugs"},
        {22,
         [](frmView& v) {
             demoWeek(v);
             v.DrugCode = QStringLiteral("MOR10");
             v.DrugName = QStringLiteral("Morphine Sulfate 10 mg/mL ampule");
         },
         "DistributionReportLogbook.rpt", "AQUINO, BENIGNO"},
        {23, [](frmView& v) { v.ReportDate = kJune30; }, "IncomeReport_PerCompany.rpt", "Maharlika Health Insurance"},
        {24, [](frmView& v) { v.ReportDate = kJune30; }, "IncomeReportOPD_PerCompany.rpt", "Luzon Power Corporation"},
        {25, demoWeek, "ReportDrugConsumptionPerMonthDoctor.rpt", "AQUINO, BENIGNO"},
        {26, demoWeek, "ReportDoctorPatientConfinement.rpt", "AGUILAR, TERESA"},
        {27, [](frmView& v) { v.ReportDate = kJuly2; }, "IncomeReportSumm.rpt", "Losartan"},
        {28, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 7, 1), QTime(0, 0)); }, "IncomeReportOPDSumm.rpt",
         "Amoxicillin"},
        {29, demoWeek, "CashdailySales.rpt", "BERNARDO, LUZ"},
        {30, [](frmView& v) { v.ReportDate = QDateTime(QDate(2024, 6, 28), QTime(0, 0)); },
         "Cashdailyincomeuserid.rpt", "ABAD, JOSEFINA"},
        {31, demoWeek, "MonthlyCashReport.rpt", "Net cash income: 4,219.00"},
        {32,
         [](frmView& v) {
             v.StartDate = QStringLiteral("07/03/2024");
             v.Station = QStringLiteral("2F");
         },
         "CensusByStationWithAge.rpt", "CRUZ, JUAN"},
        {33, demoWeek, "ReportCashPharmacyWithDiscount.rpt", "CF-SENIOR CITIZENS DISCOUNT"},
    };
    frmView& view = ui::defaultForm<frmView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        if (c.before)
            c.before(hospital_);
        if (c.request)
            c.request(view);
        view.WhatReport = qint16(c.code);
        const auto row = reports::ReportCatalogueRowFor(c.code);
        ASSERT_TRUE(row);
        ASSERT_EQ(row->templateFile(view), QString::fromLatin1(c.file));
        expectEveryParameterMatched(*row, view, c.unfilled);

        const Shown shown = request(c.code);
        EXPECT_TRUE(shown.requested) << boxes_.prompts().join(" | ").toStdString();
        const QString printed = shown.printedText;
        ASSERT_FALSE(printed.isEmpty()) << "nothing printed";
        EXPECT_EQ(printer.jobs.last().name(), QFileInfo(QString::fromLatin1(c.file)).completeBaseName());
        // Every text of its first pages whole and clear of its neighbours.
        const QStringList unreadable = testsupport::unreadableTexts(printer.jobs.last().document);
        EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral("; ")).toStdString();
        // Its export writes each total line as the paper prints it; its PDF
        // file is kept and, when the program ends, read with every code's in
        // one run of each reader: every word where the printer's path puts
        // it, every character read back by poppler, MuPDF and Ghostscript,
        // every cell of its export by LibreOffice.
        const QStringList apart = testsupport::sweptPapers().add(printer.jobs.last().document);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();
        EXPECT_TRUE(printed.contains("Demo General Hospital"));
        if (c.shows) {
            EXPECT_TRUE(printed.contains(QString::fromUtf8(c.shows))) << printed.toStdString();
        }
        if (qEnvironmentVariableIsSet("TOLBRANE_SHOW_REPORTS"))
            report::renderPageImage(printer.jobs.last().document, 0, 2.0)
                .save(QDir(qEnvironmentVariable("TOLBRANE_SHOW_REPORTS")).filePath(printer.jobs.last().name() + ".png"));
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

TEST_F(Catalogue, TheIncomeSummaryAndDistributionTemplatesGoBySiteAndRequest)
{
    frmView& view = ui::defaultForm<frmView>();
    const struct {
        const char* site;
        int code;
        qint16 reportType;
        bool checked;
        const char* file;
        const char* location; // the distribution's location; nullptr: the template takes none
    } cases[] = {
        {"KRB", 6, 1, false, "IncomeStmt.rpt", nullptr},
        {"KRB", 6, 0, false, "IncomeStmt.rpt", nullptr},
        {"", 6, 1, false, "IncomeSummaryNew.rpt", nullptr},
        {"ZQ", 6, 0, false, "IncomeSummary.rpt", nullptr},
        {"QUOLB", 7, 0, false, "DistributionReport.rpt", "20"},
        {"KRB", 7, 0, true, "DistributionReport.rpt", "17"},
        {"DALVO", 7, 0, true, "DrugConsumptionReportDWV.rpt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.code));
        gClientName = QString::fromLatin1(c.site);
        view.ReportType = c.reportType;
        view.Checked = c.checked;
        const auto row = reports::ReportCatalogueRowFor(c.code);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->templateFile(view), QString::fromLatin1(c.file));
        QVariant location;
        for (const report::NamedValue& v : row->values(view))
            if (v.name == u"@LOCATIONID")
                location = v.value;
        EXPECT_EQ(location.toString(), QString::fromLatin1(c.location ? c.location : ""));
    }
}

TEST_F(Catalogue, UnsetPropertiesPassTheirEmptyValues)
{
    // A code requested before anything wrote its properties: the zero date
    // and empty texts reach the report, which prints without rows.
    frmView& view = ui::defaultForm<frmView>();
    const auto values = reports::ReportCatalogueRowFor(11)->values(view);
    EXPECT_EQ(values[0].value.toString(), QString());
    EXPECT_EQ(values[1].value.toString(), QStringLiteral("12/30/1899"));
    const Shown shown = request(11);
    EXPECT_TRUE(shown.requested) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_TRUE(shown.printedText.contains("LIST OF POSTED MEDICINES BY DISPENSER"));
    EXPECT_EQ(printer.jobs.last().document.detailCount(), 0);
}

// The demo's cash sales are what a sale writes, so the cash sales report and
// the discount report agree line by line. Luz Bernardo's losartan: 30 x 15.00
// = 450.00, 20 % off is 90.00, paid 360.00; her metformin: 30 x 5.25 =
// 157.50, 31.50 off, paid 126.00.
TEST_F(Catalogue, TheCashSalesAndTheDiscountReportsAgreeOnEachLine)
{
    frmView& view = ui::defaultForm<frmView>();
    const auto linesOf = [&](int code, const QString& customer, QList<int> columns) {
        demoWeek(view);
        view.WhatReport = qint16(code);
        EXPECT_TRUE(request(code).requested);
        const report::Document& d = printer.jobs.last().document;
        QStringList lines;
        bool inReceipt = false;
        for (const report::ReportRow& row : d.rows()) {
            if (row.kind == report::ReportRow::GroupHeading)
                inReceipt = row.cells.join(QLatin1Char(' ')).contains(customer);
            if (row.kind != report::ReportRow::Detail || !(inReceipt || row.cells.join(' ').contains(customer)))
                continue;
            QStringList picked;
            for (int c : columns)
                picked << row.cells.value(c);
            lines << picked.join(QStringLiteral(" | "));
        }
        return lines;
    };
    // Cash sales: medicine, quantity, unit price, discount, amount.
    const QString customer = QStringLiteral("BERNARDO, LUZ");
    const QStringList sold = linesOf(29, customer, {2, 3, 4, 5, 6});
    EXPECT_EQ(sold, (QStringList{"Losartan 50 mg tablet | 30 | 15.00 | 90.00 | 360.00",
                                 "Metformin 500 mg tablet | 30 | 5.25 | 31.50 | 126.00"}))
        << sold.join('\n').toStdString();
    // Discounts: customer, medicine, quantity, gross, discount, net.
    const QStringList discounted = linesOf(33, customer, {2, 3, 4, 5, 6, 7});
    EXPECT_EQ(discounted, (QStringList{"BERNARDO, LUZ | Losartan 50 mg tablet | 30 | 450.00 | 90.00 | 360.00",
                                       "BERNARDO, LUZ | Metformin 500 mg tablet | 30 | 157.50 | 31.50 | 126.00"}))
        << discounted.join('\n').toStdString();
}

// The totals of the income and sales papers export with their words: each
// figure in the column it adds up (one of no column under the amounts), the
// words the paper prints before it in the cell before it. The income
// summary's totals stand in one row after "Total", each under its column,
// the discounts apart from the net income included; the grand totals of the
// discounts and of a month say what each figure is, the day and shift
// totals stand under the amounts, never under a document's or a patient's
// heading.
TEST_F(Catalogue, TheIncomeTotalsExportWithTheirWordsUnderTheirColumns)
{
    const struct {
        int code;
        std::function<void(frmView&)> request;
        QStringList columns; // the headings the totals' figures stand under
    } cases[] = {
        {4, [](frmView& v) { v.ReportDate = kJuly2; }, {"Amount"}},
        {6, [](frmView& v) { demoWeek(v); v.ReportType = 1; },
         {"In-Patient", "Out-Patient", "Cash Sales", "Cash Assessments", "Net Income", "Discounts (not in Net)"}},
        {33, demoWeek, {"Gross", "Discount", "Net"}},
        {45,
         [](frmView& v) {
             v.StartDate = QStringLiteral("06/26/2024");
             v.EndDate = QStringLiteral("07/03/2024 23:59:59.99");
             v.Shift.clear();
         },
         {"Charges", "Returns", "Net Amount"}},
        {62, demoWeek, {"Gross", "Discount", "Net"}},
        {73,
         [](frmView& v) {
             v.StartDate = QStringLiteral("06/26/2024");
             v.EndDate = QStringLiteral("07/03/2024 23:59:59.99");
             v.Shift = QStringLiteral("3");
         },
         {"Amount"}},
    };
    incomeSummary(hospital_);
    frmView& view = ui::defaultForm<frmView>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        c.request(view);
        ASSERT_TRUE(request(c.code).requested) << boxes_.prompts().join(" | ").toStdString();
        const report::Document& d = printer.jobs.last().document;
        int figures = 0;
        for (const report::ReportRow& row : d.rows()) {
            if (row.kind != report::ReportRow::GroupTotal && row.kind != report::ReportRow::Summary) continue;
            for (int col = 0; col < row.values.size(); ++col) {
                if (!row.values[col].isValid() || row.values[col].typeId() == QMetaType::QString) continue;
                ++figures;
                const QString seen = row.cells.join(QStringLiteral(" | ")) + QStringLiteral(" under ") +
                                     d.headings.value(col);
                EXPECT_TRUE(c.columns.contains(d.headings.value(col))) << seen.toStdString();
                EXPECT_FALSE(row.cells.value(col - 1).trimmed().isEmpty()) << "no words: " << seen.toStdString();
            }
        }
        EXPECT_GE(figures, 2);
        const QStringList apart = testsupport::totalsApartFromPaper(d);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();
        if (c.code == 6) {
            const int net = int(d.headings.indexOf(QStringLiteral("Net Income")));
            bool found = false;
            for (const report::ReportRow& row : d.rows())
                found = found || (row.kind == report::ReportRow::Summary && row.cells.value(net) == "11,712.50" &&
                                  row.cells.value(0) == "Total");
            EXPECT_TRUE(found) << "the net income exports outside the row of totals";
        }
    }
}

namespace {

// The figures of a paper's summary, by the heading of the column they
// stand under in its export.
QMap<QString, double> summaryFigures(const report::Document& d)
{
    QMap<QString, double> figures;
    for (const report::ReportRow& row : d.rows())
        if (row.kind == report::ReportRow::Summary)
            for (int col = 0; col < row.values.size(); ++col)
                if (row.values[col].isValid() && row.values[col].typeId() != QMetaType::QString)
                    figures.insert(d.headings.value(col), row.values[col].toDouble());
    return figures;
}

} // namespace

// The tabulated income reports and the income summary are income of one
// week from the same sources: the stock card's lines to admissions, visits
// and cash sales, and the assessments paid at the cashier less the credit
// advices refunded. Each source's total and the net income are the same on
// both, and the detailed tabulation's total is that net income too.
// The viewer's title is its report's caption: each names its words once.
TEST(CatalogueCaptions, EachNamesItsWordsOnce)
{
    for (const reports::ReportCatalogueRow& row : reports::ReportCatalogueRows())
        EXPECT_EQ(testsupport::titleFault(row.caption).toStdString(), "") << "code " << row.code;
}

TEST_F(Catalogue, TheTabulatedIncomeOfAWeekIsTheIncomeSummarys)
{
    incomeSummary(hospital_);
    frmView& view = ui::defaultForm<frmView>();
    demoWeek(view);
    view.ReportType = 1;
    ASSERT_TRUE(request(6).requested) << boxes_.prompts().join(" | ").toStdString();
    const QMap<QString, double> summary = summaryFigures(printer.jobs.last().document);
    ASSERT_GT(summary.value(QStringLiteral("Cash Assessments")), 0);

    view.EndDate = QStringLiteral("07/03/2024 23:59:59.99");
    ASSERT_TRUE(request(93).requested) << boxes_.prompts().join(" | ").toStdString();
    const QMap<QString, double> tabulated = summaryFigures(printer.jobs.last().document);
    for (const char* source : {"In-Patient", "Out-Patient", "Cash Sales", "Cash Assessments", "Net Income"})
        EXPECT_DOUBLE_EQ(tabulated.value(QString::fromLatin1(source), -1), summary.value(QString::fromLatin1(source)))
            << source;

    ASSERT_TRUE(request(92).requested) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(summaryFigures(printer.jobs.last().document).value(QStringLiteral("Total"), -1),
                     summary.value(QStringLiteral("Net Income")));
}

// The daily in-patient income report prints a long patient's name whole,
// its admission number in a column of its own.
TEST_F(Catalogue, TheDailyIncomeReportPrintsALongNameWhole)
{
    hospital_.sql(QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = 'DELA CRUZ-VILLANUEVA', "
                                 "FirstName = 'MARIA CONCEPCION' WHERE HospNum = (SELECT HospNum FROM "
                                 "Patient_Data.tbPatient WHERE IdNum = '24000103')"));
    frmView& view = ui::defaultForm<frmView>();
    view.ReportDate = kJuly2;
    ASSERT_TRUE(request(4).requested) << boxes_.prompts().join(" | ").toStdString();
    const report::Document& d = printer.jobs.last().document;
    EXPECT_TRUE(d.text().contains(QStringLiteral("24000103 DELA CRUZ-VILLANUEVA, MARIA CONCEPCION")))
        << d.text().toStdString();
    const QStringList unreadable = testsupport::unreadableTexts(d);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral("; ")).toStdString();
}
