// The catalogue rows of report codes 1 to 33: the admission, discharge and
// unit-dose lists, the daily income reports, the income summary, the drug
// distribution and dispenser reports, the printed posted lists, the drug
// profile, the doctors' reports and the cash reports.
#include "reports/ReportCatalogueRows.h"

#include "core/ChargedAmounts.h"
#include "core/Globals.h"
#include "core/SeniorListDiscount.h"
#include "platform/db/TextValues.h"
#include "reports/frmView.h"

namespace reports {

namespace {

using report::NameRule;
using Values = CatalogueValues;

// A date property read as a date value (the census takes a date, not text).
QVariant dateValue(const QString& text)
{
    if (const auto date = db::dateFromText(text))
        return *date;
    return text;
}

// Rows whose values end with the hospital's name and address.
ReportCatalogueRow withHospital(int code, const char* caption, const char* file,
                                std::function<Values(const frmView&)> values = {})
{
    return row(code, caption, file, [values](const frmView& v) {
        return (values ? values(v) : Values()) + HospitalPair();
    });
}

Values reportDay(const char* name, const frmView& v, bool withLocation)
{
    Values out{named(name, DayText(v.ReportDate))};
    if (withLocation)
        out << named("@LOCATIONID", gLocationID);
    return out;
}

// The totals the posted lists pass, as numbers.
Values postedTotals(const frmView& v, bool adjusted)
{
    Values out{named("@STRIDNUM", v.AdmNum), named("TOTALPOSTED", v.TotalPosted),
               named("TOTALRETURNED", v.TotalReturned), named("TOTALDISCOUNT", v.TotalDiscount)};
    if (adjusted)
        out << named("TOTALADJUSTED", v.TotalAdjusted);
    return out;
}

} // namespace

QString DistributionLocation(bool jovPharmacy)
{
    return jovPharmacy ? QStringLiteral("17") : QStringLiteral("20");
}

namespace {

// One item's distribution at a location: codes 7 (at two sites) and 22.
Values distribution(const frmView& v)
{
    return {named("@STRSTARTDATE", v.StartDate), named("@STRENDDATE", v.EndDate), named("@STRITEMID", v.DrugCode),
            named("DRUGNAME", v.DrugName), named("ONHAND", v.OnHand),
            named("@LOCATIONID", DistributionLocation(v.Checked))};
}

bool siteIs(std::initializer_list<const char*> sites)
{
    for (const char* s : sites)
        if (gClientName == QLatin1String(s))
            return true;
    return false;
}

} // namespace

QVector<ReportCatalogueRow> CatalogueCodes1To33()
{
    QVector<ReportCatalogueRow> rows;
    ReportCatalogueRow r;

    r = withHospital(1, "Admission List Report", "AdmissionList.rpt");
    r.modeless = true;
    rows << r;
    rows << withHospital(2, "Discharge List Report", "DailyDischarge.rpt", [](const frmView& v) {
        return reportDay("DCRDATE", v, false) + reportDay("@STRDCRDATE", v, false);
    });
    rows << withHospital(3, "Unit Dose Report", "ListUnitDose.rpt");
    rows << withHospital(4, "Daily Income Report", "IncomeReport.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, true); });
    rows << withHospital(5, "Daily Income Report (OPD)", "IncomeReportOPD.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });

    // The income summary's template goes by site and by the dialog's "New Format".
    r = withHospital(6, "Income Summary Report", "IncomeSummary.rpt", [](const frmView& v) {
        return Values{named("STARTDATE", v.StartDate), named("ENDDATE", v.EndDate)};
    });
    r.chooseFile = [](const frmView& v) {
        if (siteIs({"KRB"}))
            return QStringLiteral("IncomeStmt.rpt");
        return v.ReportType == 1 ? QStringLiteral("IncomeSummaryNew.rpt") : QStringLiteral("IncomeSummary.rpt");
    };
    rows << r;

    // Two sites print the issues from one location with the stock shown;
    // the others, where the item went.
    r = row(7, "Drug Distribution Report", "DrugConsumptionReportDWV.rpt", [](const frmView& v) {
        if (siteIs({"QUOLB", "KRB"}))
            return distribution(v) + HospitalPair();
        return Values{named("@ITEMID", v.DrugCode)} + rangeAsSet(v) + HospitalPair();
    });
    r.chooseFile = [](const frmView&) {
        return siteIs({"QUOLB", "KRB"}) ? QStringLiteral("DistributionReport.rpt")
                                        : QStringLiteral("DrugConsumptionReportDWV.rpt");
    };
    rows << r;

    r = withHospital(8, "Cash Daily Income Report", "CashDailyIncome.rpt",
                     [](const frmView& v) { return reportDay("@STRREPORTDATE", v, false); });
    // Each receipt's line adds up what its customer paid for its lines.
    r.rowRule = core::chargeReportRow;
    rows << r;
    // The posted lists' papers show each line as the list does, the
    // senior's discount off it while the patient's box is ticked.
    r = withHospital(9, "List of Posted Medicines (In-Patient)", "PostedByIndividual.rpt",
                     [](const frmView& v) { return postedTotals(v, true); });
    r.rowRule = core::seniorListRow;
    rows << r;
    r = withHospital(10, "List of Posted Medicines (Out-Patient)", "PostedByIndividualOP.rpt",
                     [](const frmView& v) { return postedTotals(v, false); });
    r.rowRule = core::seniorListRow;
    rows << r;
    rows << withHospital(11, "List of Posted Medicines by Dispenser", "PostedByDispenser.rpt", [](const frmView& v) {
        return Values{named("@STRDISPENSERCODE", v.DispenserCode)} + reportDay("@STRTRANSDATE", v, false) +
               Values{named("@SHIFT", v.Shift)};
    });
    rows << withHospital(12, "Daily Income Report (KRB)", "IncomeReportOPDKRB.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(13, "Daily Income Report (Sister's Medicines)", "IncomeReportOPDSis.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(14, "Patients for Discharge", "ForDischarge.rpt",
                         [](const frmView& v) { return reportDay("@DATETODAY", v, false); });

    r = withHospital(15, "", "ORPrint.rpt",
                     [](const frmView& v) { return Values{named("@STRUSERID", v.EmployeeNumber)}; });
    r.hideGroupTree = true;
    rows << r;

    // The printed patient's age and sex come with the request, from whichever
    // screen asks for the profile.
    rows << withHospital(16, "", "PharmacyMedicationProfile.rpt", [](const frmView& v) {
        return Values{named("@IDNUM", v.AdmNum),      named("IDNUM", v.AdmNum),     named("PATIENTNAME", v.PatientName),
                      named("DOCTOR", v.Doctor),       named("ROOM", v.Room),        named("HOSPNUM", v.HospNum),
                      named("STATION", v.Station),     named("AGE", v.Age),          named("SEX", v.Sex)};
    });

    r = withHospital(17, "", "PatientsWithDischargeNotice.rpt",
                     [](const frmView&) { return Values{named("@DEPARTMENTID", QStringLiteral("PH"))}; });
    r.hideGroupTree = true;
    rows << r;

    // The verification report prints the hospital's name at its head.
    r = row(18, "Verification Reference Number", "Verification.rpt", [](const frmView& v) {
        return Values{named("@REFNUM", v.vlRefnum), named("HOSPADD", gHospitalName)};
    });
    r.database = QStringLiteral("Billing");
    r.hideGroupTree = true;
    // An assessment's lines print what they charge.
    r.rowRule = core::chargeReportRow;
    rows << r;

    r = withHospital(19, "List of Discounted Medicines (In-Patient)", "PostedByIndividual.rpt",
                     [](const frmView& v) { return postedTotals(v, true); });
    r.rowRule = core::seniorListRow;
    rows << r;
    rows << withHospital(20, "Distribution Report", "DrugDistributionReport_User.rpt", [](const frmView& v) {
        return rangeRewritten(v) + Values{named("@USERID", v.DispenserCode), named("@SHIFT", v.Shift)};
    });
    rows << withHospital(21, "Distribution Report ALL", "DistributionReportAll.rpt",
                         [](const frmView& v) { return rangeAsSet(v); });
    rows << withHospital(22, "Drug Distribution Report", "DistributionReportLogbook.rpt", distribution);
    rows << withHospital(23, "Daily Income Report", "IncomeReport_PerCompany.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, true); });
    rows << withHospital(24, "Daily Income Report (OPD)", "IncomeReportOPD_PerCompany.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(25, "Doctors Patient Consumption Report", "ReportDrugConsumptionPerMonthDoctor.rpt",
                         [](const frmView& v) { return rangeAsSet(v); });
    rows << withHospital(26, "Doctors Patient Confinement Report", "ReportDoctorPatientConfinement.rpt",
                         [](const frmView& v) { return rangeAsSet(v); });
    rows << withHospital(27, "Daily Income Report (Summarized)", "IncomeReportSumm.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, true); });
    rows << withHospital(28, "Out Patient Daily Income Report (Summarized)", "IncomeReportOPDSumm.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(29, "Pharmacy Cash Sales Income Report", "CashdailySales.rpt", [](const frmView& v) {
        return rangeRewritten(v);
    });
    r = withHospital(30, "Pharmacy Cash Sales Income Report", "Cashdailyincomeuserid.rpt",
                     [](const frmView& v) { return reportDay("@STRREPORTDATE", v, false); });
    r.rowRule = core::chargeReportRow;
    rows << r;

    // Two templates whose names are compared as written.
    r = row(31, "Monthly Income Report Summary", "MonthlyCashReport.rpt", [](const frmView& v) {
        return rangeRewritten(v, "@StartDate", "@EndDate") + HospitalPair();
    });
    r.rule = NameRule::Exact;
    // Each day's assessments and net add up what the customers paid.
    r.rowRule = core::chargeReportRowMoving({QStringLiteral("Assessments"), QStringLiteral("Net")});
    rows << r;

    r = withHospital(32, "Census By Station", "CensusByStationWithAge.rpt", [](const frmView& v) {
        return Values{named("@REPORTDATE", dateValue(v.StartDate)), named("@STATIONID", v.Station)};
    });
    r.rule = NameRule::UpperOnly;
    rows << r;

    r = row(33, "Cash Pharmacy Discount", "ReportCashPharmacyWithDiscount.rpt", [](const frmView& v) {
        return rangeRewritten(v, "@StartDate", "@EndDate");
    });
    r.rule = NameRule::Exact;
    // A line's gross and net are what its customer was charged before and after its discount.
    r.rowRule = core::chargeReportRowMoving({QStringLiteral("Gross"), QStringLiteral("Net")});
    rows << r;
    return rows;
}

} // namespace reports
