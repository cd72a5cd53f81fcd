// The demo hospital's last week at the pharmacy. Every row is written the
// way the program's own postings write it (the drug component's stock-card
// line, the cash-sale writer, the assessment save), prices come from the
// item master, and the counters move past the numbers used here, so the
// program carries on from where the week ends.
#include "hospital/db/DemoActivity.h"

#include "hospital/db/DemoDocuments.h"
#include "platform/vb/Money.h"
#include "platform/vb/NumberFormat.h"

#include <QTime>
#include <algorithm>

// Demo rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hospital {

namespace {

// One line of a slip, return, sale or assessment. The item is looked up by ItemID in
// Inventory.tbInvMaster for prices and classification. The dosage stays empty wherever a table
// leaves it out, as every return, cash sale and assessment does.
struct Line {
    const char* item;
    double quantity;
    const char* dosage = "";
};

// One charge slip: ward (or out-patient) request lines, or a unit dose.
struct ChargeSlip {
    // at() adds this to today_, so -6 is six days before the date of the now passed to
    // loadDemoActivity.
    int day; // 0 = the demo's today, -1 = yesterday, ...
    const char* time;
    const char* user;
    const char* patient;
    std::initializer_list<Line> lines;
    // chargeSlip picks the satellite host only for "186" and the main host for any other location.
    // The location is also the request's target location.
    const char* location = "20";
    // A unit-dose slip writes no ward request: its lines get an empty request reference, and the
    // flag is passed on to writeChargeLine.
    bool unitDose = false;
    const char* remarks = "";
};

// A credit memo (kind 2) or an adjustment slip (kind 3) against the lines
// of one charge slip of the table above (by its index).
struct Return {
    // Same day offset as ChargeSlip::day, resolved through at().
    int day;
    const char* time;
    const char* user;
    // 2 takes the CreditMemo counter; any other value takes the AdjustmentSlip counter.
    int kind;
    // Index into slips_, which load() fills from kSlips in table order before any return runs. It
    // must be below the number of kSlips entries.
    int slipIndex;
    std::initializer_list<Line> lines;
    const char* remarks;
};

// A counter sale written directly to the stock card, with its drug and non-drug lines split onto
// separate slips.
struct CashSale {
    int day;
    const char* time;
    const char* user;
    const char* customer; // "CASH" for a walk-in
    // Any value above zero marks the sale discounted. Each line's amount is then this percent off
    // its priced amount.
    double discountPercent;
    std::initializer_list<Line> lines;
};

// A cashier assessment. senior applies kSeniorPercent and kSeniorLabel; revoked stores
// RecordStatus 'R'.
struct Assessment {
    int day;
    const char* time;
    const char* user;
    const char* customer;
    bool senior;
    const char* orNumber; // paid at the cashier; nullptr = not paid
    // Read only when orNumber is set; it is added to the posting time to give ORDate.
    int paidAfterMinutes;
    bool revoked;
    std::initializer_list<Line> lines;
};

// User ID on every ward request that processedRequest creates.
const char* const kNurse = "NS001";
// Host stored on every line except charge lines of location "186".
const char* const kMainHost = "PHARMA-01";
const char* const kSatelliteHost = "PHARMA-02";
// Stored as DiscountName on the assessment lines of senior customers.
const char* const kSeniorLabel = "CF-SENIOR CITIZENS DISCOUNT";
// Used both as a cash sale's discountPercent and as a senior assessment's Rate.
constexpr double kSeniorPercent = 20;

// Slip numbers below are indexes into this table (returns name their slip).
const ChargeSlip kSlips[] = {
    /* 0 */ {-6, "08:20", "PH001", "24000104", {{"PAR500", 6, "TID"}, {"LOS50", 3, "OD"}}},
    /* 1 */ {-6, "09:40", "PH001", "996A", {{"LOS50", 30, "OD"}, {"MET500", 60, "BID"}}},
    /* 2 */ {-6, "16:40", "PH003", "24000096", {{"CEF750", 2, "TID"}, {"PNSS1L", 1, ""}}},
    /* 3 */ {-6, "23:30", "PH004", "24000096", {{"OME20", 2, "OD"}}},
    /* 4 */ {-5, "09:10", "PH002", "24000104", {{"AMX500", 9, "TID"}}},
    /* 5 */ {-5, "15:30", "PH003", "24000099", {{"MOR10", 2, "PRN"}, {"TRA50", 4, "PRN"}}},
    /* 6 */ {-5, "23:15", "PH004", "24000103", {{"PNSS1L", 2, ""}, {"SYR5", 4, ""}}},
    /* 7 */ {-4, "02:15", "PH004", "24000103", {{"MOR10", 1, "PRN"}}},
    /* 8 */ {-4, "07:30", "PH001", "24000103", {{"OME20", 1, "OD"}}, "20", true},
    /* 9 */ {-4, "08:45", "PH001", "24000096", {{"PAR500", 10, "QID"}}},
    /* 10 */ {-4, "17:20", "PH003", "24000099", {{"CEF750", 3, "TID"}, {"SYR5", 3, ""}}},
    /* 11 */ {-4, "23:55", "PH004", "997A", {{"PAR500", 4, "Q4H"}, {"SAL2", 1, "TID"}}, "109"},
    /* 12 */ {-3, "07:35", "PH001", "24000103", {{"OME20", 1, "OD"}}, "20", true},
    /* 13 */ {-3, "10:30", "PH002", "24000104", {{"MET500", 6, "BID"}, {"LOS50", 3, "OD"}}},
    /* 14 */ {-3, "14:30", "PH002", "998A", {{"LOS50", 30, "OD"}, {"OME20", 14, "OD"}}},
    /* 15 */ {-3, "15:05", "PH003", "24000101", {{"AMX500", 9, "TID"}, {"PAR500", 6, "TID"}}},
    /* 16 */ {-3, "23:50", "PH004", "24000099", {{"PNSS1L", 1, ""}}},
    /* 17 */ {-2, "03:10", "PH004", "24000103", {{"CEF750", 2, "TID"}}},
    /* 18 */ {-2, "07:40", "PH001", "24000103", {{"OME20", 1, "OD"}}, "20", true},
    /* 19 */ {-2, "12:15", "PH002", "24000099", {{"TRA50", 2, "PRN"}}},
    /* 20 */ {-2, "16:45", "PH003", "999A", {{"AMX500", 21, "TID"}, {"PAR500", 10, "PRN"}}},
    /* 21 */ {-2, "19:40", "PH003", "24000104", {{"SAL2", 1, "TID"}}},
    /* 22 */ {-1, "07:45", "PH001", "24000103", {{"OME20", 1, "OD"}}, "20", true},
    /* 23 */ {-1, "08:10", "PH002", "24000104", {{"LOS50", 30, "OD"}}, "20", false, "take home"},
    /* 24 */ {-1, "11:20", "PH001", "24000102", {{"OME20", 2, "OD"}, {"PAR500", 4, "PRN"}}, "186"},
    /* 25 */ {-1, "21:30", "PH003", "24000101", {{"SYR5", 5, ""}, {"PNSS1L", 1, ""}}},
    /* 26 */ {0, "01:40", "PH004", "24000101", {{"PAR500", 2, "PRN"}}},
    /* 27 */ {0, "07:30", "PH001", "24000103", {{"OME20", 1, "OD"}}, "20", true},
    /* 28 */ {0, "08:30", "PH001", "24000102", {{"AMX500", 6, "TID"}}},
    /* 29 */ {-5, "11:30", "PH002", "24000098", {{"LOS50", 3, "OD"}, {"MET500", 6, "BID"}}},
    /* 30 */ {-2, "20:15", "PH003", "24000098", {{"PAR500", 4, "PRN"}}},
};

// Processed in table order, so credit memo and adjustment slip numbers follow this order. For
// example, the first entry returns 3 of the 9 AMX500 of slip 4.
const Return kReturns[] = {
    {-5, "10:15", "PH002", 2, 4, {{"AMX500", 3}}, "discontinued"},
    {-4, "09:30", "PH002", 3, 9, {{"PAR500", 2}}, "posted twice"},
    {-3, "18:00", "PH003", 2, 10, {{"SYR5", 1}, {"CEF750", 1}}, "unused"},
    {-2, "17:30", "PH003", 2, 20, {{"PAR500", 4}}, "unused"},
    {-1, "09:30", "PH002", 2, 13, {{"MET500", 2}}, "discharged"},
    {-1, "22:10", "PH003", 3, 25, {{"SYR5", 1}}, "wrong quantity"},
};

// Sales are numbered in table order from the starting values in cashSales(). Reordering the
// entries changes every slip and invoice number.
const CashSale kCashSales[] = {
    {-6, "11:05", "PH001", "CASH", 0, {{"PAR500", 20}, {"SYR5", 2}}},
    {-5, "19:20", "PH003", "BERNARDO, LUZ", kSeniorPercent, {{"LOS50", 30}, {"MET500", 30}}},
    {-4, "13:45", "PH002", "CASH", 0, {{"SAL2", 1}}},
    {-3, "00:40", "PH004", "CASH", 0, {{"PAR500", 10}}},
    {-2, "09:50", "PH001", "ESTRADA, NOEL", 0, {{"AMX500", 21}}},
    {-1, "16:15", "PH003", "CASH", 0, {{"OME20", 14}}},
    {0, "08:50", "PH001", "DIZON, PILAR", kSeniorPercent, {{"PAR500", 10}}},
};

// creditAdvice() reads the MET500 line of OR-0004502, so that entry must stay paid and keep that
// item.
const Assessment kAssessments[] = {
    {-6, "10:20", "PH001", "OCAMPO, RITA", false, "OR-0004501", 20, false, {{"PAR500", 10}, {"LOS50", 30}}},
    {-5, "15:40", "PH003", "SALAZAR, BENITO", true, "OR-0004502", 15, false, {{"MET500", 60}, {"LOS50", 30}}},
    {-4, "20:10", "PH003", "CASH", false, "OR-0004503", 10, false, {{"SAL2", 2}}},
    {-3, "05:30", "PH004", "TOLENTINO, ARIEL", false, "OR-0004504", 25, false, {{"AMX500", 21}}},
    {-3, "11:00", "PH002", "CASH", false, nullptr, 0, true, {{"OME20", 28}}},
    {-2, "14:10", "PH001", "VALDEZ, CORAZON", true, "OR-0004505", 30, false, {{"LOS50", 60}}},
    {-1, "10:05", "PH002", "CASH", false, "OR-0004507", 15, false, {{"PAR500", 20}}},
};

// The shift a time of day falls in: 7 am to 3 pm, 3 pm to 11 pm, 11 pm to 7 am.
int shiftAt(const QTime& time)
{
    // The ranges are half-open: 07:00 gives 1, 14:59 gives 1 and 15:00 gives 2.
    if (time >= QTime(7, 0) && time < QTime(15, 0))
        return 1;
    if (time >= QTime(15, 0) && time < QTime(23, 0))
        return 2;
    // Everything else, from 23:00 through midnight to 06:59, is the night shift; for example,
    // 02:15 gives 3.
    return 3;
}

// Writes the demo week's activity in one pass. slips_ carries the charge slip numbers from the
// slips step to the returns step.
class Week {
public:
    // Only the date of now is kept. Every time of day comes from the tables, combined with a day
    // offset from this date.
    Week(HospitalData& h, const SqlRunner& sql, const QDateTime& now) : h_(h), sql_(sql), today_(now.date()) {}

    // The order is required. People come first, so the patients the slips name exist when
    // processedRequest looks up their visit. Slips come before returns, which read slips_.
    // Assessments come before creditAdvice, which reads one of their rows.
    void load()
    {
        people();
        for (const ChargeSlip& s : kSlips)
            slips_.append(chargeSlip(s));
        for (const Return& r : kReturns)
            returnLines(r);
        cashSales();
        assessments();
        creditAdvice();
    }

private:
    // One table moment in the three forms the writers store.
    struct Moment {
        QString when;  // stored date-time text
        QString day;   // mm/dd/yyyy, as the workstation writes a report date
        int shift = 1;
    };

    Moment at(int day, const char* time) const
    {
        // The pattern "HH:mm" means every table time must be a zero-padded 24-hour time.
        const QTime t = QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm"));
        const QDate d = today_.addDays(day);
        // For example, day -1 and "21:30" give yesterday's date with 21:30:00, the same date in
        // month/day/year form, and shift 2.
        return {QDateTime(d, t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), d.toString(QStringLiteral("MM/dd/yyyy")),
                shiftAt(t)};
    }

    QString date(int day, const char* time) const { return at(day, time).when; }

    // Two more dispensers, patients discharged during the week (one this
    // morning) and
    // out-patient visits of earlier days (one of a staff member, charged to
    // the employees' account).
    void people()
    {
        // Adds PH003 and PH004, which the tables below name as dispensers.
        h_.user({"PH003", "ABAD", "JOSEFINA", "REYES", "JRA", "Pharmacist", "pharma3"});
        h_.user({"PH004", "NAVARRO", "PAOLO", "CRUZ", "PCN", "Pharmacy Assistant", "pharma4"});
        // The patient IDs added here match the kSlips rows that name them. Every date is relative
        // to today through date().
        h_.patient({"24000096", "H0000996", "AGUILAR", "TERESA", "MANALO", "F", "1958-02-11", false,
                    date(-9, "08:30"), "301", "3F", "D001", "", date(-4, "10:00"), date(-4, "14:00")});
        h_.patient({"24000099", "H0000999", "FLORES", "RAMON", "CAPILI", "M", "1971-06-18", false,
                    date(-7, "19:45"), "202", "2F", "D003", "1001", date(-2, "12:30"), date(-2, "16:30")});
        h_.patient({"24000098", "H0000993", "MORALES", "ERNESTO", "GALANG", "M", "1944-05-02", false,
                    date(-6, "10:15"), "301", "3F", "D003", "", date(0, "08:00"), date(0, "09:40")});
        h_.patient({"996A", "H0000997", "MERCADO", "ELENA", "BUENDIA", "F", "1966-10-05", true, date(-6, "09:00"), "",
                    "OPD", "D002", "2001"});
        h_.patient({"997A", "H0000998", "SORIANO", "DANTE", "PADILLA", "M", "1980-03-22", true, date(-4, "23:40"), "",
                    "ER", "D001"});
        h_.patient({"998A", "H0000995", "PASCUAL", "GLORIA", "SISON", "F", "1949-08-30", true, date(-3, "14:00"), "",
                    "OPD", "D002", "3001"});
        h_.patient({"999A", "H0000994", "RIVERA", "JOEL", "MARQUEZ", "M", "1992-01-15", true, date(-2, "16:10"), "",
                    "OPD", "D003"});
        // The ward announced the discharge of yesterday's patient; the pharmacy cleared it.
        sql_("INSERT INTO Station.tbNurseDischargeNotice VALUES ('24000104', 'PH', ?, ?, 'GOMEZ, LISA', 'home today')",
             {date(-1, "07:30"), date(-1, "07:00")});
        sql_("INSERT INTO Inventory.tbPharmaDischargeClearance VALUES ('24000104', 'PH', 'PH002', ?, 'cleared')",
             {date(-1, "10:40")});
    }

    // The request the ward sent before the pharmacy posted it, already processed.
    QString processedRequest(const ChargeSlip& s, const Line& l, const Moment& m, const QString& slip)
    {
        // ?1 is bound once and used in both halves. A row from tbPatient gives type 'I'; a row
        // from tbOutPatient gives 'E' for station "ER" and 'O' otherwise. The slip's patient must
        // already be in one of the two tables, because the first row is read without a check.
        const db::Recordset visit = sql_("SELECT StationID, DoctorID, 'I' FROM Patient_Data.tbPatient WHERE IdNum = ?1 "
                                         "UNION ALL SELECT StationID, DoctorID, CASE WHEN StationID = 'ER' THEN 'E' "
                                         "ELSE 'O' END FROM Patient_Data.tbOutPatient WHERE IDNum = ?1",
                                         {QString::fromLatin1(s.patient)});
        const auto& v = visit.rows().first();
        RequestRow r;
        r.idNum = QString::fromLatin1(s.patient);
        r.itemId = QString::fromLatin1(l.item);
        r.quantity = l.quantity;
        r.patientType = v[2].toString();
        r.stationId = v[0].toString();
        r.dosageId = QString::fromLatin1(l.dosage);
        r.remarks = QString::fromLatin1(s.remarks);
        r.userId = QString::fromLatin1(kNurse);
        // The ward's request is dated 25 minutes before the posting: a slip posted at 08:20 has
        // its request at 07:55.
        r.requestDate = QDateTime::fromString(m.when, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                            .addSecs(-25 * 60)
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        r.doctorId = v[1].toString();
        r.targetLocationId = QString::fromLatin1(s.location);
        r.recordStatus = QStringLiteral("P");
        // h_.request returns the new request's number, which is used to mark that same row as
        // processed.
        const qint64 number = h_.request(r);
        // Marks the request as processed by the posting slip, with the dispenser and the posting
        // time, as the pharmacy would.
        sql_("UPDATE Station.tbNurseCommunicationFile SET ChargeSlip = ?, ProcessBy = ?, ProcessDate = ? "
             "WHERE RequestNum = ?",
             {slip, QString::fromLatin1(s.user), m.when, number});
        // Returned as text and passed to writeChargeLine as the line's request reference.
        return QString::number(number);
    }

    QString chargeSlip(const ChargeSlip& s)
    {
        const Moment m = at(s.day, s.time);
        // One counter number per slip, shared by all of its lines.
        const QString slip = takeCounterNumber(sql_, "ChargeSlip");
        const QString host = QString::fromLatin1(QLatin1String(s.location) == u"186" ? kSatelliteHost : kMainHost);
        for (const Line& l : s.lines) {
            // Each line of a ward slip gets its own request, all processed under the same slip
            // number.
            const QString request = s.unitDose ? QString() : processedRequest(s, l, m, slip);
            writeChargeLine(sql_, {slip, QString::fromLatin1(s.patient), QString::fromLatin1(l.item), l.quantity,
                                   m.when, m.shift, QString::fromLatin1(s.user), QString::fromLatin1(s.location),
                                   QString::fromLatin1(l.dosage), host, s.unitDose, QString::fromLatin1(s.remarks),
                                   request});
        }
        // load() appends this in kSlips order, so a Return's slipIndex finds the number its slip
        // received.
        return slip;
    }

    void returnLines(const Return& r)
    {
        const Moment m = at(r.day, r.time);
        // One document number per return, covering all of its lines.
        const QString document = takeCounterNumber(sql_, r.kind == 2 ? "CreditMemo" : "AdjustmentSlip");
        for (const Line& l : r.lines)
            writeReturnLine(sql_, {r.kind, document, slips_.at(r.slipIndex), QString::fromLatin1(l.item), l.quantity,
                                   m.when, m.shift, QString::fromLatin1(r.user), QString::fromLatin1(r.remarks),
                                   QString::fromLatin1(kMainHost)});
    }

    // One line of a cash sale as the sale prices it and the cash-sale writer
    // stores it: the amount less the type A discount taken of the priced
    // amount, the discount shown to the cent, the item's price and the
    // discount that price leaves above what was paid.
    struct CashLine {
        QString item;
        double quantity = 0;
        bool drug = true;
        vb::Money price;
        vb::Money amount;
        vb::Money shownDiscount;
        vb::Money discount;
    };

    // For example, a price of 12.35 and 30 units at 20 percent give priced 370.50, amount 296.40
    // and shownDiscount 74.10. discount is taken as priced minus amount, so amount plus discount
    // always equals priced, whereas shownDiscount is computed from priced on its own.
    CashLine cashLine(const Line& l, double percent) const
    {
        const db::Recordset item = sql_("SELECT SellingPriceOut, ItemClassificationID FROM Inventory.tbInvMaster "
                                        "WHERE ItemID = ?",
                                        {QString::fromLatin1(l.item)});
        // Checked before rows().first() is read, so an item missing from the master is reported
        // under its ID.
        mustHaveWritten(item, QString::fromLatin1(l.item));
        CashLine c;
        c.item = QString::fromLatin1(l.item);
        c.quantity = l.quantity;
        const QString kind = item.rows().first().at(1).toString();
        // Only classifications MED, ANTI and DD count as drugs; every other item goes to the
        // non-drug slip.
        c.drug = kind == u"MED" || kind == u"ANTI" || kind == u"DD";
        c.price = vb::Money::fromDouble(item.rows().first().at(0).toDouble());
        const vb::Money priced = (c.price * c.quantity).cents();
        c.amount = priced.percent(100 - percent).cents();
        c.shownDiscount = priced.percent(percent).cents();
        c.discount = priced - c.amount;
        return c;
    }

    void cashSales()
    {
        int slipNumber = 501;    // the cash slip and drug invoice counters start here in the demo
        int drugInvoice = 501;
        // Non-drug invoices are numbered separately from drug invoices.
        int nonDrugInvoice = 1;
        for (const CashSale& s : kCashSales) {
            const Moment m = at(s.day, s.time);
            const QString customer = QString::fromLatin1(s.customer);
            // A walk-in stores "CASH" as the stock card's IdNum. A named customer stores the slip
            // number there instead, with the name kept in CustomerName.
            const bool walkIn = customer == u"CASH";
            const bool discounted = s.discountPercent > 0;
            QList<CashLine> lines;
            vb::Money totalDiscount;
            for (const Line& l : s.lines) {
                lines << cashLine(l, s.discountPercent);
                // The total includes the shown discounts of both drug and non-drug lines, but it
                // is written only on drug lines.
                totalDiscount += lines.last().shownDiscount;
            }
            // Drug lines on a slip under a "PH" invoice, the others on a slip of their own under "SC".
            for (const bool drugs : {true, false}) {
                // A pass with no lines of its kind is skipped, so no empty slip takes a number.
                if (std::none_of(lines.cbegin(), lines.cend(), [drugs](const CashLine& c) { return c.drug == drugs; }))
                    continue;
                // Zero-padded to eight digits, so 501 becomes PH00000501. A sale with both kinds
                // of lines takes two consecutive slip numbers.
                const QString slip = QStringLiteral("PH%1").arg(slipNumber++, 8, 10, QLatin1Char('0'));
                const QString invoice =
                    drugs ? QStringLiteral("PH%1").arg(drugInvoice++) : QStringLiteral("SC%1").arg(nonDrugInvoice++);
                for (const CashLine& c : lines) {
                    if (c.drug != drugs)
                        continue;
                    // ?7 fills both UserID and DoctorID. ?8, the formatted total discount, is set
                    // only on drug lines of a discounted sale. ?14 is the line's shown discount to
                    // two places. ?17 is null when the sale carries no discount.
                    mustHaveWritten(
                        sql_("INSERT INTO Inventory.tbInvStockCard (RevenueID, HospNum, IdNum, ItemID, TransDate, "
                             " RefNum, Quantity, QtyIssued, Amount, UserID, Remarks, SummaryCode, UnitDoseCode, "
                             " DoctorID, LocationID, TargetLocationID, RoomID, RequestNum, PatientType, SourceKind, "
                             " DocumentKind, DiscountType, isDiscounted, CustomerName, InvoiceNum, CashReportDate, "
                             " Shift, isSenior, CashReference, CustomerAddress, HostID, UnitPrice, Discount) "
                             "VALUES ('PH', 'CASH', ?1, ?2, ?3, ?4, ?5, 0, ?6, ?7, '', '*', 'D', ?7, '20', '', 'OP', "
                             " '', 'O', 0, 1, ?8, ?9, ?10, ?11, ?12, ?13, 0, ?14, '', ?15, ?16, ?17) "
                             "RETURNING StockCardID",
                             {walkIn ? customer : slip, c.item, m.when, slip, c.quantity, c.amount.toDouble(),
                              QString::fromLatin1(s.user),
                              discounted && drugs ? vb::format(totalDiscount.toDouble(), QStringLiteral("##,###,##0.00"))
                                                  : QString(),
                              discounted ? 1 : 0, customer, invoice, m.day, m.shift,
                              discounted ? c.shownDiscount.text(2) : QString(), QString::fromLatin1(kMainHost),
                              c.price.toDouble(), discounted ? QVariant(c.discount.toDouble()) : QVariant()}),
                        slip);
                    // A companion row tying the cash slip to each item and posting time.
                    sql_("INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID, TransDate) VALUES (?, ?, ?)",
                         {slip, c.item, m.when});
                }
            }
        }
        // Stores the next unused number of each counter after the loops. INSERT OR REPLACE
        // overwrites any row the demo already holds under these names.
        sql_("INSERT OR REPLACE INTO Inventory.tbPharmaCounter (CounterName, NextNumber, Prefix, Suffix, Digits) "
             "VALUES ('CashSlip', ?1, '', '', 0), ('CashDrugInvoice', ?2, '', '', 0), "
             "('CashNonDrugInvoice', ?3, '', '', 0)",
             {slipNumber, drugInvoice, nonDrugInvoice});
    }

    void assessments()
    {
        for (const Assessment& a : kAssessments) {
            const Moment m = at(a.day, a.time);
            // One reference per assessment, shared by all of its lines.
            const QString ref = takeAssessmentRef(sql_);
            // ORDate is the posting time plus the minutes to payment, so 15:40 plus 15 gives
            // 15:55. An unpaid assessment leaves both ORNumber and ORDate null.
            const QString paid = a.orNumber ? QDateTime::fromString(m.when, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                                  .addSecs(a.paidAfterMinutes * 60)
                                                  .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                            : QString();
            const double rate = a.senior ? kSeniorPercent : 0;
            for (const Line& l : a.lines) {
                // The price comes from tbInvMaster inside the SELECT. Discount is
                // money_round(quantity × price × rate / 100, 2), and Amount is the rounded gross
                // minus that discount. For example, 60 units at 4.25 with rate 20 give Discount
                // 51.00 and Amount 204.00. An unknown item inserts no row, which mustHaveWritten
                // reports under the reference.
                mustHaveWritten(sql_(
                    "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, "
                    " IdNum, HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, Shift, RecordStatus, "
                    " TransDate, ORNumber, ORDate) "
                    "SELECT ?1, ?2, ItemID, 'PH', ?3, money_round(?3 * SellingPriceOut, 2) - money_round(?3 * SellingPriceOut * ?4 "
                    " / 100.0, 2), ?5, 'CASH', 'CASH', 'D002', SellingPriceOut, money_round(?3 * SellingPriceOut * ?4 / 100.0, 2), "
                    " ?4, ?6, ?7, ?8, ?9, ?10, ?11 FROM Inventory.tbInvMaster WHERE ItemID = ?12 RETURNING AssessmentID",
                    {ref, QString::fromLatin1(a.customer), l.quantity, rate, QString::fromLatin1(a.user),
                     a.senior ? QVariant(QString::fromLatin1(kSeniorLabel)) : QVariant(), QString::number(m.shift),
                     a.revoked ? QVariant(QStringLiteral("R")) : QVariant(), m.when,
                     a.orNumber ? QVariant(QString::fromLatin1(a.orNumber)) : QVariant(),
                     paid.isEmpty() ? QVariant() : QVariant(paid), QString::fromLatin1(l.item)}),
                    ref);
            }
        }
    }

    // A senior customer brought back ten of the tablets of a paid receipt:
    // refunded their share of what the line was paid, at the unit price paid.
    void creditAdvice()
    {
        // The MET500 line of the senior assessment paid under OR-0004502, whose Amount already has
        // the discount taken off.
        const db::Recordset line = sql_("SELECT Quantity, Amount FROM Billing.tbCashAssessment "
                                        "WHERE ORNumber = 'OR-0004502' AND ItemID = 'MET500'",
                                        {});
        mustHaveWritten(line, QStringLiteral("OR-0004502"));
        const double quantity = line.rows().first().at(0).toDouble();
        const vb::Money paid = vb::Money::fromDouble(line.rows().first().at(1).toDouble());
        // The quantity 10 written here must match the 10 used in the refund below. The advice is
        // dated after that receipt's payment.
        sql_("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, Payee, ItemID, "
             "UnitPrice, Quantity, Amount, UserID, RecordStatus) "
             "SELECT 'PH', ?1, ORNumber, 'PH1', Name, ItemID, ?2, 10, ?3, 'PH003', '' "
             "FROM Billing.tbCashAssessment WHERE ORNumber = 'OR-0004502' AND ItemID = 'MET500'",
             {date(-2, "15:20"), (paid / quantity).units().toDouble(), (paid * 10 / quantity).cents().toDouble()});
        // Moves the advice counter past the advice written above.
        sql_("UPDATE Billing.tbAssessmentNum SET CMAdviseNum = 2", {});
    }

    // The references are held only for the duration of load(); the caller's objects must outlive
    // the Week.
    HospitalData& h_;
    const SqlRunner& sql_;
    const QDate today_;
    // Charge slip numbers in kSlips order, filled during load().
    QStringList slips_;
};

} // namespace

// Expects the demo hospital to be in place first: the item master, the counters and the patients
// named in the tables that people() does not add are all read here.
void loadDemoActivity(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    Week(h, sql, now).load();
}

} // namespace hospital
