// Report codes 34 to 95 requested through the viewer as their requesters
// request them, on the demo hospital: each row's template is found, every
// parameter of the template gets a value of its declared type from the row,
// the query runs, the window shows the row's caption, and the reports the
// demo covers print their rows, every text whole.
#include "ReportsFixture.h"
#include "support/PaperReadback.h"
#include "support/ReportFit.h"

#include <QFileInfo>
#include <functional>

using report::NamedValue;

namespace {

class CatalogueTemplates : public ReportsFixture {};

// Every catalogue code's paper this program sweeps (codes 1 to 33 and these)
// is read by poppler, MuPDF and Ghostscript and its export by LibreOffice
// when it ends.
::testing::Environment* const kSweptPapersRead = ::testing::AddGlobalTestEnvironment(new testsupport::ReadSweptPapers);

const QString kToday = QStringLiteral("07/03/2024");
const QString kWeekAgo = QStringLiteral("06/26/2024");
const QString kEndOfToday = QStringLiteral("07/03/2024 23:59:59.99");

struct TemplateCase {
    int code;
    std::function<void(reports::frmView&)> requester; // writes what the requester writes
    const char* caption;
    const char* shows; // a text the report must show; nullptr: the demo has no row for it yet
};

void range(reports::frmView& v, const QString& start, const QString& end)
{
    v.StartDate = start;
    v.EndDate = end;
}

void day(reports::frmView& v, const char* text, const char* shift)
{
    v.ReportDate = QDateTime(QDate::fromString(QString::fromLatin1(text), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
    v.Shift = QString::fromLatin1(shift);
}

std::function<void(reports::frmView&)> week(const QString& end = kToday)
{
    return [end](reports::frmView& v) { range(v, kWeekAgo, end); };
}

std::function<void(reports::frmView&)> monthlyShift(const char* shift)
{
    return [shift](reports::frmView& v) {
        range(v, kWeekAgo, kEndOfToday);
        v.Shift = QString::fromLatin1(shift);
    };
}

// The rows the demo covers come from its own postings: the first days'
// charges, the emergency cart, the returns and corrections, the card and
// senior purchases, the ward credit memos and the packages. The counter
// activity of the week (out-patient and cash sales) fills the others.
QVector<TemplateCase> cases()
{
    return {
        {34, [](auto& v) { day(v, "07/01/2024", "1"); }, "Daily Income Report Per Shift", "Paracetamol 500 mg tablet"},
        {35, [](auto& v) { day(v, "07/02/2024", "2"); }, "Daily Income Report Per Shift (Summarized)", "Cefuroxime"},
        {36, [](auto& v) { day(v, "07/02/2024", ""); }, "Daily Income Report Per Shift (OPD)", nullptr},
        {37, [](auto& v) { day(v, "07/02/2024", ""); }, "Out Patient Daily Income Report Per Shift (Summarized)", nullptr},
        {38, monthlyShift(""), "Pharmacy Cash Sales Income Report Per Shift", nullptr},
        {39, monthlyShift(""), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {40, monthlyShift("1"), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {41, monthlyShift(""), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {42, monthlyShift("1"), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {43, monthlyShift(""), "Monthly Income Report Summary (In-Patient)", "GARCIA, PEDRO"},
        {44, monthlyShift("2"), "Monthly Income Report Summary (In-Patient)", "CEF750"},
        {45, monthlyShift(""), "Monthly Income Report Summary (In-Patient)", "Omeprazole"},
        {46, monthlyShift(""), "Monthly Income Report Summary (In-Patient)", "Omeprazole"},
        {47, week(kEndOfToday), "Daily Prescription Census", "Prepared by: DELA CRUZ, MARIA"},
        {48, week(), "Pharmacy Cash Sales Income Report (Summary)", nullptr},
        {50, week(), "Pharmacy Cash Sales Income Report", nullptr},
        {51, week(), "Pharmacy Cash Sales Income Report (Summary)", nullptr},
        {52, week(), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {53, week(), "Monthly Income Report Summary (Out-Patient)", nullptr},
        {54, week(), "Monthly Income Report Detailed (In-Patient)", "GARCIA, PEDRO"},
        {55, week(), "Monthly Income Report Summary (In-Patient)", "07/02/2024"},
        {56,
         [](auto& v) {
             day(v, "07/03/2024", "");
             v.CreditMemoListType = QStringLiteral("2");
             v.CreditMemoListTitle = QStringLiteral("List of Returned Credit Memo by Station");
         },
         "Communication", "WCM-0002"},
        {57,
         [](auto& v) {
             v.CreditMemo = QStringLiteral("  WCM-0001 ");
             v.AdmNum = QStringLiteral("24000101");
         },
         "Communication", "CRUZ, JUAN"},
        {58, {}, "PHIC List of Available Medicines", "PHIC LIST OF AVAILABLE MEDICINES"},
        {59,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.CardNum = QStringLiteral("SK-0002");
             v.CardTypeID = QString();
         },
         "Card Transactions", "LOPEZ, DIANA"},
        {60, [](auto& v) { day(v, "07/01/2024", ""); }, "Statement Of Account Listing", "Maharlika Health Insurance"},
        {62, week(), "Senior Citizen Logbook (Cash Transactions)", "OSCA-11872"},
        {63, week(), "Antibiotic Monitoring Report", "Restricted antibiotics"},
        {64, [](auto& v) { day(v, "07/02/2024", "3"); }, "Daily Income Report Per Shift", nullptr},
        {65, week(), "Summary of IPD/OPD/Sales", "07/02/2024"},
        {66, week(kEndOfToday), "CMB/Pharmacy Issuance", "Dangerous Drugs"},
        {67, week(kEndOfToday), "CMB/Pharmacy Total Daily Output", "07/02/2024"},
        {68,
         [](auto& v) {
             range(v, kWeekAgo, kEndOfToday);
             v.IN_OR_OUT = 0;
         },
         "Pharmacy Income Report", "TAN, MARK"},
        {69, week(kEndOfToday), "Summary of Returned Medicines", "CM0000002"},
        {70, week(kEndOfToday), "First Dose Issuances Report", "Morphine Sulfate"},
        {71, week(kEndOfToday), "Package Request", "PKG-000102"},
        {72, [](auto& v) { v.Chargeslip = QStringLiteral("PKG-000101"); }, "Package Request", "Total Amount: 272.00"},
        {73,
         [](auto& v) {
             range(v, kWeekAgo, kEndOfToday);
             v.Shift = QStringLiteral("3");
         },
         "Daily Credit Sales Report", "1002A"},
        {74,
         [](auto& v) {
             v.PatientName = QStringLiteral("MENDOZA, CARMEN");
             v.AdmNum = QStringLiteral("CASH");
             v.HospNum = QString();
             v.Room = QStringLiteral("301"); // the assessment slip shows no room
             v.vlRefnum = QStringLiteral("PH00000009");
             v.Doctor = QStringLiteral("REYES, JOSE");
             v.DiscNameAssess = QStringLiteral("CF-SENIOR CITIZENS DISCOUNT");
         },
         "Assessment Slip", "LOSARTAN 50MG TAB"},
        {75,
         [](auto& v) {
             v.PatientName = QStringLiteral("CRUZ, JUAN");
             v.AdmNum = QStringLiteral("24000101");
             v.HospNum = QStringLiteral("H0001001");
             v.Room = QStringLiteral("201");
             v.Station = QStringLiteral("Second Floor Ward");
             v.Company = QStringLiteral("1001 - Maharlika Health Insurance");
             v.vlRefnum = QStringLiteral("0000009");
         },
         "Chargeslip Slip", "PARACETAMOL 500MG TAB"},
        {76, [](auto& v) { v.vlRefnum = QStringLiteral("PH00000001"); }, "Assessment Slip", "Losartan 50 mg tablet"},
        {77, week(), "Admission List Report", "GARCIA, PEDRO"},
        {78,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.ItemClassificationID = QStringLiteral("%");
         },
         "Admission List Report", "Omeprazole 20 mg capsule"},
        {79,
         [](auto& v) {
             v.PrescriptionPatientName = QStringLiteral("CRUZ, JUAN");
             v.PrescriptionItemName = QStringLiteral("Paracetamol");
             v.PrescriptionDoctor = QStringLiteral("SANTOS, MARIA");
         },
         "Prescription", "SANTOS, MARIA, M.D."},
        {80,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.PatientType = QStringLiteral("ALL");
         },
         "Emergency Cart Income Report", "Total e-cart income: 243.00"},
        {81, {}, "Critical Stocks Report", "TRA50"},
        {82, {}, "Expiring Drugs Report", "Cefuroxime"},
        {83,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.LocationID = QStringLiteral("20");
         },
         "Fast Moving Drugs Summary", "Paracetamol"},
        {84, week(), "Fast Moving Drugs by Classification", "Antibiotics"},
        {85,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.LocationID = QStringLiteral("20");
         },
         "Not Fast Moving Drugs Summary", "Examination Gloves"},
        {86, week(), "Not Fast Moving Drugs by Classification", "Examination Gloves"},
        {87,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.itemid = QStringLiteral("MOR10");
             v.ItemName = QStringLiteral("Morphine Sulfate 10 mg/mL ampule");
         },
         "Dangerous Drug Report", "Returned: 1"},
        {88, week(), "Fast and Slow Moving Drugs", "FAST MOVING DRUGS"},
        {89, week(), "Fast and Slow Moving Drugs", "SLOW MOVING DRUGS"},
        {90, [](auto& v) { range(v, kToday, QStringLiteral("09/30/2024")); }, "Drugs and Medicines Expiry Report",
         "Emergency Cart"},
        {91,
         [](auto& v) {
             range(v, kWeekAgo, kToday);
             v.ItemClassificationID = QStringLiteral("DD");
         },
         "Admission List Report", "Morphine Sulfate"},
        {92, week(kEndOfToday), "Tabulated Income Report (Detailed)", "In-patient"},
        {93, week(kEndOfToday), "Tabulated Income Report (Summary)", "07/01/2024"},
        {94,
         [](auto& v) {
             v.AdmNum = QStringLiteral("1001A");
             v.PatientName = QStringLiteral("REYES, LINDA");
             v.TotalPosted = vb::Money::fromCents(31500);
             v.TotalReturned = v.TotalDiscount = v.TotalAdjusted = vb::Money();
         },
         "List of Posted Medicines (In-Patient)", "OR-0004512"},
        {95,
         [](auto& v) {
             range(v, kWeekAgo + QStringLiteral(" 00:00:00"), kToday + QStringLiteral(" 23:59:59"));
             v.itemid = QString();
         },
         "List of Corrected Items", "charged twice"},
    };
}

} // namespace

TEST_F(CatalogueTemplates, EveryCodeOpensItsTemplateWithTypedValuesAndPrintsItsReport)
{
    // The assessment form's and the posting form's previews print from the
    // preview table, filled just before they request the viewer.
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrintDump (UserID, RefNum, Description, Quantity, Amount, "
                                 "IdNum, ItemID, UnitPrice, Discount) VALUES ('PH001', 'PH00000009', 'LOSARTAN 50MG TAB', 30, 450, "
                                 "'CASH', 'LOS50', 15, 0), ('PH001', '0000009', 'PARACETAMOL 500MG TAB', 6, 21, '24000101', "
                                 "'PAR500', 3.5, 0)"));
    int covered = 0;
    for (const TemplateCase& c : cases()) {
        SCOPED_TRACE(c.code);
        if (c.requester) c.requester(view());
        const auto row = reports::ReportCatalogueRowFor(c.code);
        ASSERT_TRUE(row);
        // The prescription's remarks are the prescription printout's own.
        expectEveryParameterMatched(*row, view(), c.code == 79 ? QStringList{"Remarks"} : QStringList());
        if (HasFatalFailure())
            return;

        const Shown shown = request(c.code);
        ASSERT_TRUE(shown.requested) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_EQ(shown.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(shown.printed, QFileInfo(report::findTemplate(gReportPath, row->file)).completeBaseName());
        // Every text of its first pages whole and clear of its neighbours.
        if (!printer.jobs.isEmpty()) {
            const QStringList unreadable = testsupport::unreadableTexts(printer.jobs.last().document);
            EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QStringLiteral("; ")).toStdString();
            // Its export writes each total line as the paper prints it; its
            // PDF file is read with every code's when the program ends (every
            // word where the printer's path puts it, every character read
            // back by poppler, MuPDF and Ghostscript).
            const QStringList apart = testsupport::sweptPapers().add(printer.jobs.last().document);
            EXPECT_TRUE(apart.isEmpty()) << apart.join(u'\n').toStdString();
        }
        if (c.shows) {
            ++covered;
            EXPECT_TRUE(shown.page.contains(QString::fromUtf8(c.shows))) << shown.page.toStdString();
        }
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString(); // no export offer here
    EXPECT_EQ(printer.jobs.size(), cases().size());
    EXPECT_GE(covered, 45);
}

// The cash assessments stand under no shift of the pharmacy's: on every day
// of the week their row of the tabulated income leaves the shift cells
// empty, the day an advice was refunded on them (07/01) as much as any
// other, and the day's total of each shift is that of the shifts' rows.
TEST_F(CatalogueTemplates, TheCashAssessmentsPrintNoShiftCellOnAnyDay)
{
    range(view(), kWeekAgo, kEndOfToday);
    ASSERT_TRUE(request(92).requested) << boxes_.prompts().join(" | ").toStdString();
    const report::Document& d = printer.jobs.last().document;
    QStringList days;
    QString day;
    for (const report::ReportRow& row : d.rows()) {
        if (row.kind == report::ReportRow::GroupHeading)
            day = row.cells.join(QLatin1Char(' '));
        if (row.kind != report::ReportRow::Detail || !row.cells.value(0).contains(QLatin1String("Cash assessments")))
            continue;
        days << day;
        EXPECT_EQ(QStringList(row.cells.mid(1, 3)).join(QLatin1Char('|')).toStdString(), "||")
            << day.toStdString() << ": " << row.cells.join(QStringLiteral(" | ")).toStdString();
        EXPECT_FALSE(row.cells.value(4).isEmpty()) << day.toStdString();
    }
    EXPECT_TRUE(days.contains(QStringLiteral("07/01/2024"))) << days.join(u' ').toStdString();
    EXPECT_GE(days.size(), 4);
}

// The income statement of two sites reads the work table the income summary
// rebuilds; its row passes the dates as the dialog wrote them.
TEST_F(CatalogueTemplates, TheIncomeStatementOfTwoSitesTakesTheDatesAsSet)
{
    range(view(), QStringLiteral("07/01/2024"), QStringLiteral("07/31/2024"));
    const auto row = reports::ReportCatalogueRowFor(61);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->caption, "Income Summary Report");
    EXPECT_EQ(row->file, "IncomeStmt.rpt");
    const QVector<NamedValue> values = row->values(view());
    ASSERT_GE(values.size(), 4);
    EXPECT_EQ(values[0].name, "STARTDATE");
    EXPECT_EQ(values[0].value.toString(), "07/01/2024");
    EXPECT_EQ(values[1].value.toString(), "07/31/2024");
}

// What the rows take from the viewer's properties and the log-in, in the
// forms the templates read.
TEST_F(CatalogueTemplates, RowsWriteDatesShiftsAndTypesAsTheirReportsRead)
{
    auto valueOf = [&](int code, const char* name) {
        for (const NamedValue& v : reports::ReportCatalogueRowFor(code)->values(view()))
            if (v.name == QLatin1String(name)) return v.value;
        return QVariant();
    };
    // The monthly reports rewrite the start and keep the end of the day; the
    // per-day choices rewrite both.
    range(view(), QStringLiteral("3/1/2024 13:45:00"), QStringLiteral("03/31/2024 23:59:59.99"));
    EXPECT_EQ(valueOf(43, "@STRSTARTDATE").toString(), "03/01/2024");
    EXPECT_EQ(valueOf(43, "@STRENDDATE").toString(), "03/31/2024 23:59:59.99");
    EXPECT_EQ(valueOf(62, "@ENDDATE").toString(), "03/31/2024");
    EXPECT_EQ(valueOf(92, "@STARTDATE").toString(), "03/01/2024");
    EXPECT_EQ(valueOf(92, "@ENDDATE").toString(), "03/31/2024 23:59:59.99");
    // The daily per-shift reports take the current location; the monthly ones the main pharmacy.
    gLocationID = QStringLiteral("186");
    view().Shift = QStringLiteral("2");
    EXPECT_EQ(valueOf(34, "@LOCATIONID").toString(), "186");
    EXPECT_EQ(valueOf(64, "@STRSHIFT").toString(), "2");
    EXPECT_EQ(valueOf(44, "@LOCATIONID").toString(), "20");
    // A report date never set writes as the date zero.
    EXPECT_EQ(valueOf(60, "@STARTDATE").toString(), "12/30/1899");
    // The list's type as a 16-bit integer; the senior-citizen slip preview
    // shows no room whatever the property holds.
    view().CreditMemoListType = QStringLiteral("2");
    EXPECT_EQ(valueOf(56, "@TYPE"), QVariant::fromValue<qint16>(2));
    view().Room = QStringLiteral("301");
    EXPECT_EQ(valueOf(74, "ROOM").toString(), "");
    EXPECT_EQ(valueOf(88, "@ISFAST"), QVariant(true));
    EXPECT_EQ(valueOf(89, "@ISFAST"), QVariant(false));
    // "Prepared by" and "User" name whoever is logged in now.
    gEmployeeName = QStringLiteral("BAUTISTA, RAMON");
    EXPECT_EQ(valueOf(47, "PREPAREDBY").toString(), "BAUTISTA, RAMON");
    EXPECT_EQ(valueOf(59, "USER").toString(), "BAUTISTA, RAMON");
    // The e-cart report follows the emergency-cart location of start-up, empty when its switch was off.
    gECartLocationID.clear();
    EXPECT_EQ(valueOf(80, "@LOCATIONID").toString(), "");
    EXPECT_FALSE(reports::ReportCatalogueRowFor(49));
}

TEST_F(CatalogueTemplates, ExportOfferedAtTheSitesOfEachCode)
{
    const struct {
        int code;
        QStringList sites;
    } cases[] = {{34, {"ZQ"}}, {42, {"ZQ"}}, {43, {"ZQ", "KRB"}}, {46, {"ZQ", "KRB"}}, {47, {"ZQ"}},
                 {78, {"ZQ"}}, {79, {}}, {87, {}}, {93, {}}, {94, {"ZQ"}}, {95, {"ZQ"}}};
    for (const auto& c : cases)
        EXPECT_EQ(reports::ExportOfferSites(c.code), c.sites) << c.code;
}
