// The catalogue rows of report codes 1 to 33: the admission, discharge and
// unit-dose lists, the daily income reports, the income summary, the drug
// distribution and dispenser reports, the printed posted lists, the drug
// profile, the doctors' reports and the cash reports.
#include "reports/ReportCatalogue.h"

#include "core/Globals.h"
#include "platform/db/TextValues.h"
#include "platform/vb/Dates.h"
#include "reports/frmView.h"

namespace reports {

namespace {

using report::NamedValue;
using report::NameRule;
using Values = QVector<NamedValue>;

NamedValue value(const char* name, const QVariant& v)
{
    return {QString::fromLatin1(name), v};
}

// A date property written "mm/dd/yyyy"; a date never set writes as the date zero.
QString dayText(const QDateTime& date)
{
    return vb::formatDate(date.isValid() ? date : vb::zeroDate(), u"mm/dd/yyyy");
}

// A text property read as a date and written again through "MM/dd/yyyy"; a
// text that is no date passes as it is, so the report's query refuses it.
QString rewritten(const QString& text)
{
    if (const auto date = db::dateFromText(text))
        return vb::formatDate(*date, u"MM/dd/yyyy");
    return text;
}

// A date property read as a date value (the census takes a date, not text).
QVariant dateValue(const QString& text)
{
    if (const auto date = db::dateFromText(text))
        return *date;
    return text;
}

ReportCatalogueRow row(int code, const char* caption, const char* file, std::function<Values(const frmView&)> values)
{
    ReportCatalogueRow r;
    r.code = code;
    r.caption = QString::fromUtf8(caption);
    r.file = QString::fromLatin1(file);
    r.values = std::move(values);
    return r;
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
    Values out{value(name, dayText(v.ReportDate))};
    if (withLocation)
        out << value("@LOCATIONID", gLocationID);
    return out;
}

// The totals the posted lists pass, as numbers.
Values postedTotals(const frmView& v, bool adjusted)
{
    Values out{value("@STRIDNUM", v.AdmNum), value("TOTALPOSTED", v.TotalPosted),
               value("TOTALRETURNED", v.TotalReturned), value("TOTALDISCOUNT", v.TotalDiscount)};
    if (adjusted)
        out << value("TOTALADJUSTED", v.TotalAdjusted);
    return out;
}

// One item's distribution at a location: codes 7 (at two sites) and 22.
Values distribution(const frmView& v)
{
    return {value("@STRSTARTDATE", v.StartDate), value("@STRENDDATE", v.EndDate), value("@STRITEMID", v.DrugCode),
            value("DRUGNAME", v.DrugName), value("ONHAND", v.OnHand),
            value("@LOCATIONID", v.Checked ? QStringLiteral("17") : QStringLiteral("20"))};
}

Values range(const frmView& v)
{
    return {value("@STARTDATE", v.StartDate), value("@ENDDATE", v.EndDate)};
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
        return Values{value("STARTDATE", v.StartDate), value("ENDDATE", v.EndDate)};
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
        return Values{value("@ITEMID", v.DrugCode)} + range(v) + HospitalPair();
    });
    r.chooseFile = [](const frmView&) {
        return siteIs({"QUOLB", "KRB"}) ? QStringLiteral("DistributionReport.rpt")
                                        : QStringLiteral("DrugConsumptionReportDWV.rpt");
    };
    rows << r;

    rows << withHospital(8, "Cash Daily Income Report", "CashDailyIncome.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, false); });
    rows << withHospital(9, "List of Posted Medicines (In-Patient)", "PostedByIndividual.rpt",
                         [](const frmView& v) { return postedTotals(v, true); });
    rows << withHospital(10, "List of Posted Medicines (Out-Patient)", "PostedByIndividualOP.rpt",
                         [](const frmView& v) { return postedTotals(v, false); });
    rows << withHospital(11, "List of Posted Medicines by Dispenser", "PostedByDispenser.rpt", [](const frmView& v) {
        return Values{value("@STRDISPENSERCODE", v.DispenserCode)} + reportDay("@STRTRANSDATE", v, false) +
               Values{value("@SHIFT", v.Shift)};
    });
    rows << withHospital(12, "Daily Income Report (KRB)", "IncomeReportOPDKRB.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(13, "Daily Income Report (Sister's Medicines)", "IncomeReportOPDSis.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(14, "Patients for Discharge", "ForDischarge.rpt",
                         [](const frmView& v) { return reportDay("@DATETODAY", v, false); });

    r = withHospital(15, "", "ORPrint.rpt",
                     [](const frmView& v) { return Values{value("@STRUSERID", v.EmployeeNumber)}; });
    r.hideGroupTree = true;
    rows << r;

    // The printed patient's age and sex come with the request, from whichever
    // screen asks for the profile.
    rows << withHospital(16, "", "PharmacyMedicationProfile.rpt", [](const frmView& v) {
        return Values{value("@IDNUM", v.AdmNum),      value("IDNUM", v.AdmNum),     value("PATIENTNAME", v.PatientName),
                      value("DOCTOR", v.Doctor),       value("ROOM", v.Room),        value("HOSPNUM", v.HospNum),
                      value("STATION", v.Station),     value("AGE", v.Age),          value("SEX", v.Sex)};
    });

    r = withHospital(17, "", "PatientsWithDischargeNotice.rpt",
                     [](const frmView&) { return Values{value("@DEPARTMENTID", QStringLiteral("PH"))}; });
    r.hideGroupTree = true;
    rows << r;

    // The verification report prints the hospital's name at its head.
    r = row(18, "Verification Reference Number", "Verification.rpt", [](const frmView& v) {
        return Values{value("@REFNUM", v.vlRefnum), value("HOSPADD", gHospitalName)};
    });
    r.database = QStringLiteral("Billing");
    r.hideGroupTree = true;
    rows << r;

    rows << withHospital(19, "List of Discounted Medicines (In-Patient)", "PostedByIndividual.rpt",
                         [](const frmView& v) { return postedTotals(v, true); });
    rows << withHospital(20, "Distribution Report", "DrugDistributionReport_User.rpt", [](const frmView& v) {
        return Values{value("@STARTDATE", rewritten(v.StartDate)), value("@ENDDATE", rewritten(v.EndDate)),
                      value("@USERID", v.DispenserCode), value("@SHIFT", v.Shift)};
    });
    rows << withHospital(21, "Distribution Report ALL", "DistributionReportAll.rpt", range);
    rows << withHospital(22, "Drug Distribution Report", "DistributionReportLogbook.rpt", distribution);
    rows << withHospital(23, "Daily Income Report", "IncomeReport_PerCompany.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, true); });
    rows << withHospital(24, "Daily Income Report (OPD)", "IncomeReportOPD_PerCompany.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(25, "Doctors Patient Consumption Report", "ReportDrugConsumptionPerMonthDoctor.rpt", range);
    rows << withHospital(26, "Doctors Patient Confinement Report", "ReportDoctorPatientConfinement.rpt", range);
    rows << withHospital(27, "Daily Income Report (Summarized)", "IncomeReportSumm.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, true); });
    rows << withHospital(28, "Out Patient Daily Income Report (Summarized)", "IncomeReportOPDSumm.rpt",
                         [](const frmView& v) { return reportDay("@STRTRANSDATE", v, true); });
    rows << withHospital(29, "Pharmacy Cash Sales Income Report", "CashdailySales.rpt", [](const frmView& v) {
        return Values{value("@STARTDATE", rewritten(v.StartDate)), value("@ENDDATE", rewritten(v.EndDate))};
    });
    rows << withHospital(30, "Pharmacy Cash Sales Income Report", "Cashdailyincomeuserid.rpt",
                         [](const frmView& v) { return reportDay("@STRREPORTDATE", v, false); });

    // Two templates whose names are compared as written.
    r = row(31, "Monthly Income Report Summary", "MonthlyCashReport.rpt", [](const frmView& v) {
        return Values{value("@StartDate", rewritten(v.StartDate)), value("@EndDate", rewritten(v.EndDate)),
                      value("HOSPITALNAME", gHospitalName), value("HOSPITALADDRESS", gHospitalAddress)};
    });
    r.rule = NameRule::Exact;
    rows << r;

    r = withHospital(32, "Census By Station", "CensusByStationWithAge.rpt", [](const frmView& v) {
        return Values{value("@REPORTDATE", dateValue(v.StartDate)), value("@STATIONID", v.Station)};
    });
    r.rule = NameRule::UpperOnly;
    rows << r;

    r = row(33, "Cash Pharmacy Discount", "ReportCashPharmacyWithDiscount.rpt", [](const frmView& v) {
        return Values{value("@StartDate", rewritten(v.StartDate)), value("@EndDate", rewritten(v.EndDate))};
    });
    r.rule = NameRule::Exact;
    rows << r;
    return rows;
}

} // namespace reports
