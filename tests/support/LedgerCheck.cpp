#include "support/LedgerCheck.h"

#include "support/LedgerClasses.h"
#include "support/LedgerFigure.h"
#include "support/LedgerIssuers.h"
#include "support/LedgerPrices.h"
#include "support/LedgerPrintedPrices.h"
#include "support/LedgerPrintedTotals.h"
#include "support/LedgerReceipts.h"
#include "support/LedgerStockCardPrices.h"

#include "core/Globals.h"
#include "dialogs/frmOverStock.h"
#include "hospital/components/PickerDialog.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/vb/MsgBox.h"
#include "support/PaperAudit.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <exception>
#include <sqlite3.h>
#include <utility>

namespace testsupport {

namespace {

const char* const kWritingFunction = "ledger_program_writing";

// The tables whose rows the program writes that the rules read, each under
// the short name the notes use.
struct WatchedTable {
    const char* name;
    const char* table;
    bool changes; // changed rows count as written too
};
const WatchedTable kWatched[] = {
    {"card", "Inventory.tbInvStockCard", false},
    {"assessment", "Billing.tbCashAssessment", true},
    {"advice", "Billing.tbCashCreditAdvise", true},
    {"charge print", "Inventory.tbPharmaChargePrint", true},
    {"charge preview", "Inventory.tbPharmaChargePrintDump", true},
    {"company medicines", "Inventory.tbPharmaCompanyMeds", true},
    {"cash receipt", "Inventory.tbPharmaCashPrint", true},
    {"ward return", "Inventory.tbPharmaCommunication", true},
};

// The orders whose quantity the program must leave as written.
struct WatchedOrders {
    const char* name;
    const char* table;
};
const WatchedOrders kOrders[] = {
    {"take-home order", "Station.tbNurseHomeMeds"},
    {"ward request", "Station.tbNurseCommunicationFile"},
};

// The queues a request is withdrawn from, or marked issued in: its status
// 'P', or the slip it was issued on.
struct WatchedQueue {
    const char* name;
    const char* table;
    const char* patient;
    const char* slip;
};
const WatchedQueue kQueues[] = {
    {"ward request", "Station.tbNurseCommunicationFile", "IDNum", "ChargeSlip"},
    {"take-home order", "Station.tbNurseHomeMeds", "IdNum", "ReferenceNum"},
};

// The messages that report a change, and the change of its table that must
// stand behind each: rows written, or one of the columns changed.
struct ReportedChange {
    const char* prompt;
    const char* name;
    const char* table;
    const char* columns;
};
const ReportedChange kReported[] = {
    {"Request has been revoked.", "assessment status", "Billing.tbCashAssessment", "RecordStatus"},
    {"Surcharge revoked.", "assessment status", "Billing.tbCashAssessment", "RecordStatus"},
    {"Transaction successfully confirmed.", "communication status", "Inventory.tbPharmaCommunication",
     "RecordStatus"},
    {"Patient has been cleared for discharge.", "discharge clearance", "Inventory.tbPharmaDischargeClearance",
     "UserID ClearDate ClearRemarks"},
};

const char* const kCancelQuestion = "Are you sure to cancel the request?";
// The choice a cancel offers when other requests of the item are on the form.
const char* const kCancelEveryOfItem = "Yes: cancel every pending request of ";

// The pharmacy's own locations (the main pharmacy and its satellite): the
// emergency cart apart from them holds stock of its own.
const QStringList kPharmacyLocations = {QStringLiteral("20"), QStringLiteral("186")};

QList<std::pair<QString, int>>& answers()
{
    static QList<std::pair<QString, int>> given;
    return given;
}

// The requests of the lines the pharmacist cancelled, as their grids showed them.
QStringList& cancelledLineRequests()
{
    static QStringList noted;
    return noted;
}

QList<LedgerWatch*>& liveWatches()
{
    static QList<LedgerWatch*> live;
    return live;
}

// The items the pharmacist allowed above a location's stock, "item@location":
// the item of the line the over-stock question was answered Proceed or Find
// Substitute on, and a substitute then picked for it (its stock is not asked
// about again), at the location the line posts from.
QStringList& stockAllowances()
{
    static QStringList allowed;
    return allowed;
}

QString allowanceOf(const QString& item, const QString& location)
{
    return item.trimmed() + QLatin1Char('@') + location.trimmed();
}

// The items a Find Substitute's drug list gave, each once for each pick:
// the line takes it for its own order's dose.
QStringList& substitutesPicked()
{
    static QStringList picked;
    return picked;
}

// The locations of the line the question is about, kept until the drug
// picker of a Find Substitute answers.
QStringList& substituteLocations()
{
    static QStringList locations;
    return locations;
}

// A request as the withdrawal rule names it: its queue and number (the
// take-home orders and the ward requests are numbered apart).
QString queuedAs(const QString& kind, const QString& number)
{
    return kind + QLatin1Char(' ') + number.trimmed();
}

// The queue a request form's lines answer: the take-home orders or the ward's.
QString queueOf(const ui::FlexGrid& grid)
{
    return grid.window()->objectName() == QLatin1String("frmCommEntryPres") ? QStringLiteral("take-home order")
                                                                             : QStringLiteral("ward request");
}

// The request of the line each request form's grid is on (the form whose
// cancel question was just answered): the column headed "RequestNumber".
QStringList currentLinesRequests()
{
    QStringList found;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* grid = qobject_cast<const ui::FlexGrid*>(w);
        if (!grid || grid->row() < 1 || grid->row() >= grid->rows())
            continue;
        for (int c = 0; c < grid->cols(); ++c)
            if (grid->textMatrix(0, c).trimmed() == QLatin1String("RequestNumber"))
                found << queuedAs(queueOf(*grid), grid->textMatrix(grid->row(), c));
    }
    return found;
}

// The requests a Yes to cancelling every pending request of an item takes:
// those the question names on the form's lines ("request 5 (line 2)"). A
// line may show a substitute for the item its request is of, so the codes
// the grid shows do not tell which lines they are.
QStringList requestsTheQuestionNames(const QString& question)
{
    const QString yes = question.section(QLatin1String(kCancelEveryOfItem), 1).section(u'\n', 0, 0);
    QStringList found;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* grid = qobject_cast<const ui::FlexGrid*>(w);
        if (!grid || grid->row() < 1 || grid->row() >= grid->rows())
            continue;
        bool requestForm = false;
        for (int c = 0; c < grid->cols(); ++c)
            requestForm = requestForm || grid->textMatrix(0, c).trimmed() == QLatin1String("RequestNumber");
        static const QRegularExpression named(QStringLiteral("request (\\S+) \\(line \\d+\\)"));
        for (auto m = named.globalMatch(yes); requestForm && m.hasNext();)
            found << queuedAs(queueOf(*grid), m.next().captured(1));
    }
    return found;
}

// The line of an entry form the over-stock question is about: the item of
// the current row of each grid under the question (the column headed
// "Code"), and the locations it posts from: those whose stock on hand of the
// item is the stock the line shows (the column headed "Stock"), else the
// workstation's.
struct QuestionedLine {
    QString item;
    QStringList locations;
};

int columnHeaded(const ui::FlexGrid& grid, const char* heading)
{
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.textMatrix(0, c).trimmed() == QLatin1String(heading))
            return c;
    return -1;
}

QStringList locationsShowing(const QString& item, const QString& shownStock)
{
    QStringList found;
    bool isNumber = false;
    const double shown = shownStock.trimmed().toDouble(&isNumber);
    if (isNumber) {
        for (LedgerWatch* watch : liveWatches()) {
            for (const QString& location : watch->locationsHolding(item, shown))
                if (!found.contains(location))
                    found << location;
        }
    }
    if (found.isEmpty())
        found << gLocationID.trimmed();
    return found;
}

QList<QuestionedLine> linesInQuestion(const QDialog& question)
{
    QList<QuestionedLine> lines;
    for (QWidget* w : QApplication::allWidgets()) {
        const auto* grid = qobject_cast<const ui::FlexGrid*>(w);
        if (!grid || grid->window() == &question || grid->row() < 1 || grid->row() >= grid->rows())
            continue;
        const int code = columnHeaded(*grid, "Code");
        if (code < 0 || grid->textMatrix(grid->row(), code).trimmed().isEmpty())
            continue;
        const QString item = grid->textMatrix(grid->row(), code).trimmed();
        const int stock = columnHeaded(*grid, "Stock");
        lines.append({item, locationsShowing(item, stock < 0 ? QString() : grid->textMatrix(grid->row(), stock))});
    }
    return lines;
}

void answerProgramWriting(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* watch = static_cast<const std::function<bool()>*>(sqlite3_user_data(context));
    sqlite3_result_int(context, (*watch)() ? 1 : 0);
}

qint64 cents(double amount)
{
    return std::llround(amount * 100);
}

// What went back is beyond what was given: more units, or a cent more.
bool wentBackBeyond(const QVariant& givenQuantity, const QVariant& givenAmount, const QVariant& backQuantity,
                    const QVariant& backAmount)
{
    return backQuantity.toDouble() > givenQuantity.toDouble() + 1e-9
        || cents(backAmount.toDouble()) > cents(givenAmount.toDouble());
}

// The rows of a rule's statement.
QList<QVariantList> rows(db::SqliteConnection& c, const QString& sql)
{
    QList<QVariantList> out;
    const db::Recordset rs = c.sqlite(sql);
    for (const auto& row : rs.rows())
        out << row;
    return out;
}

// The program's lines of the card: "s" is the line.
const QString kWrittenCard = QStringLiteral(
    "FROM temp.ledger_written w JOIN Inventory.tbInvStockCard s ON s.rowid = w.id AND w.tbl = 'card' ");

// A line that takes stock back or credits a charge: a return or an
// adjustment, or the reversal of a replaced receipt line.
QString isReturn(const QString& s)
{
    return QStringLiteral("ifnull(%1.DocumentKind, 0) IN (2, 3)").arg(s);
}

QStringList slipsReturnedBeyondTheirCharge(db::SqliteConnection& c)
{
    QStringList found;
    const QString sum = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM Inventory.tbInvStockCard x WHERE x.IdNum = k.IdNum "
                                       "AND x.RefNum = k.RefNum AND x.ItemID = k.ItemID AND %2)");
    const QString issued = QStringLiteral("NOT ") + isReturn(QStringLiteral("x")) + QStringLiteral(" AND ifnull(x.Amount, 0) >= 0");
    const QString returned = isReturn(QStringLiteral("x"));
    for (const QVariantList& r : rows(c, QStringLiteral("SELECT k.IdNum, k.RefNum, k.ItemID, %1, %2, %3, %4 FROM "
                                                        "(SELECT DISTINCT s.IdNum, s.RefNum, s.ItemID %5 WHERE %6) k")
                                             .arg(sum.arg(QStringLiteral("abs(x.Quantity)"), issued),
                                                  sum.arg(QStringLiteral("x.Amount"), issued),
                                                  sum.arg(QStringLiteral("abs(x.Quantity)"), returned),
                                                  sum.arg(QStringLiteral("abs(x.Amount)"), returned), kWrittenCard,
                                                  isReturn(QStringLiteral("s"))))) {
        if (wentBackBeyond(r.at(3), r.at(4), r.at(5), r.at(6)))
            found << QStringLiteral("returned beyond its charge: %1 of %2 on slip %3 was charged %4 for %5 and "
                                    "returned or adjusted %6 for %7")
                         .arg(r.at(2).toString(), r.at(0).toString(), r.at(1).toString(), ledgerFigure(r.at(3)),
                              ledgerFigure(r.at(4)), ledgerFigure(r.at(5)), ledgerFigure(r.at(6)));
    }
    return found;
}

// The ward-return rows the program marked posted whose quantity or amount is
// not what their memo credited on the stock card for that patient, slip and
// item: the ward's list and its papers read these rows.
QStringList wardReturnsOffTheirCredit(db::SqliteConnection& c)
{
    QStringList found;
    const QString credit = QStringLiteral("(SELECT ifnull(sum(%1), 0) FROM Inventory.tbInvStockCard x WHERE x.IdNum = "
                                          "p.IDNum AND x.RefNum = p.ChargeSlip AND x.ItemID = p.ItemID AND "
                                          "x.CreditMemoNum = p.CreditMemo AND x.DocumentKind = 2)");
    for (const QVariantList& r :
         rows(c, QStringLiteral("SELECT p.IDNum, p.CreditMemo, p.ChargeSlip, p.ItemID, p.QtyR, p.Amount, %1, %2 FROM "
                                "Inventory.tbPharmaCommunication p WHERE p.isPosted = 1 AND p.rowid IN (SELECT id FROM "
                                "temp.ledger_written WHERE tbl = 'ward return')")
                     .arg(credit.arg(QStringLiteral("abs(x.Quantity)")), credit.arg(QStringLiteral("abs(x.Amount)"))))) {
        if (std::abs(r.at(4).toDouble() - r.at(6).toDouble()) < 1e-9 && cents(r.at(5).toDouble()) == cents(r.at(7).toDouble()))
            continue;
        found << QStringLiteral("a ward return's row reads other than its credit: %1 of %2 on slip %3 under memo %4 "
                                "reads %5 for %6, the memo credited %7 for %8")
                     .arg(r.at(3).toString(), r.at(0).toString(), r.at(2).toString(), r.at(1).toString(),
                          ledgerFigure(r.at(4)), ledgerFigure(r.at(5)), ledgerFigure(r.at(6)), ledgerFigure(r.at(7)));
    }
    return found;
}

// The receipt lines the program refunded or reversed, with what was paid for
// them (the receipt's sale lines and paid assessments) and what went back
// (credit advices and reversals of a replacement).
QStringList receiptsRefundedBeyondWhatWasPaid(db::SqliteConnection& c)
{
    QStringList found;
    const QString sql = QStringLiteral(
        "SELECT k.Receipt, k.ItemID, "
        " (SELECT ifnull(sum(x.Quantity), 0) FROM Inventory.tbInvStockCard x WHERE x.RefNum = k.Receipt "
        "   AND x.ItemID = k.ItemID AND ifnull(x.Amount, 0) > 0 AND NOT %1) "
        " + (SELECT ifnull(sum(a.Quantity), 0) FROM Billing.tbCashAssessment a WHERE a.ORNumber = k.Receipt "
        "   AND a.ItemID = k.ItemID AND ifnull(a.RecordStatus, '') <> 'R'), "
        " (SELECT ifnull(sum(x.Amount), 0) FROM Inventory.tbInvStockCard x WHERE x.RefNum = k.Receipt "
        "   AND x.ItemID = k.ItemID AND ifnull(x.Amount, 0) > 0 AND NOT %1) "
        " + (SELECT ifnull(sum(%3), 0) FROM Billing.tbCashAssessment a WHERE a.ORNumber = k.Receipt "
        "   AND a.ItemID = k.ItemID AND ifnull(a.RecordStatus, '') <> 'R'), "
        " (SELECT ifnull(sum(v.Quantity), 0) FROM Billing.tbCashCreditAdvise v WHERE v.ORNumber = k.Receipt "
        "   AND v.ItemID = k.ItemID) "
        " + (SELECT ifnull(sum(abs(ifnull(x.QtyIssued, x.Quantity))), 0) FROM Inventory.tbInvStockCard x "
        "   WHERE x.RefNum = k.Receipt AND x.ItemID = k.ItemID AND x.Amount < 0), "
        " (SELECT ifnull(sum(v.Amount), 0) FROM Billing.tbCashCreditAdvise v WHERE v.ORNumber = k.Receipt "
        "   AND v.ItemID = k.ItemID) "
        " + (SELECT ifnull(sum(abs(x.Amount)), 0) FROM Inventory.tbInvStockCard x WHERE x.RefNum = k.Receipt "
        "   AND x.ItemID = k.ItemID AND x.Amount < 0) "
        "FROM (SELECT v.ORNumber AS Receipt, v.ItemID FROM temp.ledger_written w "
        "      JOIN Billing.tbCashCreditAdvise v ON v.rowid = w.id AND w.tbl = 'advice' "
        "      UNION SELECT s.RefNum, s.ItemID %2 WHERE s.Amount < 0) k")
                            .arg(isReturn(QStringLiteral("x")), kWrittenCard, paidOnAssessmentLine());
    for (const QVariantList& r : rows(c, sql)) {
        // A replacement's price above the customer's payment was never paid.
        const double paid = r.at(3).toDouble()
            - amountAboveWhatWasPaid(c, r.at(0).toString(), r.at(1).toString()).toDouble();
        if (wentBackBeyond(r.at(2), paid, r.at(4), r.at(5)))
            found << QStringLiteral("refunded beyond what was paid: %1 of receipt %2 was paid %3 for %4 and "
                                    "refunded or replaced %5 for %6")
                         .arg(r.at(1).toString(), r.at(0).toString(), ledgerFigure(r.at(2)), ledgerFigure(paid),
                              ledgerFigure(r.at(4)), ledgerFigure(r.at(5)));
    }
    return found;
}

QStringList advicesNotToTheReceiptsCustomer(db::SqliteConnection& c)
{
    QStringList found;
    const QString names = QStringLiteral(
        "SELECT upper(trim(x.CustomerName)) AS n FROM Inventory.tbInvStockCard x WHERE x.RefNum = v.ORNumber "
        "UNION SELECT upper(trim(a.PaymentFrom)) FROM Billing.tbCashAssessment a WHERE a.ORNumber = v.ORNumber "
        "UNION SELECT upper(trim(a.Name)) FROM Billing.tbCashAssessment a WHERE a.ORNumber = v.ORNumber");
    const QString sql = QStringLiteral(
        "SELECT v.AdviseNo, v.ORNumber, ifnull(v.Payee, ''), (SELECT group_concat(n, ' / ') FROM (%1) WHERE "
        " ifnull(n, '') <> '') FROM temp.ledger_written w JOIN Billing.tbCashCreditAdvise v ON v.rowid = w.id "
        " AND w.tbl = 'advice' WHERE EXISTS (SELECT 1 FROM (%1) WHERE ifnull(n, '') <> '') "
        " AND upper(trim(ifnull(v.Payee, ''))) NOT IN (SELECT n FROM (%1) WHERE ifnull(n, '') <> '')")
                            .arg(names);
    for (const QVariantList& r : rows(c, sql))
        found << QStringLiteral("a credit advice pays another than the receipt's customer: advice %1 of receipt %2 "
                                "pays '%3', the receipt names %4")
                     .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString());
    return found;
}

QStringList ordersChanged(db::SqliteConnection& c)
{
    QStringList found;
    for (const QVariantList& r :
         rows(c, QStringLiteral("SELECT kind, RequestNum, IdNum, ItemID, OldQuantity, NewQuantity FROM "
                                "temp.ledger_order_change ORDER BY rowid")))
        found << QStringLiteral("an order's quantity changed after it was written: %1 %2 of %3 for %4, %5 -> %6")
                     .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                          ledgerFigure(r.at(4)), ledgerFigure(r.at(5)));
    return found;
}

QStringList takeHomeOrdersIssuedBeyondOrdered(db::SqliteConnection& c, bool confirmedAboveRefill)
{
    if (confirmedAboveRefill)
        return {};
    // A line issued for a take-home order: its number, patient and item (or
    // the item it was posted in place of), and no ward request of that
    // number was posted on its slip.
    const QString issuedFor = QStringLiteral(
        "x.RequestNum = CAST(h.RequestNum AS TEXT) AND x.IdNum = h.IdNum AND (x.ItemID = h.ItemID "
        "OR x.RequestedItemID = h.ItemID) AND NOT %1 AND ifnull(x.Amount, 0) >= 0 AND NOT EXISTS (SELECT 1 FROM "
        "Station.tbNurseCommunicationFile r WHERE CAST(r.RequestNum AS TEXT) = x.RequestNum AND r.IDNum = x.IdNum "
        "AND r.ChargeSlip = x.RefNum)")
                                  .arg(isReturn(QStringLiteral("x")));
    QStringList found;
    const QString sql = QStringLiteral(
        "SELECT h.RequestNum, h.IdNum, h.ItemID, ifnull((SELECT o.OldQuantity FROM temp.ledger_order_change o "
        " WHERE o.kind = 'take-home order' AND o.RequestNum = h.RequestNum ORDER BY o.rowid LIMIT 1), h.Quantity), "
        " (SELECT sum(abs(x.Quantity)) FROM Inventory.tbInvStockCard x WHERE %1) "
        "FROM Station.tbNurseHomeMeds h WHERE EXISTS (SELECT 1 FROM temp.ledger_written w "
        " JOIN Inventory.tbInvStockCard x ON x.rowid = w.id AND w.tbl = 'card' WHERE %1)")
                            .arg(issuedFor);
    for (const QVariantList& r : rows(c, sql))
        if (r.at(4).toDouble() > r.at(3).toDouble() + 1e-9)
            found << QStringLiteral("a take-home order issued beyond what was ordered, unconfirmed: order %1 of %2 "
                                    "for %3 ordered %4, issued %5")
                         .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), ledgerFigure(r.at(3)),
                              ledgerFigure(r.at(4)));
    return found;
}

QStringList cartLinesForOtherPatients(db::SqliteConnection& c)
{
    const db::Recordset cart =
        c.sqlite(QStringLiteral("SELECT trim(ifnull(PHECartLocID, '')) FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    const QString location = cart.rows().isEmpty() ? QString() : cart.rows().first().value(0).toString();
    if (location.isEmpty() || kPharmacyLocations.contains(location))
        return {};
    QStringList found;
    const QString sql = QStringLiteral(
        "SELECT s.IdNum, s.RefNum, s.ItemID %1 WHERE trim(s.LocationID) = ? AND NOT %2 AND NOT EXISTS (SELECT 1 "
        "FROM Patient_Data.tbPatient p WHERE p.IdNum = s.IdNum AND (p.BillingDate IS NOT NULL "
        "OR ifnull(p.isCashBasis, 0) = 1))")
                            .arg(kWrittenCard, isReturn(QStringLiteral("s")));
    const db::Recordset lines = c.sqlite(sql, {location});
    for (const auto& r : lines.rows())
        found << QStringLiteral("posted from the emergency cart (%1) for a patient it does not serve: %2 on slip %3 "
                                "for %4")
                     .arg(location, r.at(2).toString(), r.at(1).toString(), r.at(0).toString());
    return found;
}

// A unit dose of an order goes out once a day: a second one the same day
// only on a line that showed the pharmacist its "--Issued--" mark (posted
// with that remark: the pharmacist saw it and did not by-pass the line).
// The card names the item posted, not the order: a substitute picked for a
// line goes out as its item for the line's own order, so each pick of an
// item accounts for one dose of it besides its own order's.
QStringList unitDosesPostedTwiceADay(db::SqliteConnection& c, QStringList substitutes)
{
    const QString dose = QStringLiteral("trim(ifnull(%1.UnitDoseCode, '')) = 'UD' AND ifnull(%1.Quantity, 0) > 0 "
                                        "AND NOT %2");
    const QString sql = QStringLiteral(
        "SELECT s.IdNum, s.ItemID, s.RefNum, date(s.TransDate) %1 WHERE %2 "
        "AND trim(ifnull(s.Remarks, '')) <> '--Issued--' AND EXISTS (SELECT 1 FROM Inventory.tbInvStockCard x "
        "WHERE x.rowid < s.rowid AND x.IdNum = s.IdNum AND x.ItemID = s.ItemID AND date(x.TransDate) = "
        "date(s.TransDate) AND %3)")
                            .arg(kWrittenCard, dose.arg(QStringLiteral("s"), isReturn(QStringLiteral("s"))),
                                 dose.arg(QStringLiteral("x"), isReturn(QStringLiteral("x"))));
    QStringList found;
    for (const QVariantList& r : rows(c, sql)) {
        if (substitutes.removeOne(r.at(1).toString().trimmed()))
            continue;
        found << QStringLiteral("a unit dose posted twice on one day without its issued mark: %1 of %2 on slip %3, "
                                "%4")
                     .arg(r.at(1).toString(), r.at(0).toString(), r.at(2).toString(), r.at(3).toString());
    }
    return found;
}

// A charge goes on a bill only while it is open: never after the bill was
// closed that day, and after a bill closed on an earlier day only where a
// supervisor signed for it or the emergency cart (apart from the pharmacy)
// took it.
QStringList chargesToClosedBills(db::SqliteConnection& c)
{
    const db::Recordset cart =
        c.sqlite(QStringLiteral("SELECT trim(ifnull(PHECartLocID, '')) FROM Patient_Data.tbHospitalInfo LIMIT 1"));
    QString location = cart.rows().isEmpty() ? QString() : cart.rows().first().value(0).toString();
    if (kPharmacyLocations.contains(location))
        location.clear();
    const QString sql = QStringLiteral(
        "SELECT s.IdNum, s.RefNum, s.ItemID, p.BillingDate, s.TransDate %1 "
        "JOIN Patient_Data.tbPatient p ON p.IdNum = s.IdNum WHERE NOT %2 AND ifnull(s.Amount, 0) >= 0 "
        "AND p.BillingDate IS NOT NULL AND date(p.BillingDate) <> '1900-01-01' "
        "AND datetime(p.BillingDate) <= datetime(s.TransDate) AND NOT (date(p.BillingDate) < date(s.TransDate) "
        "AND (trim(ifnull(s.VerifyID, '')) <> '' OR (? <> '' AND trim(ifnull(s.LocationID, '')) = ?)))")
                            .arg(kWrittenCard, isReturn(QStringLiteral("s")));
    QStringList found;
    const db::Recordset lines = c.sqlite(sql, {location, location});
    for (const auto& r : lines.rows())
        found << QStringLiteral("a charge posted to a bill closed before it: %3 on slip %2 for %1 at %5, the bill "
                                "closed %4")
                     .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString(),
                          r.at(4).toString());
    return found;
}

QStringList stockTakenBelowZero(db::SqliteConnection& c, const QSet<QString>& allowed)
{
    // A unit dose posts its order's quantity as the list shows it beside the
    // stock, with no stock check of the save's own: only a quantity typed
    // on the line is asked about.
    const QString listedDose = QStringLiteral(
        "SELECT 1 %1 WHERE s.ItemID = ? AND trim(s.LocationID) = trim(?) AND trim(ifnull(s.UnitDoseCode, '')) = 'UD' "
        "AND EXISTS (SELECT 1 FROM Inventory.tbPharmaUnitDose o WHERE o.IdNum = s.IdNum AND o.ItemID = s.ItemID "
        "AND o.Quantity = s.Quantity)")
                                   .arg(kWrittenCard);
    QStringList found;
    for (const QVariantList& r : rows(c, QStringLiteral("SELECT ItemID, LocationID, min(OldOnHand), min(NewOnHand) "
                                                        "FROM temp.ledger_below_zero GROUP BY ItemID, LocationID"))) {
        if (allowed.contains(allowanceOf(r.at(0).toString(), r.at(1).toString())))
            continue;
        if (!c.sqlite(listedDose, {r.at(0), r.at(1)}).rows().isEmpty())
            continue;
        found << QStringLiteral("stock taken below zero without the over-stock question answered Proceed for it: %1 "
                                "at %2 from %3 to %4")
                     .arg(r.at(0).toString(), r.at(1).toString(), ledgerFigure(r.at(2)), ledgerFigure(r.at(3)));
    }
    return found;
}

// A request marked issued must have a line the program posted for it, by
// its number, on the slip it now holds.
QStringList requestsMarkedWithoutTheirLine(db::SqliteConnection& c)
{
    QStringList found;
    for (const WatchedQueue& q : kQueues) {
        const QString sql = QStringLiteral(
            "SELECT DISTINCT m.RequestNum, m.IdNum, m.ItemID, ifnull(r.RecordStatus, ''), ifnull(r.%1, '') "
            "FROM temp.ledger_marked m JOIN %2 r ON CAST(r.RequestNum AS TEXT) = m.RequestNum WHERE m.kind = ? "
            "AND NOT EXISTS (SELECT 1 %3 WHERE trim(s.RequestNum) = m.RequestNum AND s.IdNum = m.IdNum "
            "AND trim(s.RefNum) = trim(ifnull(r.%1, '')) AND NOT %4)")
                                .arg(QLatin1String(q.slip), QLatin1String(q.table), kWrittenCard,
                                     isReturn(QStringLiteral("s")));
        const db::Recordset rs = c.sqlite(sql, {QLatin1String(q.name)});
        for (const QVariantList& r : rs.rows())
            found << QStringLiteral("a request marked issued with no line posted for it: %1 %2 of %3 for %4, now '%5' "
                                    "on slip '%6'")
                         .arg(QLatin1String(q.name), r.at(0).toString(), r.at(1).toString(), r.at(2).toString(),
                              r.at(3).toString(), r.at(4).toString());
    }
    return found;
}

QStringList requestsWithdrawnWithoutTheirLine(db::SqliteConnection& c, const QSet<QString>& cancelledLines)
{
    QStringList found;
    for (const QVariantList& r :
         rows(c, QStringLiteral("SELECT kind, RequestNum, IdNum, ItemID FROM temp.ledger_withdrawn ORDER BY rowid"))) {
        if (cancelledLines.contains(queuedAs(r.at(0).toString(), r.at(1).toString())))
            continue;
        found << QStringLiteral("a request withdrawn whose line was not cancelled: %1 %2 of %3 for %4")
                     .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), r.at(3).toString());
    }
    return found;
}

// What the rules read; a session whose database lacks any of it (a test of
// a damaged or incomplete hospital) cannot hold the books.
const char* const kRead[][2] = {
    {"Inventory.tbInvStockCard", "IdNum RefNum ItemID Quantity Amount DocumentKind LocationID RequestNum "
                                 "RequestedItemID CustomerName StockCardID UnitPrice Discount SummaryCode HospNum "
                                 "RoomID PatientType CreditMemoNum SourceKind AccountNum TransDate UnitDoseCode Remarks "
                                 "VerifyID"},
    {"Inventory.tbInvent", "ItemID LocationID OnHand LastInventoryCount"},
    {"Billing.tbCashAssessment", "ORNumber ItemID Quantity Amount UnitPrice Discount RecordStatus PaymentFrom Name"},
    {"Billing.tbCashCreditAdvise", "ORNumber AdviseNo ItemID Quantity Amount UnitPrice Payee"},
    {"Inventory.tbPharmaChargePrint", "ItemID Quantity Amount UnitPrice Discount"},
    {"Inventory.tbPharmaChargePrintDump", "ItemID Quantity Amount UnitPrice Discount"},
    {"Inventory.tbPharmaCompanyMeds", "ItemID Quantity Amount UnitPrice"},
    {"Inventory.tbPharmaCashPrint", "ItemID Quantity Amount UnitPrice DiscountLabel"},
    {"Station.tbNurseHomeMeds", "RequestNum IdNum ItemID Quantity RecordStatus ReferenceNum"},
    {"Station.tbNurseCommunicationFile", "RequestNum IDNum ItemID Quantity RecordStatus ChargeSlip"},
    {"Patient_Data.tbPatient", "IdNum BillingDate isCashBasis"},
    {"Patient_Data.tbHospitalInfo", "PHECartLocID"},
};

bool canHoldTheBooks(db::SqliteConnection& c)
{
    for (const auto& [table, columns] : kRead) {
        const QString name = QString::fromLatin1(table);
        QStringList present;
        const db::Recordset info = c.sqlite(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                            {name.section(u'.', 1), name.section(u'.', 0, 0)});
        for (const auto& row : info.rows())
            present << row.at(0).toString().toLower();
        for (const QString& column : QString::fromLatin1(columns).split(u' '))
            if (!present.contains(column.toLower()))
                return false;
    }
    return true;
}

} // namespace

// A location without an opening count has nothing to be checked against.
QStringList stockOffItsCard(db::SqliteConnection& c)
{
    QStringList found;
    const QString sql = QStringLiteral(
        "SELECT i.ItemID, i.LocationID, ifnull(i.OnHand, 0), ifnull(i.LastInventoryCount, 0), "
        " ifnull((SELECT sum(CASE WHEN %1 OR ifnull(x.Amount, 0) < 0 THEN abs(ifnull(x.Quantity, 0)) "
        "  ELSE -abs(ifnull(x.Quantity, 0)) END) FROM Inventory.tbInvStockCard x "
        "  WHERE x.ItemID = i.ItemID AND x.LocationID = i.LocationID), 0) FROM Inventory.tbInvent i "
        "WHERE i.LastInventoryCount IS NOT NULL")
                            .arg(isReturn(QStringLiteral("x")));
    for (const QVariantList& r : rows(c, sql))
        if (std::abs(r.at(2).toDouble() - r.at(3).toDouble() - r.at(4).toDouble()) > 1e-6)
            found << QStringLiteral("stock on hand is not the opening count plus the card's movements: %1 at %2 has "
                                    "%3 on hand, opening %4, movements %5")
                         .arg(r.at(0).toString(), r.at(1).toString(), ledgerFigure(r.at(2)), ledgerFigure(r.at(3)),
                              ledgerFigure(r.at(4)));
    return found;
}

LedgerWatch::LedgerWatch(std::shared_ptr<db::SqliteConnection> session, std::function<bool()> programWriting)
    : session_(std::move(session))
    , programWriting_(std::move(programWriting))
    , firstAnswer_(answers().size())
    , firstCancel_(cancelledLineRequests().size())
    , firstAllowance_(stockAllowances().size())
    , firstSubstitute_(substitutesPicked().size())
    , firstPrinted_(printedDocuments().size())
    , firstPriceLine_(printedPriceLines().size())
{
    if (!session_)
        return;
    sqlite3_create_function_v2(session_->handle(), kWritingFunction, 0, SQLITE_UTF8 | SQLITE_INNOCUOUS,
                               &programWriting_, &answerProgramWriting, nullptr, nullptr, nullptr);
    QStringList ddl = {
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_written (tbl TEXT NOT NULL, id INTEGER NOT NULL, "
                       "event TEXT NOT NULL)"),
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_order_change (kind TEXT, RequestNum INTEGER, IdNum TEXT, "
                       "ItemID TEXT, OldQuantity REAL, NewQuantity REAL, OldStatus TEXT)"),
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_below_zero (ItemID TEXT, LocationID TEXT, OldOnHand REAL, "
                       "NewOnHand REAL)"),
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_withdrawn (kind TEXT, RequestNum TEXT, IdNum TEXT, "
                       "ItemID TEXT)"),
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_marked (kind TEXT, RequestNum TEXT, IdNum TEXT, "
                       "ItemID TEXT)"),
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_change (seq INTEGER PRIMARY KEY, tbl TEXT NOT NULL)"),
        QStringLiteral("DELETE FROM temp.ledger_written"),
        QStringLiteral("DELETE FROM temp.ledger_order_change"),
        QStringLiteral("DELETE FROM temp.ledger_below_zero"),
        QStringLiteral("DELETE FROM temp.ledger_withdrawn"),
        QStringLiteral("DELETE FROM temp.ledger_marked"),
        QStringLiteral("DELETE FROM temp.ledger_change"),
    };
    int n = 0;
    for (const WatchedTable& t : kWatched) {
        const QStringList events = t.changes ? QStringList{QStringLiteral("INSERT"), QStringLiteral("UPDATE")}
                                             : QStringList{QStringLiteral("INSERT")};
        for (const QString& event : events)
            ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER %2 ON %3 WHEN %4() "
                                  "BEGIN INSERT INTO ledger_written VALUES ('%5', new.rowid, '%2'); END")
                       .arg(++n)
                       .arg(event, QLatin1String(t.table), QLatin1String(kWritingFunction), QLatin1String(t.name));
    }
    for (const WatchedOrders& o : kOrders)
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER UPDATE OF Quantity ON %2 "
                              "WHEN %3() AND old.Quantity IS NOT new.Quantity BEGIN INSERT INTO ledger_order_change "
                              "VALUES ('%4', old.RequestNum, old.IdNum, old.ItemID, old.Quantity, new.Quantity, "
                              "old.RecordStatus); END")
                   .arg(++n)
                   .arg(QLatin1String(o.table), QLatin1String(kWritingFunction), QLatin1String(o.name));
    // A location's stock taken below zero, or further below it.
    ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER UPDATE OF OnHand ON "
                          "Inventory.tbInvent WHEN %2() AND new.OnHand < 0 AND new.OnHand < ifnull(old.OnHand, 0) "
                          "BEGIN INSERT INTO ledger_below_zero VALUES (new.ItemID, new.LocationID, old.OnHand, "
                          "new.OnHand); END")
               .arg(++n)
               .arg(QLatin1String(kWritingFunction));
    for (const WatchedQueue& q : kQueues)
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER UPDATE OF RecordStatus ON %2 "
                              "WHEN %3() AND upper(trim(ifnull(new.RecordStatus, ''))) = 'X' "
                              "AND trim(ifnull(old.RecordStatus, '')) = '' BEGIN INSERT INTO ledger_withdrawn VALUES "
                              "('%4', CAST(old.RequestNum AS TEXT), old.%5, old.ItemID); END")
                   .arg(++n)
                   .arg(QLatin1String(q.table), QLatin1String(kWritingFunction), QLatin1String(q.name),
                        QLatin1String(q.patient));
    for (const WatchedQueue& q : kQueues)
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER UPDATE ON %2 WHEN %3() AND "
                              "((upper(trim(ifnull(new.RecordStatus, ''))) = 'P' AND upper(trim(ifnull(old.RecordStatus, "
                              "''))) <> 'P') OR old.%6 IS NOT new.%6) BEGIN INSERT INTO ledger_marked VALUES ('%4', "
                              "CAST(old.RequestNum AS TEXT), old.%5, old.ItemID); END")
                   .arg(++n)
                   .arg(QLatin1String(q.table), QLatin1String(kWritingFunction), QLatin1String(q.name),
                        QLatin1String(q.patient), QLatin1String(q.slip));
    QSet<QString> reportedTables;
    for (const ReportedChange& r : kReported) {
        if (reportedTables.contains(QLatin1String(r.table)))
            continue;
        reportedTables.insert(QLatin1String(r.table));
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER INSERT ON %2 WHEN %3() "
                              "BEGIN INSERT INTO ledger_change (tbl) VALUES ('%2'); END")
                   .arg(++n)
                   .arg(QLatin1String(r.table), QLatin1String(kWritingFunction));
        QStringList changed;
        for (const QString& column : QString::fromLatin1(r.columns).split(u' '))
            changed << QStringLiteral("old.%1 IS NOT new.%1").arg(column);
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_trigger_%1 AFTER UPDATE ON %2 WHEN %3() "
                              "AND (%4) BEGIN INSERT INTO ledger_change (tbl) VALUES ('%2'); END")
                   .arg(++n)
                   .arg(QLatin1String(r.table), QLatin1String(kWritingFunction), changed.join(QStringLiteral(" OR ")));
    }
    try {
        for (const QString& statement : ddl)
            session_->sqlite(statement);
        watchPrices(*session_, kWritingFunction);
        watching_ = true;
        liveWatches().append(this);
    } catch (const std::exception&) {
        watching_ = false;
    }
}

LedgerWatch::~LedgerWatch()
{
    liveWatches().removeAll(this);
    if (!session_)
        return;
    try {
        const db::Recordset temps = session_->sqlite(
            QStringLiteral("SELECT type, name FROM temp.sqlite_master WHERE name LIKE 'ledger\\_%' ESCAPE '\\' "
                           "ORDER BY type = 'table'"));
        for (const auto& row : temps.rows())
            session_->sqlite(QStringLiteral("DROP %1 IF EXISTS temp.%2").arg(row.at(0).toString(), row.at(1).toString()));
    } catch (const std::exception&) {
    }
    sqlite3_create_function_v2(session_->handle(), kWritingFunction, 0, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

QStringList LedgerWatch::locationsHolding(const QString& item, double onHand) const
{
    QStringList found;
    if (!session_)
        return found;
    try {
        const db::Recordset rs = session_->sqlite(
            QStringLiteral("SELECT trim(LocationID) FROM Inventory.tbInvent WHERE ItemID = ? AND abs(ifnull(OnHand, 0) - "
                           "?) < 1e-6"),
            {item, onHand});
        for (const auto& row : rs.rows())
            found << row.value(0).toString();
    } catch (const std::exception&) {
    }
    return found;
}

QStringList LedgerWatch::findings() const
{
    if (!session_)
        return {};
    db::SqliteConnection& c = *session_;
    QStringList found;
    try {
        if (!canHoldTheBooks(c))
            return {};
        if (!watching_)
            return {QStringLiteral("the books could not be watched: the temporary notes of the session were refused")};
        bool confirmedAboveRefill = false;
        for (qsizetype i = firstAnswer_; i < answers().size(); ++i)
            if (answers().at(i).first.contains(QLatin1String("left for refill")) && answers().at(i).second == vb::vbYes)
                confirmedAboveRefill = true;
        const QSet<QString> allowedBelowZero(stockAllowances().begin() + firstAllowance_, stockAllowances().end());
        QSet<QString> cancelledLines;
        for (qsizetype i = firstCancel_; i < cancelledLineRequests().size(); ++i)
            cancelledLines.insert(cancelledLineRequests().at(i));
        found << slipsReturnedBeyondTheirCharge(c) << receiptsRefundedBeyondWhatWasPaid(c)
              << receiptsWithPaidMoneyOnNoLine(c) << advicesNotToTheReceiptsCustomer(c)
              << advicesNotAtThePricePaid(c) << ordersChanged(c)
              << takeHomeOrdersIssuedBeyondOrdered(c, confirmedAboveRefill) << pricesThatDoNotMakeTheAmount(c)
              << stockCardLinesThatDoNotAddUp(c) << stockCardPricesNotAsCharged(c)
              << printedTotalsOffTheirLines(c, firstPrinted_) << printedPricesOffTheirLines(c, firstPriceLine_)
              << printedRecordsOffTheirLines(c, firstPrinted_)
              << cartLinesForOtherPatients(c) << unitDosesPostedTwiceADay(c, substitutesPicked().mid(firstSubstitute_)) << chargesToClosedBills(c)
              << stockOffItsCard(c) << stockTakenBelowZero(c, allowedBelowZero)
              << requestsWithdrawnWithoutTheirLine(c, cancelledLines) << requestsMarkedWithoutTheirLine(c)
              << reportsWithoutTheirChange(c) << wardReturnsOffTheirCredit(c)
              << classesNotOfTheirFigures(c, firstPrinted_);
    } catch (const std::exception& e) {
        found << QStringLiteral("the books could not be read: %1").arg(QString::fromUtf8(e.what()));
    }
    return found;
}

void noteAnswer(const QString& prompt, int answer)
{
    answers().append({prompt, answer});
    if (prompt == QLatin1String(kCancelQuestion) && answer == vb::vbYes)
        cancelledLineRequests() << currentLinesRequests();
    if (prompt.contains(QLatin1String(kCancelEveryOfItem)) && answer == vb::vbYes)
        cancelledLineRequests() << requestsTheQuestionNames(prompt);
    for (LedgerWatch* watch : liveWatches())
        watch->noteBox(prompt);
}

std::function<void()> noteOnceActed(const QDialog& window)
{
    if (const auto* picker = qobject_cast<const hospital::PickerDialog*>(&window)) {
        if (picker->objectName() != QLatin1String("frmListDrugs") || substituteLocations().isEmpty())
            return {};
        // The drug list a Find Substitute opened: what it gives takes the
        // line with the quantity typed. It is searched, and its stock read,
        // at the current location, which at ZQ may be another pharmacy than
        // the one the line's own item came from.
        return [picked = QPointer<const hospital::PickerDialog>(picker)] {
            QStringList locations = std::exchange(substituteLocations(), {});
            if (!locations.contains(gLocationID.trimmed()))
                locations << gLocationID.trimmed();
            if (picked && picked->result().chosen)
                substitutesPicked() << picked->result().key.trimmed();
            if (picked && picked->result().chosen)
                for (const QString& location : locations)
                    stockAllowances() << allowanceOf(picked->result().key, location);
        };
    }
    const auto* form = qobject_cast<const ui::FormWindow*>(&window);
    auto* overStock = form ? dynamic_cast<dialogs::frmOverStock*>(&form->form()) : nullptr;
    if (!overStock)
        return {};
    const QList<QuestionedLine> lines = linesInQuestion(window);
    // The form outlives its window, which closing may delete.
    return [question = QPointer<dialogs::frmOverStock>(overStock), lines] {
        substituteLocations().clear();
        if (!question || (question->Choice != QLatin1String("1") && question->Choice != QLatin1String("2")))
            return;
        // Proceed takes the line's own item above its stock; so does a Find
        // Substitute whose pick the form cannot find.
        for (const QuestionedLine& line : lines)
            for (const QString& location : line.locations)
                stockAllowances() << allowanceOf(line.item, location);
        if (question->Choice == QLatin1String("2"))
            for (const QuestionedLine& line : lines)
                substituteLocations() << line.locations;
    };
}

void noteStockAllowed(const QString& item, const QString& location)
{
    stockAllowances() << allowanceOf(item, location);
}

void noteCancelledLine(const QString& requestNumber, bool takeHome)
{
    cancelledLineRequests() << queuedAs(takeHome ? QStringLiteral("take-home order") : QStringLiteral("ward request"),
                                        requestNumber);
}

void LedgerWatch::noteBox(const QString& prompt)
{
    if (!session_ || !watching_)
        return;
    qint64 soFar = 0;
    try {
        const db::Recordset rs = session_->sqlite(QStringLiteral("SELECT ifnull(max(seq), 0) FROM temp.ledger_change"));
        soFar = rs.rows().isEmpty() ? 0 : rs.rows().first().value(0).toLongLong();
    } catch (const std::exception&) {
    }
    boxes_.append({prompt, soFar});
}

QStringList LedgerWatch::reportsWithoutTheirChange(db::SqliteConnection& c) const
{
    QStringList found;
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        for (const ReportedChange& r : kReported) {
            if (boxes_[i].prompt != QLatin1String(r.prompt))
                continue;
            const qint64 since = i > 0 ? boxes_[i - 1].changesSoFar : 0;
            const db::Recordset rs =
                c.sqlite(QStringLiteral("SELECT count(*) FROM temp.ledger_change WHERE tbl = ? AND seq > ? AND seq <= ?"),
                         {QLatin1String(r.table), since, boxes_[i].changesSoFar});
            if (rs.rows().value(0).value(0).toLongLong() == 0)
                found << QStringLiteral("\"%1\" said with no %2 changed by the action")
                             .arg(QLatin1String(r.prompt), QLatin1String(r.name));
        }
    }
    return found;
}

} // namespace testsupport
