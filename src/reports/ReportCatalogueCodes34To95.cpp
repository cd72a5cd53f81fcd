// The catalogue rows of report codes 34 to 95 (there is no 49): the per-shift,
// monthly and cash income reports, the prescription census, the ward credit
// memos, the PHIC list, the card, account, senior-citizen and antibiotic
// reports, the reports of one site's menus, the package and slip previews,
// the consumption and e-cart reports, the stock alerts, the fast- and
// slow-moving, dangerous-drug and expiry reports, the tabulated income, the
// cash posted list and the corrected items.
#include "reports/ReportCatalogueRows.h"

#include "core/ChargedAmounts.h"
#include "core/Globals.h"
#include "reports/frmView.h"

namespace reports {

namespace {

using Values = CatalogueValues;

// The daily per-shift reports: the day, the current location and the shift.
std::function<Values(const frmView&)> dailyPerShift(const char* dayName)
{
    return [dayName](const frmView& v) {
        return Values{named(dayName, DayText(v.ReportDate)), named("@LOCATIONID", gLocationID),
                      named("@STRSHIFT", v.Shift)} +
               HospitalPair();
    };
}

// The monthly reports: the start rewritten, the end as the requester wrote it
// (with the end of the day behind it), the main pharmacy; the shift last.
std::function<Values(const frmView&)> monthly(const char* startName, bool perShift)
{
    return [startName, perShift](const frmView& v) {
        Values out{named(startName, RewrittenDay(v.StartDate)), named("@STRENDDATE", v.EndDate),
                   named("@LOCATIONID", QStringLiteral("20"))};
        out += HospitalPair();
        if (perShift)
            out << named("@STRSHIFT", v.Shift);
        return out;
    };
}

// The tabulated reports rewrite the start and pass the end as set.
Values startRewritten(const frmView& v)
{
    return {named("@STARTDATE", RewrittenDay(v.StartDate)), named("@ENDDATE", v.EndDate)};
}

// A tabulated report: its assessment lines, and the figures that carry
// them, are what the customers were charged, as the income summary counts
// them.
ReportCatalogueRow tabulated(int code, const char* caption, const char* file, const QStringList& carriers)
{
    ReportCatalogueRow r = row(code, caption, file, [](const frmView& v) { return startRewritten(v) + HospitalPair(); });
    r.rowRule = core::chargeReportRowMoving(carriers);
    return r;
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
                return rangeRewritten(v) + Values{named("@STRSHIFT", v.Shift)} + HospitalPair();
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
        return Values{named("@STARTDATE", RewrittenDay(v.StartDate)), named("@ENDDATE", v.EndDate)} + HospitalPair() +
               Values{named("PREPAREDBY", gEmployeeName)};
    });
    rows << row(48, "Pharmacy Cash Sales Income Report (Summary)", "CashDailySalesSummary.rpt",
                [](const frmView& v) { return rangeRewritten(v) + HospitalPair(); })
         << row(50, "Pharmacy Cash Sales Income Report", "CashdailySales_Normal.rpt",
                [](const frmView& v) { return rangeRewritten(v, "@STARTDATE", "@REPORTENDDATE") + HospitalPair(); })
         << row(51, "Pharmacy Cash Sales Income Report (Summary)", "CashDailySalesSummary_Normal.rpt",
                [](const frmView& v) { return rangeRewritten(v, "@STARTDATE", "@REPORTENDDATE") + HospitalPair(); })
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
        return Values{named("@TYPE", QVariant::fromValue<qint16>(qint16(v.CreditMemoListType.trimmed().toInt()))),
                      named("@SEARCH", QString()), named("@STARTDATE", day), named("@ENDDATE", day)} +
               HospitalPair() + Values{named("TITLE", v.CreditMemoListTitle)};
    });
    rows << row(57, "Communication", "CreditMemo.rpt", [](const frmView& v) {
        return Values{named("@CREDITMEMO", v.CreditMemo.trimmed()), named("@IDNUM", v.AdmNum.trimmed())} +
               HospitalPair();
    });
    ReportCatalogueRow phic = row(58, "PHIC List of Available Medicines", "PharmaPHICReport.rpt",
                                  [](const frmView&) { return HospitalPair(); });
    phic.modeless = true;
    rows << phic;
    // "User" names the user logged in now, also after a log-in on the lock screen.
    ReportCatalogueRow cards = row(59, "Card Transactions", "CardDiscountReport.rpt", [](const frmView& v) {
        return rangeRewritten(v) + Values{named("@CARDNUM", v.CardNum), named("@CARDTYPEID", v.CardTypeID)} +
               HospitalPair() + Values{named("USER", gEmployeeName)};
    });
    // Each purchase line's amount is what its customer paid for it.
    cards.rowRule = core::chargeReportRow;
    rows << cards;
    rows << row(60, "Statement Of Account Listing", "StatementAccountListing.rpt", [](const frmView& v) {
        return Values{named("@STARTDATE", DayText(v.ReportDate)), named("@ENDDATE", DayText(v.ReportDate))};
    });
    ReportCatalogueRow seniors = row(62, "Senior Citizen Logbook (Cash Transactions)", "Pharma_SCReport.rpt",
                                     [](const frmView& v) { return rangeRewritten(v) + HospitalPair(); });
    // A line's gross and net are what its customer was charged before and after the discount.
    seniors.rowRule = core::chargeReportRowMoving({QStringLiteral("Gross")});
    rows << seniors
         << row(63, "Antibiotic Monitoring Report", "AntibioticMonitoringReport.rpt",
                [](const frmView& v) { return rangeRewritten(v) + HospitalPair(); });
}

void siteReportRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(65, "Summary of IPD/OPD/Sales", "SummarySalesLog.rpt",
                [](const frmView& v) { return rangeRewritten(v) + HospitalPair(); })
         << row(66, "CMB/Pharmacy Issuance", "ReportConsumptionIssuance_Pharma.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(67, "CMB/Pharmacy Total Daily Output", "ReportPharmacyTotalDailyOutput_Pharma.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(68, "Pharmacy Income Report", "PharmaIncomeReport_VELSKA.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) +
                       Values{named("@INOROUT", QVariant::fromValue<qint16>(v.IN_OR_OUT))};
            })
         << row(69, "Summary of Returned Medicines", "ListOfMonthlyReturnedItems.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) + Values{named("@LOCATIONID", QStringLiteral("20"))};
            })
         << row(70, "First Dose Issuances Report", "FirstDoseIssuancesReport.rpt",
                [](const frmView& v) { return HospitalPair() + rangeAsSet(v); })
         << row(71, "Package Request", "ReportPackageRequest.rpt", [](const frmView& v) {
                return HospitalPair() + Values{named("@REVENUEID", QStringLiteral("PH"))} + rangeAsSet(v);
            })
         << row(72, "Package Request", "PackageRequestChargeslip.rpt", [](const frmView& v) {
                return HospitalPair() +
                       Values{named("@CHARGESLIP", v.Chargeslip), named("@REVENUEID", QStringLiteral("PH"))};
            })
         << row(73, "Daily Credit Sales Report", "DailyCreditSalesReport.rpt", [](const frmView& v) {
                return HospitalPair() + rangeAsSet(v) + Values{named("@SHIFT", v.Shift)};
            });
}

// The previews and the reprint of slips, and the prescription.
void slipRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(74, "Assessment Slip", "AssessSlip_Preview.rpt", [](const frmView& v) {
        return Values{named("NAME", v.PatientName), named("ADMNUM", v.AdmNum), named("HOSPNUM", v.HospNum),
                      named("ROOM", QString()), named("ENCODER", gEmployeeName), named("ISSUEDBY", QString()),
                      named("TRANSTYPE", QString()), named("INPUTUSERID", gEmployeeCode),
                      named("REFNUM", v.vlRefnum)} +
               HospitalPair() + Values{named("DOCTOR", v.Doctor), named("DISCOUNTNAME", v.DiscNameAssess)} +
               // What the customer is charged for the previewed rows, read back from them.
               Values{named("TOTALDUE",
                            core::totalCharged(core::assessmentSlipLines(gEmployeeCode, v.vlRefnum, true)).toDouble())};
    });
    // The posting form's preview rows are kept under its user, as its slip's.
    rows << row(75, "Chargeslip Slip", "ChargeSlip_Preview.rpt", [](const frmView& v) {
        return Values{named("NAME", v.PatientName), named("ADMNUM", v.AdmNum), named("HOSPNUM", v.HospNum),
                      named("ROOM", v.Room), named("STATION", v.Station), named("DOCTOR", v.Doctor),
                      named("AGE", v.Age), named("SEX", v.Sex), named("COMPANY", v.Company),
                      named("PACKAGE", v.Package), named("INPUTUSERID", gEmployeeCode), named("REFNUM", v.vlRefnum)} +
               HospitalPair();
    });
    rows << row(76, "Assessment Slip", "AssessSlip_Reprint.rpt", [](const frmView& v) {
        return Values{named("NAME", v.PatientName), named("ADMNUM", v.AdmNum), named("HOSPNUM", v.HospNum),
                      named("DOCTOR", v.Doctor), named("REFNUM", v.vlRefnum)} +
               HospitalPair() +
               // What the customer is charged for the lines the reprint reads.
               Values{named("TOTALDUE", core::totalCharged(core::assessmentLines(v.vlRefnum)).toDouble())};
    });
    ReportCatalogueRow prescription = row(79, "Prescription", "DocPrescription.rpt", [](const frmView& v) {
        return Values{named("ITEMNAME", v.PrescriptionItemName), named("ITEMDESC", v.PrescriptionItemDesc),
                      named("DOSAGE", v.PrescriptionDosage), named("QUANTITY", v.PrescriptionQuantity),
                      named("PATIENTNAME", v.PrescriptionPatientName), named("DOCTOR", v.PrescriptionDoctor),
                      named("ISDOCTOR", v.isDoctor), named("PTR", v.PrescriptionPTR), named("PRC", v.PrescriptionPRC),
                      named("TIN", v.PrescriptionTIN), named("S2", v.PrescriptionSTwo)};
    });
    prescription.siteFolder = true;
    rows << prescription;
    ReportCatalogueRow cashList = row(94, "List of Posted Medicines (In-Patient)", "PostedByIndividual_CASH.rpt",
                                      [](const frmView& v) {
        // The cash list lists a patient's purchases by id and name: the print too.
        return Values{named("@IDNUM", v.AdmNum), named("@NAME", v.PatientName), named("TOTALPOSTED", v.TotalPosted),
                      named("TOTALRETURNED", v.TotalReturned), named("TOTALDISCOUNT", v.TotalDiscount),
                      named("TOTALADJUSTED", v.TotalAdjusted)} +
               HospitalPair();
    });
    // Each purchase line prints what the customer paid for it, as the list shows it.
    cashList.rowRule = core::chargeReportRow;
    rows << cashList;
}

void stockRows(QVector<ReportCatalogueRow>& rows)
{
    rows << row(77, "Admission List Report", "AdmissionListDateRange.rpt",
                [](const frmView& v) { return rangeRewritten(v) + HospitalPair(); })
         << row(78, "Admission List Report", "ConsumptionReport.rpt", [](const frmView& v) {
                return Values{named("@LOCATIONID", QStringLiteral("20"))} + rangeRewritten(v) +
                       Values{named("@ITEMCLASSIFICATIONID", v.ItemClassificationID)};
            })
         << row(80, "Emergency Cart Income Report", "EcartIncomeReport.rpt", [](const frmView& v) {
                return Values{named("@LOCATIONID", gECartLocationID)} + rangeRewritten(v) + HospitalPair() +
                       Values{named("@PATIENTYPE", v.PatientType)};
            })
         << row(81, "Critical Stocks Report", "PharmaCriticalStocks.rpt", [](const frmView&) { return Values(); })
         << row(82, "Expiring Drugs Report", "PharmaExpiringDrugs.rpt",
                [](const frmView&) { return Values{named("@ALERT", QVariant::fromValue<qint16>(0))}; })
         << row(83, "Fast Moving Drugs Summary", "fastmovingdrugs.rpt", [](const frmView& v) {
                return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE") + Values{named("@STRLOCATIONID", v.LocationID)};
            })
         << row(84, "Fast Moving Drugs by Classification", "FastMovingDrugsByClassification.rpt",
                [](const frmView& v) { return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE"); })
         << row(85, "Not Fast Moving Drugs Summary", "NotFastMovingDrugs.rpt", [](const frmView& v) {
                return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE") + Values{named("@STRLOCATIONID", v.LocationID)};
            })
         << row(86, "Not Fast Moving Drugs by Classification", "NotFastMovingDrugsByClassification.rpt",
                [](const frmView& v) { return rangeAsSet(v, "@STRSTARTDATE", "@STRENDDATE"); });
    ReportCatalogueRow dangerousDrugs = row(87, "", "PDEAReport.rpt", [](const frmView& v) {
        return Values{named("@ITEMID", v.itemid)} + rangeAsSet(v);
    });
    dangerousDrugs.modeless = true;
    rows << dangerousDrugs
         << row(88, "", "DrugSpeed.rpt",
                [](const frmView& v) { return Values{named("@ISFAST", true)} + rangeAsSet(v); })
         << row(89, "", "DrugSpeed.rpt",
                [](const frmView& v) { return Values{named("@ISFAST", false)} + rangeAsSet(v); })
         << row(90, "", "DrugsAndMedsExpiryReport.rpt", [](const frmView& v) { return rangeAsSet(v); })
         << row(91, "Admission List Report", "ConsumptionofMeds.rpt", [](const frmView& v) {
                return Values{named("@CLASSIFICATIONID", v.ItemClassificationID)} + rangeRewritten(v);
            })
         << tabulated(92, "Tabulated Income Report (Detailed)", "TabulatedIncomeReportDetailed.rpt",
                      {QStringLiteral("Shift1"), QStringLiteral("Shift2"), QStringLiteral("Shift3"),
                       QStringLiteral("OtherShift"), QStringLiteral("Total")})
         << tabulated(93, "Tabulated Income Report (Summary)", "TabulatedIncomeReportSummarized.rpt",
                      {QStringLiteral("Assessments"), QStringLiteral("Total")})
         << row(95, "List of Corrected Items", "ListOfCorrectedItems.rpt", [](const frmView& v) {
                return Values{named("@REVENUEID", QStringLiteral("PC")), named("@ITEMID", v.itemid)} + rangeAsSet(v);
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
