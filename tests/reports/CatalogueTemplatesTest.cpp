// The templates of report codes 34 to 95 run against the demo hospital with
// the values their catalogue rows pass: each is found, each of its parameters
// is matched by a value of its own type, its query runs, and the reports the
// demo covers print their rows.
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "support/HospitalDb.h"
#include "support/PrintSink.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

QString reportsFolder()
{
    return QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
}

QVariant i16(int v) { return QVariant::fromValue<qint16>(qint16(v)); }

// The type a template must declare for a value the catalogue passes.
ParameterType typeOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Bool: return ParameterType::Bool;
    case QMetaType::Double: return ParameterType::Number;
    case QMetaType::QDateTime: return ParameterType::Date;
    default: return v.metaType() == QMetaType::fromType<qint16>() ? ParameterType::Int16 : ParameterType::Text;
    }
}

const QVector<NamedValue> kHospital{{QStringLiteral("HOSPITALNAME"), QStringLiteral("San Isidro General Hospital")},
                                    {QStringLiteral("HOSPITALADDRESS"), QStringLiteral("Mabini Avenue")}};

struct Case {
    int code;
    const char* file;
    QVector<NamedValue> values;
    const char* shows; // a text the printed report must hold; nullptr: no rows asserted
    // The prescription template is also the prescription printout's, which
    // fills its remarks and prints no hospital heading.
    bool everyParameter = true;
    bool hospitalHeading = true;
};

} // namespace

TEST(CatalogueTemplates, EveryCodeRendersFromTheDemoHospitalIntoThePrintSink)
{
    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    // The demo's clock stands at 07/03/2024 10:15.
    const QString today = QStringLiteral("07/03/2024");
    const QString weekAgo = QStringLiteral("06/26/2024");
    const QString endOfDay = today + QStringLiteral(" 23:59:59.99");
    auto range = [](const char* start, const QString& from, const char* end, const QString& to) {
        return QVector<NamedValue>{{start, from}, {end, to}};
    };
    auto shift = [](const char* s) { return QVector<NamedValue>{{"@STRSHIFT", s}}; };
    auto daily = [](const char* date, const QString& day, const char* s) {
        return QVector<NamedValue>{{date, day}, {"@LOCATIONID", "20"}, {"@STRSHIFT", s}} + kHospital;
    };
    // The monthly choices pass the end with the end of the day behind it; the
    // choices by transaction date pass the end day alone.
    auto monthly = [&](const char* start) {
        return range(start, weekAgo, "@STRENDDATE", endOfDay) + QVector<NamedValue>{{"@LOCATIONID", "20"}} + kHospital;
    };
    auto normal = [&](const char* start) {
        return range(start, weekAgo, "@STRENDDATE", today) + QVector<NamedValue>{{"@LOCATIONID", "20"}} + kHospital;
    };
    auto strRange = [&] { return range("@STRSTARTDATE", weekAgo, "@STRENDDATE", today); };
    // The assessment form's preview and the posting form's preview print from
    // the preview table, filled just before the viewer opens.
    h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrintDump (UserID, RefNum, Description, Quantity, Amount, "
                         "IdNum, ItemID, UnitPrice, Discount) VALUES ('PH001', 'PH00000009', 'LOSARTAN 50MG TAB', 30, 450, "
                         "'CASH', 'LOS50', 15, 0), ('PH001', '0000009', 'PARACETAMOL 500MG TAB', 6, 21, '24000101', "
                         "'PAR500', 3.5, 0)"));
    const QVector<Case> cases = {
        {34, "IncomeReportShift.rpt", daily("@STRREPORTDATE", "07/01/2024", "1"), "Paracetamol 500 mg tablet"},
        {35, "IncomeReportSummShift.rpt", daily("@STRREPORTDATE", "07/02/2024", "2"), "Cefuroxime"},
        {36, "IncomeReportOPDShift.rpt", daily("@STRTRANSDATE", today, ""), nullptr},
        {37, "IncomeReportOPDSummShift.rpt", daily("@STRTRANSDATE", today, ""), nullptr},
        {38, "CashdailySalesShift.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + shift("") + kHospital, nullptr},
        {39, "ReportOutPatientMonthlyDetailed.rpt", monthly("@STRSTARTDATE"), nullptr},
        {40, "ReportOutPatientMonthlyDetailedShift.rpt", monthly("@STRSTARTDATE") + shift("1"), nullptr},
        {41, "ReportOutPatientMonthlySummary.rpt", monthly("@STRSTARTDATE"), nullptr},
        {42, "ReportOutPatientMonthlySummaryShift.rpt", monthly("@STRSTARTDATE") + shift("1"), nullptr},
        {43, "MonthlyInPatientIncomeReportDetailed.rpt", monthly("@STRSTARTDATE"), "GARCIA, PEDRO"},
        {44, "MonthlyInPatientIncomeReportDetailedShift.rpt", monthly("@STRSTARTDATE") + shift("2"), "CEF750"},
        {45, "MonthlyInPatientIncomeReportSummary.rpt", monthly("@STRSTARTDATE"), "Omeprazole"},
        {46, "MonthlyInPatientIncomeReportSummaryShift.rpt", monthly("@STRSTARTDATE") + shift(""), "Omeprazole"},
        {47, "DailyPrescriptionCensus.rpt",
         range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + kHospital + QVector<NamedValue>{{"PREPAREDBY", "MARIA DELA CRUZ"}},
         "Prepared by: MARIA DELA CRUZ"},
        {48, "CashDailySalesSummary.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital, nullptr},
        {50, "CashdailySales_Normal.rpt", range("@STARTDATE", weekAgo, "@REPORTENDDATE", today) + kHospital, nullptr},
        {51, "CashDailySalesSummary_Normal.rpt", range("@STARTDATE", weekAgo, "@REPORTENDDATE", today) + kHospital,
         nullptr},
        {52, "ReportOutPatientMonthlySummary_Normal.rpt", normal("@STARTDATE"), nullptr},
        {53, "ReportOutPatientMonthlyDetailed_Normal.rpt", normal("@STARTDATE"), nullptr},
        {54, "MonthlyInPatientIncomeReportDetailed_Normal.rpt", normal("@STRSTARTDATE"), "GARCIA, PEDRO"},
        {55, "MonthlyInPatientIncomeReportSummary_Normal.rpt", normal("@STRSTARTDATE"), "07/02/2024"},
        {56, "CreditMemoCommunication.rpt",
         QVector<NamedValue>{{"@TYPE", i16(1)}, {"@SEARCH", ""}, {"@STARTDATE", today}, {"@ENDDATE", today}} + kHospital +
             QVector<NamedValue>{{"TITLE", "List of Unreturned Credit Memo by Station"}},
         "WCM-0001"},
        {57, "CreditMemo.rpt", QVector<NamedValue>{{"@CREDITMEMO", "WCM-0001"}} + kHospital, "CRUZ, JUAN"},
        {59, "CardDiscountReport.rpt",
         range("@STARTDATE", weekAgo, "@ENDDATE", today) +
             QVector<NamedValue>{{"@CARDNUM", ""}, {"@CARDTYPEID", ""}} + kHospital + QVector<NamedValue>{{"USER", "MARIA DELA CRUZ"}},
         nullptr},
        {60, "StatementAccountListing.rpt", range("@STARTDATE", "07/01/2024", "@ENDDATE", "07/01/2024"),
         "Maharlika Health Insurance"},
        {62, "Pharma_SCReport.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital, nullptr},
        {63, "AntibioticMonitoringReport.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital,
         "Restricted antibiotics"},
        {64, "IncomeReportShiftOut.rpt", daily("@STRREPORTDATE", today, "1"), nullptr},
        {65, "SummarySalesLog.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital, "07/02/2024"},
        {66, "ReportConsumptionIssuance_Pharma.rpt", kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay),
         "Dangerous Drugs"},
        {67, "ReportPharmacyTotalDailyOutput_Pharma.rpt", kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay),
         "07/02/2024"},
        {68, "PharmaIncomeReport_VELSKA.rpt",
         kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + QVector<NamedValue>{{"@INOROUT", i16(0)}},
         "TAN, MARK"},
        {69, "ListOfMonthlyReturnedItems.rpt",
         kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + QVector<NamedValue>{{"@LOCATIONID", "20"}},
         "CM0000002"},
        {70, "FirstDoseIssuancesReport.rpt", kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay),
         "Morphine Sulfate"},
        {71, "ReportPackageRequest.rpt",
         kHospital + QVector<NamedValue>{{"@REVENUEID", "PH"}} + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay),
         "PKG-000102"},
        {72, "PackageRequestChargeslip.rpt",
         kHospital + QVector<NamedValue>{{"@CHARGESLIP", "PKG-000101"}, {"@REVENUEID", "PH"}}, "Total Amount: 272.00"},
        {73, "DailyCreditSalesReport.rpt",
         kHospital + range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + QVector<NamedValue>{{"@SHIFT", "3"}},
         "0000004"},
        {74, "AssessSlip_Preview.rpt",
         QVector<NamedValue>{{"NAME", "MENDOZA, CARMEN"}, {"ADMNUM", "CASH"}, {"HOSPNUM", ""}, {"ROOM", ""},
                             {"ENCODER", "DELA CRUZ, MARIA"}, {"ISSUEDBY", ""}, {"TRANSTYPE", ""},
                             {"INPUTUSERID", "PH001"}, {"REFNUM", "PH00000009"}} +
             kHospital + QVector<NamedValue>{{"DOCTOR", "REYES, JOSE"}, {"DISCOUNTNAME", ""}},
         "LOSARTAN 50MG TAB"},
        {75, "ChargeSlip_Preview.rpt",
         QVector<NamedValue>{{"NAME", "CRUZ, JUAN"}, {"ADMNUM", "24000101"}, {"HOSPNUM", "H0001001"}, {"ROOM", "201"},
                             {"STATION", "Second Floor Ward"}, {"DOCTOR", "SANTOS, MARIA"}, {"AGE", "76"}, {"SEX", "M"},
                             {"COMPANY", "1001 - Maharlika Health Insurance"}, {"PACKAGE", ""},
                             {"INPUTUSERID", "PH001"}, {"REFNUM", "0000009"}} +
             kHospital,
         "PARACETAMOL 500MG TAB"},
        {76, "AssessSlip_Reprint.rpt",
         QVector<NamedValue>{{"NAME", "MENDOZA, CARMEN"}, {"ADMNUM", "CASH"}, {"HOSPNUM", "CASH"}, {"DOCTOR", "REYES, JOSE"},
                             {"REFNUM", "PH00000001"}} +
             kHospital,
         "Losartan 50 mg tablet"},
        {77, "AdmissionListDateRange.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital, "GARCIA, PEDRO"},
        {78, "ConsumptionReport.rpt",
         QVector<NamedValue>{{"@LOCATIONID", "20"}} + range("@STARTDATE", weekAgo, "@ENDDATE", today) +
             QVector<NamedValue>{{"@ITEMCLASSIFICATIONID", "%"}},
         "Omeprazole 20 mg capsule"},
        {79, "DocPrescription.rpt",
         QVector<NamedValue>{{"ITEMNAME", "Paracetamol"}, {"ITEMDESC", "500 mg tablet"}, {"DOSAGE", "TID"},
                             {"QUANTITY", "10"}, {"PATIENTNAME", "CRUZ, JUAN"}, {"DOCTOR", "SANTOS, MARIA"},
                             {"ISDOCTOR", "1"}, {"PTR", ""}, {"PRC", ""}, {"TIN", ""}, {"S2", "S2-10021"}},
         nullptr, false, false},
        {80, "EcartIncomeReport.rpt",
         QVector<NamedValue>{{"@LOCATIONID", "117"}} + range("@STARTDATE", weekAgo, "@ENDDATE", today) + kHospital +
             QVector<NamedValue>{{"@PATIENTYPE", "ALL"}},
         "Total e-cart income: 243.00"},
        {81, "PharmaCriticalStocks.rpt", {}, "TRA50"},
        {82, "PharmaExpiringDrugs.rpt", QVector<NamedValue>{{"@ALERT", i16(0)}}, "Cefuroxime"},
        {83, "fastmovingdrugs.rpt", strRange() + QVector<NamedValue>{{"@STRLOCATIONID", "20"}}, "Paracetamol"},
        {84, "FastMovingDrugsByClassification.rpt", strRange(), "Antibiotics"},
        {85, "NotFastMovingDrugs.rpt", strRange() + QVector<NamedValue>{{"@STRLOCATIONID", "20"}}, "Examination Gloves"},
        {86, "NotFastMovingDrugsByClassification.rpt", strRange(), "Examination Gloves"},
        {87, "PDEAReport.rpt", QVector<NamedValue>{{"@ITEMID", "MOR10"}} + range("@STARTDATE", weekAgo, "@ENDDATE", today),
         "Returned: 1"},
        {88, "DrugSpeed.rpt", QVector<NamedValue>{{"@ISFAST", true}} + range("@STARTDATE", weekAgo, "@ENDDATE", today),
         "FAST MOVING DRUGS"},
        {89, "DrugSpeed.rpt", QVector<NamedValue>{{"@ISFAST", false}} + range("@STARTDATE", weekAgo, "@ENDDATE", today),
         "SLOW MOVING DRUGS"},
        {90, "DrugsAndMedsExpiryReport.rpt", range("@STARTDATE", today, "@ENDDATE", "09/30/2024"), "Emergency Cart"},
        {91, "ConsumptionofMeds.rpt",
         QVector<NamedValue>{{"@CLASSIFICATIONID", "DD"}} + range("@STARTDATE", weekAgo, "@ENDDATE", today),
         "Morphine Sulfate"},
        {92, "TabulatedIncomeReportDetailed.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + kHospital,
         "In-patient"},
        {93, "TabulatedIncomeReportSummarized.rpt", range("@STARTDATE", weekAgo, "@ENDDATE", endOfDay) + kHospital,
         "07/01/2024"},
        {94, "PostedByIndividual_CASH.rpt",
         QVector<NamedValue>{{"@IDNUM", "1001A"}, {"TOTALPOSTED", 315.0}, {"TOTALRETURNED", 0.0}, {"TOTALDISCOUNT", 0.0},
                             {"TOTALADJUSTED", 0.0}} +
             kHospital,
         "OR-0004512"},
        {95, "ListOfCorrectedItems.rpt",
         QVector<NamedValue>{{"@REVENUEID", "PC"}, {"@ITEMID", ""}} + range("@STARTDATE", weekAgo, "@ENDDATE", today),
         "charged twice"},
    };
    RecordingPrintSink printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString path = findTemplate(reportsFolder(), QString::fromLatin1(c.file));
        ASSERT_FALSE(path.isEmpty()) << c.file;
        auto r = Report::open(path);
        for (const NamedValue& v : c.values) {
            int declared = -1;
            for (int i = 0; i < r->parameterCount(); ++i)
                if (nameMatches(r->parameter(i).name, v.name, NameRule::TrimmedUpper)) declared = i;
            ASSERT_GE(declared, 0) << v.name.toStdString() << " is not a parameter of " << c.file;
            EXPECT_EQ(r->parameter(declared).type, typeOf(v.value)) << v.name.toStdString();
        }
        const int filled = fillByName(*r, c.values);
        if (c.everyParameter) EXPECT_EQ(filled, r->parameterCount()) << "a parameter no value reaches";
        r->setTitle(QStringLiteral("San Isidro General Hospital"));
        r->setComments(QStringLiteral("Mabini Avenue"));
        r->pointTablesAt(QStringLiteral("Inventory"));
        ASSERT_NO_THROW(r->run(h.connection())) << c.file;
        const Document d = layout(*r);
        printDirect(d, 1);
        ASSERT_FALSE(printer.jobs.isEmpty());
        const QString text = printer.jobs.last().text();
        if (qEnvironmentVariableIsSet("TOLBRANE_SHOW_REPORTS"))
            qInfo().noquote() << "=====" << c.file << "\n" << text;
        if (qEnvironmentVariableIsSet("TOLBRANE_REPORT_PNG"))
            report::renderPageImage(d, 0, 2.0).save(qEnvironmentVariable("TOLBRANE_REPORT_PNG") + "/" +
                                                    QString::number(c.code) + ".png");
        if (c.hospitalHeading) EXPECT_TRUE(text.contains("San Isidro General Hospital")) << c.file;
        if (c.shows) {
            EXPECT_FALSE(d.cells.isEmpty()) << c.file << " printed no rows";
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.shows))) << text.toStdString();
        }
    }
}
