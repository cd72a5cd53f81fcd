// The catalogue rows of report codes 34 to 95 (there is no 49): the per-shift,
// monthly and cash income reports, the prescription census, the ward credit
// memos, the PHIC list, the card, account, senior-citizen and antibiotic
// reports, the reports of one site's menus, the package and slip previews,
// the consumption and e-cart reports, the stock alerts, the fast- and
// slow-moving, dangerous-drug and expiry reports, the tabulated income, the
// cash posted list and the corrected items.
#include "reports/ReportCatalogue.h"

#include "core/Globals.h"
#include "reports/frmView.h"

namespace reports {

namespace {

using report::NamedValue;
using Values = QVector<NamedValue>;

NamedValue value(const char* name, const QVariant& v)
{
    return {QString::fromLatin1(name), v};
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

// The daily per-shift reports: the day, the current location and the shift.
std::function<Values(const frmView&)> dailyPerShift(const char* dayName)
{
    return [dayName](const frmView& v) {
        return Values{value(dayName, DayText(v.ReportDate)), value("@LOCATIONID", gLocationID),
                      value("@STRSHIFT", v.Shift)} +
               HospitalPair();
    };
}

// The monthly reports: the start rewritten, the end as the requester wrote it
// (with the end of the day behind it), the main pharmacy; the shift last.
std::function<Values(const frmView&)> monthly(const char* startName, bool perShift)
{
    return [startName, perShift](const frmView& v) {
        Values out{value(startName, RewrittenDay(v.StartDate)), value("@STRENDDATE", v.EndDate),
                   value("@LOCATIONID", QStringLiteral("20"))};
        out += HospitalPair();
        if (perShift)
            out << value("@STRSHIFT", v.Shift);
        return out;
    };
}

// The start and the end rewritten as days.
Values rewrittenRange(const frmView& v, const char* endName = "@ENDDATE")
{
    return {value("@STARTDATE", RewrittenDay(v.StartDate)), value(endName, RewrittenDay(v.EndDate))};
}

// The start and the end as the requester wrote them.
Values rangeAsSet(const frmView& v, const char* startName = "@STARTDATE", const char* endName = "@ENDDATE")
{
    return {value(startName, v.StartDate), value(endName, v.EndDate)};
}

// The tabulated reports rewrite the start and pass the end as set.
Values startRewritten(const frmView& v)
{
    return {value("@STARTDATE", RewrittenDay(v.StartDate)), value("@ENDDATE", v.EndDate)};
}

void incomeRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(34, "Daily Income Report Per Shift", "IncomeReportShift.rpt", dailyPerShift("@STRREPORTDATE"))
         << row(35, "Daily Income Report Per Shift (Summarized)", "IncomeReportSummShift.rpt",
                dailyPerShift("@STRREPORTDATE"))
         << row(36, "Daily Income Report Per Shift (OPD)", "IncomeReportOPDShift.rpt", dailyPerShift("@STRTRANSDATE"))
         << row(37, "Out Patient Daily Income Report Per Shift (Summarized)", "IncomeReportOPDSummShift.rpt",
                dailyPerShift("@STRTRANSDATE"))
         << row(38, "Pharmacy Cash Sales Income Report Per Shift", "CashdailySalesShift.rpt", [](const frmView& v) {
                return rewrittenRange(v) + Values{value("@STRSHIFT", v.Shift)} + HospitalPair();
            });
    const struct {
        int code;
        const char* caption;
        const char* file;
        bool perShift;
    } monthlyReports[] = {
        {39, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlyDetailed.rpt", false},
        {40, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlyDetailedShift.rpt", true},
        {41, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlySummary.rpt", false},
        {42, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlySummaryShift.rpt", true},
        {43, "Monthly Income Report Summary (In-Patient)", "MonthlyInPatientIncomeReportDetailed.rpt", false},
        {44, "Monthly Income Report Summary (In-Patient)", "MonthlyInPatientIncomeReportDetailedShift.rpt", true},
        {45, "Monthly Income Report Summary (In-Patient)", "MonthlyInPatientIncomeReportSummary.rpt", false},
        {46, "Monthly Income Report Summary (In-Patient)", "MonthlyInPatientIncomeReportSummaryShift.rpt", true},
    };
    for (const auto& m : monthlyReports)
        rows << row(m.code, m.caption, m.file, monthly("@STRSTARTDATE", m.perShift));
    // "Prepared by" names the user logged in now, also after a log-in on the
    // lock screen.
    rows << row(47, "Daily Prescription Census", "DailyPrescriptionCensus.rpt", [](const frmView& v) {
        return Values{value("@STARTDATE", RewrittenDay(v.StartDate)), value("@ENDDATE", v.EndDate)} + HospitalPair() +
               Values{value("PREPAREDBY", gEmployeeName)};
    });
    rows << row(48, "Pharmacy Cash Sales Income Report (Summary)", "CashDailySalesSummary.rpt",
                [](const frmView& v) { return rewrittenRange(v) + HospitalPair(); })
         << row(50, "Pharmacy Cash Sales Income Report", "CashdailySales_Normal.rpt",
                [](const frmView& v) { return rewrittenRange(v, "@REPORTENDDATE") + HospitalPair(); })
         << row(51, "Pharmacy Cash Sales Income Report (Summary)", "CashDailySalesSummary_Normal.rpt",
                [](const frmView& v) { return rewrittenRange(v, "@REPORTENDDATE") + HospitalPair(); })
         << row(52, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlySummary_Normal.rpt",
                monthly("@STARTDATE", false))
         << row(53, "Monthly Income Report Summary (Out-Patient)", "ReportOutPatientMonthlyDetailed_Normal.rpt",
                monthly("@STARTDATE", false))
         << row(54, "Monthly Income Report Detailed (In-Patient)", "MonthlyInPatientIncomeReportDetailed_Normal.rpt",
                monthly("@STRSTARTDATE", false))
         << row(55, "Monthly Income Report Summary (In-Patient)", "MonthlyInPatientIncomeReportSummary_Normal.rpt",
                monthly("@STRSTARTDATE", false))
         << row(61, "Income Summary Report", "IncomeStmt.rpt",
                [](const frmView& v) { return rangeAsSet(v, "STARTDATE", "ENDDATE") + HospitalPair(); })
         << row(64, "Daily Income Report Per Shift", "IncomeReportShiftOut.rpt", dailyPerShift("@STRREPORTDATE"));
}

void communicationRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(56, "Communication", "CreditMemoCommunication.rpt", [](const frmView& v) {
        const QString day = DayText(v.ReportDate);
        return Values{value("@TYPE", QVariant::fromValue<qint16>(qint16(v.CreditMemoListType.trimmed().toInt()))),
                      value("@SEARCH", QString()), value("@STARTDATE", day), value("@ENDDATE", day)} +
               HospitalPair() + Values{value("TITLE", v.CreditMemoListTitle)};
    });
    rows << row(57, "Communication", "CreditMemo.rpt", [](const frmView& v) {
        return Values{value("@CREDITMEMO", v.CreditMemo.trimmed())} + HospitalPair();
    });
    ReportCatalogueRow phic = row(58, "PHIC List of Available Medicines", "PharmaPHICReport.rpt",
                                  [](const frmView&) { return HospitalPair(); });
    phic.modeless = true;
    rows << phic;
    // "User" names the user logged in now, also after a log-in on the lock screen.
    rows << row(59, "Card Transactions", "CardDiscountReport.rpt", [](const frmView& v) {
        return Values{value("@STARTDATE", RewrittenDay(v.StartDate)), value("@ENDDATE", RewrittenDay(v.EndDate)),
                      value("@CARDNUM", v.CardNum), value("@CARDTYPEID", v.CardTypeID)} +
               HospitalPair() + Values{value("USER", gEmployeeName)};
    });
    rows << row(60, "Statement Of Account Listing", "StatementAccountListing.rpt", [](const frmView& v) {
        return Values{value("@STARTDATE", DayText(v.ReportDate)), value("@ENDDATE", DayText(v.ReportDate))};
    });
    rows << row(62, "Senior Citizen Logbook (Cash Transactions)", "Pharma_SCReport.rpt",
                [](const frmView& v) { return rewrittenRange(v) + HospitalPair(); })
         << row(63, "Antibiotic Monitoring Report", "AntibioticMonitoringReport.rpt",
                [](const frmView& v) { return rewrittenRange(v) + HospitalPair(); });
}

void siteReportRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(65, "Summary of IPD/OPD/Sales", "SummarySalesLog.rpt",
                [](const frmView& v) { return rewrittenRange(v) + HospitalPair(); })
         << row(66, "CMB/Pharmacy Issuance", "ReportConsumptionIssuance_Pharma.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(67, "CMB/Pharmacy Total Daily Output", "ReportPharmacyTotalDailyOutput_Pharma.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(68, "Pharmacy Income Report", "PharmaIncomeReport_VELSKA.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) + Values{value("@INOROUT", QVariant::fromValue<qint16>(v.IN_OR_OUT))};
            })
         << row(69, "Summary of Returned Medicines", "ListOfMonthlyReturnedItems.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) + Values{value("@LOCATIONID", QStringLiteral("20"))};
            })
         << row(70, "First Dose Issuances Report", "FirstDoseIssuancesReport.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(71, "Package Request", "ReportPackageRequest.rpt", [](const frmView& v) {
                return HospitalPair() + Values{value("@REVENUEID", QStringLiteral("PH"))} + rangeAsSet(v);
            })
         << row(72, "Package Request", "PackageRequestChargeslip.rpt", [](const frmView& v) {
                return HospitalPair() +
                       Values{value("@CHARGESLIP", v.Chargeslip), value("@REVENUEID", QStringLiteral("PH"))};
            })
         << row(73, "Daily Credit Sales Report", "DailyCreditSalesReport.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) + Values{value("@SHIFT", v.Shift)};
            });
}

// The previews and the reprint of slips, and the prescription.
void slipRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(74, "Assessment Slip", "AssessSlip_Preview.rpt", [](const frmView& v) {
        return Values{value("NAME", v.PatientName), value("ADMNUM", v.AdmNum), value("HOSPNUM", v.HospNum),
                      value("ROOM", QString()), value("ENCODER", gEmployeeName), value("ISSUEDBY", QString()),
                      value("TRANSTYPE", QString()), value("INPUTUSERID", gEmployeeCode),
                      value("REFNUM", v.vlRefnum)} +
               HospitalPair() + Values{value("DOCTOR", v.Doctor), value("DISCOUNTNAME", v.DiscNameAssess)};
    });
    // The posting form's preview rows are kept under its user, as its slip's.
    rows << row(75, "Chargeslip Slip", "ChargeSlip_Preview.rpt", [](const frmView& v) {
        return Values{value("NAME", v.PatientName), value("ADMNUM", v.AdmNum), value("HOSPNUM", v.HospNum),
                      value("ROOM", v.Room), value("STATION", v.Station), value("DOCTOR", v.Doctor),
                      value("AGE", v.Age), value("SEX", v.Sex), value("COMPANY", v.Company),
                      value("PACKAGE", v.Package), value("INPUTUSERID", gEmployeeCode), value("REFNUM", v.vlRefnum)} +
               HospitalPair();
    });
    rows << row(76, "Assessment Slip", "AssessSlip_Reprint.rpt", [](const frmView& v) {
        return Values{value("NAME", v.PatientName), value("ADMNUM", v.AdmNum), value("HOSPNUM", v.HospNum),
                      value("DOCTOR", v.Doctor), value("REFNUM", v.vlRefnum)} +
               HospitalPair();
    });
    ReportCatalogueRow prescription = row(79, "Prescription", "DocPrescription.rpt", [](const frmView& v) {
        return Values{value("ITEMNAME", v.PrescriptionItemName), value("ITEMDESC", v.PrescriptionItemDesc),
                      value("DOSAGE", v.PrescriptionDosage), value("QUANTITY", v.PrescriptionQuantity),
                      value("PATIENTNAME", v.PrescriptionPatientName), value("DOCTOR", v.PrescriptionDoctor),
                      value("ISDOCTOR", v.isDoctor), value("PTR", v.PrescriptionPTR), value("PRC", v.PrescriptionPRC),
                      value("TIN", v.PrescriptionTIN), value("S2", v.PrescriptionSTwo)};
    });
    prescription.siteFolder = true;
    rows << prescription;
    rows << row(94, "List of Posted Medicines (In-Patient)", "PostedByIndividual_CASH.rpt", [](const frmView& v) {
        return Values{value("@IDNUM", v.AdmNum), value("TOTALPOSTED", v.TotalPosted),
                      value("TOTALRETURNED", v.TotalReturned), value("TOTALDISCOUNT", v.TotalDiscount),
                      value("TOTALADJUSTED", v.TotalAdjusted)} +
               HospitalPair();
    });
}

void stockRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(77, "Admission List Report", "AdmissionListDateRange.rpt",
                [](const frmView& v) { return rewrittenRange(v) + HospitalPair(); })
         << row(78, "Admission List Report", "ConsumptionReport.rpt", [](const frmView& v) {
                return Values{value("@LOCATIONID", QStringLiteral("20"))} + rewrittenRange(v) +
                       Values{value("@ITEMCLASSIFICATIONID", v.ItemClassificationID)};
            })
         << row(80, "Emergency Cart Income Report", "EcartIncomeReport.rpt", [](const frmView& v) {
                return Values{value("@LOCATIONID", gECartLocationID)} + rewrittenRange(v) + HospitalPair() +
                       Values{value("@PATIENTYPE", v.PatientType)};
            })
         << row(81, "Critical Stocks Report", "PharmaCriticalStocks.rpt", [](const frmView&) { return Values(); })
         << row(82, "Expiring Drugs Report", "PharmaExpiringDrugs.rpt",
                [](const frmView&) { return Values{value("@ALERT", QVariant::fromValue<qint16>(0))}; })
         << row(83, "Fast Moving Drugs Summary", "fastmovingdrugs.rpt", [](const frmView& v) {
                return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE") + Values{value("@STRLOCATIONID", v.LocationID)};
            })
         << row(84, "Fast Moving Drugs by Classification", "FastMovingDrugsByClassification.rpt",
                [](const frmView& v) { return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE"); })
         << row(85, "Not Fast Moving Drugs Summary", "NotFastMovingDrugs.rpt", [](const frmView& v) {
                return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE") + Values{value("@STRLOCATIONID", v.LocationID)};
            })
         << row(86, "Not Fast Moving Drugs by Classification", "NotFastMovingDrugsByClassification.rpt",
                [](const frmView& v) { return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE"); });
    ReportCatalogueRow dangerousDrugs = row(87, "", "PDEAReport.rpt", [](const frmView& v) {
        return Values{value("@ITEMID", v.itemid)} + rangeAsSet(v);
    });
    dangerousDrugs.modeless = true;
    rows << dangerousDrugs
         << row(88, "", "DrugSpeed.rpt",
                [](const frmView& v) { return Values{value("@ISFAST", true)} + rangeAsSet(v); })
         << row(89, "", "DrugSpeed.rpt",
                [](const frmView& v) { return Values{value("@ISFAST", false)} + rangeAsSet(v); })
         << row(90, "", "DrugsAndMedsExpiryReport.rpt", [](const frmView& v) { return rangeAsSet(v); })
         << row(91, "Admission List Report", "ConsumptionofMeds.rpt", [](const frmView& v) {
                return Values{value("@CLASSIFICATIONID", v.ItemClassificationID)} + rewrittenRange(v);
            })
         << row(92, "Tabulated Detailed Income Report Detailed", "TabulatedIncomeReportDetailed.rpt",
                [](const frmView& v) { return startRewritten(v) + HospitalPair(); })
         << row(93, "Tabulated Summarized Income Report Summary", "TabulatedIncomeReportSummarized.rpt",
                [](const frmView& v) { return startRewritten(v) + HospitalPair(); })
         << row(95, "List of Corrected Items", "ListOfCorrectedItems.rpt", [](const frmView& v) {
                return Values{value("@REVENUEID", QStringLiteral("PC")), value("@ITEMID", v.itemid)} + rangeAsSet(v);
            });
}

} // namespace

QVector<ReportCatalogueRow> CatalogueCodes34To95()
{
    QVector<ReportCatalogueRow> rows;
    incomeRows(rows);
    communicationRows(rows);
    siteReportRows(rows);
    slipRows(rows);
    stockRows(rows);
    return rows;
}

} // namespace reports
