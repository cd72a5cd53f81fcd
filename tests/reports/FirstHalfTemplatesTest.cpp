// The templates of report codes 1 to 33 run against the demo hospital with
// the values their catalogue rows pass: each is found, each value reaches a
// parameter of its own type, every parameter gets a value, the query runs,
// and the reports the demo's week covers print their rows.
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "support/HospitalDb.h"
#include "support/PrintSink.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

QString reportsFolder()
{
    return QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
}

ParameterType typeOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool: return ParameterType::Bool;
    case QMetaType::Double: return ParameterType::Number;
    case QMetaType::QDateTime: return ParameterType::Date;
    default: return v.metaType() == QMetaType::fromType<qint16>() ? ParameterType::Int16 : ParameterType::Text;
    }
}

struct Case {
    int code;
    const char* file;
    QVector<NamedValue> values;
    NameRule rule;
    const char* shows; // a text the printed report must hold; nullptr: no rows asserted
    QStringList unfilled = {}; // parameters this code's row leaves without a value
    std::function<void()> before = {}; // what the requester runs first
};

} // namespace

TEST(FirstHalfTemplates, EveryCodeRendersFromTheDemoHospitalIntoThePrintSink)
{
    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    // The demo's clock stands at 07/03/2024 10:15; its week starts 06/27/2024.
    const QString today = QStringLiteral("07/03/2024");
    const QString weekAgo = QStringLiteral("06/27/2024");
    const QVector<NamedValue> hospital{{"HOSPITALNAME", "San Isidro General Hospital"},
                                       {"HOSPITALADDRESS", "Mabini Avenue, San Isidro, Laguna"}};
    auto with = [&](QVector<NamedValue> values) { return values + hospital; };
    const auto week = with({{"@STARTDATE", weekAgo}, {"@ENDDATE", today}});
    const auto distribution = [&](const char* item, const char* name) {
        return with({{"@STRSTARTDATE", weekAgo}, {"@STRENDDATE", today}, {"@STRITEMID", item}, {"DRUGNAME", name},
                     {"ONHAND", "500"}, {"@LOCATIONID", "20"}});
    };
    const auto totals = [&](const char* patient, double posted, double returned, double discount) {
        return with({{"@STRIDNUM", patient}, {"TOTALPOSTED", posted}, {"TOTALRETURNED", returned},
                     {"TOTALDISCOUNT", discount}});
    };
    const auto incomeSummary = [&](const char* file, std::initializer_list<const char*> chain) {
        return Case{6, file, with({{"STARTDATE", weekAgo}, {"ENDDATE", today}}), NameRule::TrimmedUpper, nullptr, {},
                    [&h, chain, weekAgo, today] {
                        for (const char* statement : chain) {
                            QString text = QString::fromLatin1(statement);
                            if (text.endsWith(u'\''))
                                text += weekAgo + QStringLiteral("','") + today + QStringLiteral("'");
                            h.execute(text);
                        }
                    }};
    };
    const auto profile = with({{"@IDNUM", "24000103"}, {"IDNUM", "24000103"}, {"PATIENTNAME", "GARCIA, PEDRO VILLA"},
                               {"DOCTOR", "SANTOS, MARIA"}, {"ROOM", "ICU-1"}, {"HOSPNUM", "H0001003"},
                               {"STATION", "Intensive Care Unit"}, {"AGE", "61"}, {"SEX", "M"}});
    QVector<Case> cases = {
        {1, "AdmissionList.rpt", hospital, NameRule::TrimmedUpper, "CRUZ, JUAN"},
        {2, "DailyDischarge.rpt", with({{"DCRDATE", "07/01/2024"}, {"@STRDCRDATE", "07/01/2024"}}),
         NameRule::TrimmedUpper, "FLORES, RAMON"},
        {3, "ListUnitDose.rpt", hospital, NameRule::TrimmedUpper, "GARCIA, PEDRO"},
        {4, "IncomeReport.rpt", with({{"@STRREPORTDATE", "07/02/2024"}, {"@LOCATIONID", "20"}}), NameRule::TrimmedUpper,
         "Net income: 1,849.00"},
        {5, "IncomeReportOPD.rpt", with({{"@STRTRANSDATE", "07/01/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "RIVERA, JOEL"},
        incomeSummary("IncomeSummary.rpt", {"Inventory..Pharma_IncomeSummaryDeleteCash",
                                            "Inventory..PharmaIncomeSummary_Delete",
                                            "Inventory..PharmaIncomeSummary_Load '"}),
        incomeSummary("IncomeSummaryNew.rpt", {}),
        incomeSummary("IncomeStmt.rpt", {"Inventory.dbo.PharmaIncomeSummary_Delete",
                                         "Inventory.dbo.PharmaIncomeSummary_Load '",
                                         "Inventory.dbo.PharmaIncomeSummary_Load_Two '"}),
        {7, "DrugConsumptionReportDWV.rpt", with({{"@ITEMID", "PAR500"}, {"@STARTDATE", weekAgo}, {"@ENDDATE", today}}),
         NameRule::TrimmedUpper, "RIVERA, JOEL"},
        {7, "DistributionReport.rpt", distribution("PAR500", "Paracetamol 500 mg tablet"), NameRule::TrimmedUpper,
         "Stock on hand: 500"},
        {8, "CashDailyIncome.rpt", with({{"@STRREPORTDATE", "06/28/2024"}}), NameRule::TrimmedUpper, "SALAZAR, BENITO"},
        {9, "PostedByIndividual.rpt", totals("24000101", 346, 0, 0) + QVector<NamedValue>{{"TOTALADJUSTED", 8.0}},
         NameRule::TrimmedUpper, "Total: 338.00"},
        {10, "PostedByIndividualOP.rpt", totals("999A", 250.5, 12, 0), NameRule::TrimmedUpper, "Total: 238.50"},
        {11, "PostedByDispenser.rpt",
         with({{"@STRDISPENSERCODE", "PH003"}, {"@STRTRANSDATE", "06/30/2024"}, {"@SHIFT", "2"}}), NameRule::TrimmedUpper,
         "ABAD, JOSEFINA"},
        {12, "IncomeReportOPDKRB.rpt", with({{"@STRTRANSDATE", "06/30/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "PASCUAL, GLORIA"},
        {13, "IncomeReportOPDSis.rpt", with({{"@STRTRANSDATE", "06/27/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "San Isidro Hospital Employees"},
        {14, "ForDischarge.rpt", with({{"@DATETODAY", "07/02/2024"}}), NameRule::TrimmedUpper, "LIM, ROSA"},
        {15, "ORPrint.rpt", with({{"@STRUSERID", "WS01"}}), NameRule::TrimmedUpper, "Total Amount: 60.00",
         {"REMARKS", "POSITION"},
         [&h] {
             // The receipt's lines as the cash-sale writer leaves them for this workstation.
             h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCashPrint (UserID, ORNumber, InvoiceNum, ItemID, "
                                  "Description, Quantity, UnitPrice, Amount, CustomerName, CashierID, TransDate) VALUES "
                                  "('WS01', 'PH00000508', 'PH508', 'PAR500', 'Paracetamol 500 mg tablet', 20, 3, 60, "
                                  "'CASH', 'PH001', '2024-07-03 10:00:00')"));
         }},
        {16, "PharmacyMedicationProfile.rpt", profile, NameRule::TrimmedUpper, "Cefuroxime"},
        {17, "PatientsWithDischargeNotice.rpt", with({{"@DEPARTMENTID", "PH"}}), NameRule::TrimmedUpper, "SANTOS, ANA"},
        {18, "Verification.rpt", {{"@REFNUM", "PH00000004"}, {"HOSPADD", "San Isidro General Hospital"}},
         NameRule::TrimmedUpper, "SALAZAR, BENITO"},
        {20, "DrugDistributionReport_User.rpt",
         with({{"@STARTDATE", weekAgo}, {"@ENDDATE", today}, {"@USERID", "PH004"}, {"@SHIFT", ""}}),
         NameRule::TrimmedUpper, "Morphine"},
        {21, "DistributionReportAll.rpt", week, NameRule::TrimmedUpper, "Dangerous Drugs"},
        {22, "DistributionReportLogbook.rpt", distribution("MOR10", "Morphine Sulfate 10 mg/mL ampule"),
         NameRule::TrimmedUpper, "AQUINO, BENIGNO"},
        {23, "IncomeReport_PerCompany.rpt", with({{"@STRREPORTDATE", "06/30/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "Maharlika Health Insurance"},
        {24, "IncomeReportOPD_PerCompany.rpt", with({{"@STRTRANSDATE", "06/30/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "Luzon Power Corporation"},
        {25, "ReportDrugConsumptionPerMonthDoctor.rpt", week, NameRule::TrimmedUpper, "AQUINO, BENIGNO"},
        {26, "ReportDoctorPatientConfinement.rpt", week, NameRule::TrimmedUpper, "AGUILAR, TERESA"},
        {27, "IncomeReportSumm.rpt", with({{"@STRREPORTDATE", "07/02/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "Losartan"},
        {28, "IncomeReportOPDSumm.rpt", with({{"@STRTRANSDATE", "07/01/2024"}, {"@LOCATIONID", "20"}}),
         NameRule::TrimmedUpper, "Amoxicillin"},
        {29, "CashdailySales.rpt", week, NameRule::TrimmedUpper, "BERNARDO, LUZ"},
        {30, "Cashdailyincomeuserid.rpt", with({{"@STRREPORTDATE", "06/28/2024"}}), NameRule::TrimmedUpper,
         "ABAD, JOSEFINA"},
        {31, "MonthlyCashReport.rpt",
         {{"@StartDate", weekAgo}, {"@EndDate", today}, {"HOSPITALNAME", "San Isidro General Hospital"},
          {"HOSPITALADDRESS", "Mabini Avenue, San Isidro, Laguna"}},
         NameRule::Exact, "Net cash income"},
        {32, "CensusByStationWithAge.rpt",
         with({{"@REPORTDATE", QDateTime(QDate(2024, 7, 3), QTime(0, 0))}, {"@STATIONID", "2F"}}), NameRule::UpperOnly,
         "CRUZ, JUAN"},
        {33, "ReportCashPharmacyWithDiscount.rpt", {{"@StartDate", weekAgo}, {"@EndDate", today}}, NameRule::Exact,
         "CF-SENIOR CITIZENS DISCOUNT"},
    };
    RecordingPrintSink printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = findTemplate(reportsFolder(), QString::fromLatin1(c.file));
        ASSERT_FALSE(path.isEmpty()) << c.file;
        if (c.before) c.before();
        auto r = Report::open(path);
        for (const NamedValue& v : c.values) {
            int declared = -1;
            for (int i = 0; i < r->parameterCount(); ++i)
                if (nameMatches(r->parameter(i).name, v.name, c.rule)) declared = i;
            ASSERT_GE(declared, 0) << v.name.toStdString() << " is not a parameter of " << c.file;
            EXPECT_EQ(r->parameter(declared).type, typeOf(v.value)) << v.name.toStdString();
        }
        fillByName(*r, c.values, c.rule);
        for (int i = 0; i < r->parameterCount(); ++i)
            EXPECT_EQ(r->hasValue(i), !c.unfilled.contains(r->parameter(i).name)) << r->parameter(i).name.toStdString();
        r->setTitle(QStringLiteral("San Isidro General Hospital"));
        r->setComments(QStringLiteral("Mabini Avenue, San Isidro, Laguna"));
        r->pointTablesAt(c.code == 18 ? QStringLiteral("Billing") : QStringLiteral("Inventory"));
        ASSERT_NO_THROW(r->run(h.connection())) << c.file;
        const Document d = layout(*r);
        printDirect(d, 1);
        ASSERT_FALSE(printer.jobs.isEmpty());
        const QString text = printer.jobs.last().text();
        if (qEnvironmentVariableIsSet("TOLBRANE_SHOW_REPORTS")) {
            qInfo().noquote() << "=====" << c.file << "\n" << text;
            renderPageImage(d, 0, 2.0).save(QDir(qEnvironmentVariable("TOLBRANE_SHOW_REPORTS")).filePath(r->name() + ".png"));
        }
        EXPECT_TRUE(text.contains("San Isidro General Hospital")) << c.file;
        if (c.shows) {
            EXPECT_FALSE(d.cells.isEmpty()) << c.file << " printed no rows";
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        }
    }
}
