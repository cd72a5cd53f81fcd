#include "support/LedgerReceipts.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

vb::Money money(const QVariant& v)
{
    return vb::Money::fromDouble(v.toDouble());
}

struct Held {
    double quantity = 0;
    vb::Money paid;   // what the customer paid for these units
    vb::Money amount; // what the receipt says they are worth
};

// The receipt's items after its replacements: what the last one gave of
// each, and what the customer paid for it. All that was paid for what a
// replacement took back pays for what it gave, each new line its share by
// amount, the last in order the rest.
QHash<QString, Held> afterReplacements(db::SqliteConnection& c, const QString& receipt)
{
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT ItemID, CASE WHEN ifnull(Amount, 0) <= 0 THEN ifnull(QtyIssued, Quantity) "
                       "ELSE ifnull(Quantity, 0) END, ifnull(Amount, 0) FROM Inventory.tbInvStockCard "
                       "WHERE RefNum = ? AND RoomID = 'OPD' AND PatientType = 'O' AND CreditMemoNum IS NULL "
                       "ORDER BY StockCardID"),
        {receipt});
    QHash<QString, Held> held;     // after the replacements so far
    QHash<QString, Held> back;     // given back in the replacement being read
    QHash<QString, Held> given;    // given in it
    QStringList order;             // the items given, as they first came
    bool inNewLines = false;
    const auto close = [&] {
        double credit = 0;
        for (auto it = back.cbegin(); it != back.cend(); ++it) {
            const Held earlier = held.value(it.key());
            credit += std::max(0.0, it->amount.toDouble() - (earlier.amount - earlier.paid).toDouble());
        }
        double total = 0;
        for (const QString& item : order)
            total += given.value(item).amount.toDouble();
        QHash<QString, Held> next;
        double shared = 0;
        for (const QString& item : order) {
            Held now = given.value(item);
            const double weight = total != 0 ? now.amount.toDouble() / total : 0;
            const double paid = item == order.last() ? credit - shared
                                                     : double(std::llround(credit * weight * 100)) / 100;
            shared += paid;
            now.paid = vb::Money::fromCents(std::llround(paid * 100));
            next.insert(item, now);
        }
        held = next;
        back.clear();
        given.clear();
        order.clear();
    };
    for (const auto& row : rs.rows()) {
        const vb::Money amount = money(row.at(2));
        const bool reversal = amount <= vb::Money();
        if (reversal && inNewLines)
            close();
        inNewLines = !reversal;
        const QString item = row.at(0).toString().trimmed();
        if (!reversal && !order.contains(item))
            order << item;
        Held& h = (reversal ? back : given)[item];
        h.quantity += row.at(1).toDouble();
        h.amount += reversal ? -amount : amount;
    }
    if (inNewLines)
        close();
    return held;
}

std::optional<Held> afterReplacements(db::SqliteConnection& c, const QString& receipt, const QString& itemId)
{
    const QHash<QString, Held> held = afterReplacements(c, receipt);
    if (!held.contains(itemId.trimmed()))
        return std::nullopt;
    return held.value(itemId.trimmed());
}

// What one unit of the receipt's item was paid: at the sale, or at the last
// replacement that gave it.
std::optional<double> paidPerUnit(db::SqliteConnection& c, const QString& receipt, const QString& itemId)
{
    if (const std::optional<Held> h = afterReplacements(c, receipt, itemId))
        return h->quantity > 0 ? std::optional<double>(h->paid.toDouble() / h->quantity) : std::nullopt;
    const db::Recordset sold = c.sqlite(
        QStringLiteral("SELECT ifnull(sum(q), 0), ifnull(sum(a), 0) FROM ("
                       " SELECT x.Quantity AS q, x.Amount AS a FROM Inventory.tbInvStockCard x WHERE x.RefNum = ?1 "
                       "  AND x.ItemID = ?2 AND ifnull(x.Amount, 0) > 0 AND ifnull(x.DocumentKind, 0) NOT IN (2, 3) "
                       "  AND NOT (ifnull(x.RoomID, '') = 'OPD' AND ifnull(x.PatientType, '') = 'O') "
                       " UNION ALL SELECT a.Quantity, %1 FROM Billing.tbCashAssessment a WHERE a.ORNumber = ?1 "
                       "  AND a.ItemID = ?2 AND ifnull(a.RecordStatus, '') <> 'R')")
            .arg(paidOnAssessmentLine()),
        {receipt, itemId});
    const double quantity = sold.rows().first().at(0).toDouble();
    if (quantity <= 0)
        return std::nullopt;
    return sold.rows().first().at(1).toDouble() / quantity;
}

} // namespace

QString paidOnAssessmentLine(const QString& a)
{
    // The site as the database records it: the program's own setting is
    // gone by the time the books are read.
    // A price kept to four decimals makes the amount to the cent at some
    // price within half a unit of its fourth decimal.
    return QStringLiteral("CASE WHEN ifnull(%1.Discount, 0) <> 0 AND abs(ifnull(%1.UnitPrice, 0) * ifnull(%1.Quantity, 0) "
                          "- ifnull(%1.Amount, 0)) <= 0.00005 * abs(ifnull(%1.Quantity, 0)) + 0.005 "
                          "AND EXISTS (SELECT 1 FROM Patient_Data.tbHospitalInfo h "
                          "WHERE h.ClientName = 'OBRIX') THEN ifnull(%1.Amount, 0) - %1.Discount "
                          "ELSE ifnull(%1.Amount, 0) END")
        .arg(a);
}

vb::Money amountAboveWhatWasPaid(db::SqliteConnection& c, const QString& receipt, const QString& itemId)
{
    const std::optional<Held> h = afterReplacements(c, receipt, itemId);
    return h ? h->amount - h->paid : vb::Money();
}

QStringList receiptsWithPaidMoneyOnNoLine(db::SqliteConnection& c)
{
    QStringList found;
    // The receipts a replacement (its new lines) or a credit advice of the
    // session wrote under.
    const db::Recordset receipts = c.sqlite(QStringLiteral(
        "SELECT s.RefNum FROM temp.ledger_written w JOIN Inventory.tbInvStockCard s "
        "ON s.rowid = w.id AND w.tbl = 'card' WHERE s.RoomID = 'OPD' AND s.PatientType = 'O' "
        "AND s.CreditMemoNum IS NULL AND ifnull(s.Amount, 0) > 0 "
        "UNION SELECT v.ORNumber FROM temp.ledger_written w JOIN Billing.tbCashCreditAdvise v "
        "ON v.rowid = w.id AND w.tbl = 'advice'"));
    for (const auto& r : receipts.rows()) {
        const QString receipt = r.at(0).toString();
        // Paid: the sale's own lines and the paid assessments; refunded: the
        // credit advices; still held: each item's units as the receipt's rows
        // stand (a reversal takes away the units it gave back) less those
        // the advices took back.
        const db::Recordset figures = c.sqlite(
            QStringLiteral(
                "SELECT (SELECT ifnull(sum(x.Amount), 0) FROM Inventory.tbInvStockCard x "
                " WHERE x.RefNum = ?1 AND x.CreditMemoNum IS NULL AND ifnull(x.Amount, 0) > 0 "
                " AND ifnull(x.DocumentKind, 0) NOT IN (2, 3) "
                " AND NOT (ifnull(x.RoomID, '') = 'OPD' AND ifnull(x.PatientType, '') = 'O')) "
                "+ (SELECT ifnull(sum(%1), 0) FROM Billing.tbCashAssessment a "
                " WHERE a.ORNumber = ?1 AND ifnull(a.RecordStatus, '') <> 'R'), "
                "(SELECT ifnull(sum(v.Amount), 0) FROM Billing.tbCashCreditAdvise v WHERE v.ORNumber = ?1), "
                "(SELECT count(*) FROM (SELECT ItemID, sum(q) AS q FROM ("
                " SELECT x.ItemID, CASE WHEN ifnull(x.RoomID, '') = 'OPD' AND ifnull(x.PatientType, '') = 'O' "
                "  AND ifnull(x.Amount, 0) <= 0 THEN -ifnull(x.QtyIssued, x.Quantity) ELSE x.Quantity END AS q "
                "  FROM Inventory.tbInvStockCard x WHERE x.RefNum = ?1 AND x.CreditMemoNum IS NULL "
                "  AND ifnull(x.DocumentKind, 0) NOT IN (2, 3) "
                " UNION ALL SELECT a.ItemID, a.Quantity FROM Billing.tbCashAssessment a "
                "  WHERE a.ORNumber = ?1 AND ifnull(a.RecordStatus, '') <> 'R' "
                " UNION ALL SELECT v.ItemID, -v.Quantity FROM Billing.tbCashCreditAdvise v WHERE v.ORNumber = ?1) "
                " GROUP BY ItemID HAVING sum(q) > 0))")
                .arg(paidOnAssessmentLine()),
            {receipt});
        const QVariantList f = figures.rows().first();
        const double paid = f.at(0).toDouble(), refunded = f.at(1).toDouble();
        const bool nothingHeld = f.at(2).toInt() == 0;
        // A refund above the payment is the rule above's finding.
        if (nothingHeld && std::llround(refunded * 100) < std::llround(paid * 100))
            found << QStringLiteral("paid money on no line: receipt %1 was paid %2, and with nothing left to "
                                    "take back its credit advices refunded %3")
                         .arg(receipt, QString::number(paid, 'f', 2), QString::number(refunded, 'f', 2));
    }
    return found;
}

QStringList advicesNotAtThePricePaid(db::SqliteConnection& c)
{
    QStringList found;
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT DISTINCT v.rowid, v.ORNumber, v.ItemID, ifnull(v.UnitPrice, 0), ifnull(v.Quantity, 0), "
                       " ifnull(v.Amount, 0) FROM temp.ledger_written w JOIN Billing.tbCashCreditAdvise v "
                       " ON v.rowid = w.id AND w.tbl = 'advice'"));
    for (const auto& r : rs.rows()) {
        const QString receipt = r.at(1).toString();
        const QString item = r.at(2).toString();
        const double price = r.at(3).toDouble(), quantity = r.at(4).toDouble(), amount = r.at(5).toDouble();
        const std::optional<double> paid = paidPerUnit(c, receipt, item);
        // The unit price to four decimals: what a unit was paid.
        const bool aboveThePrice = paid && std::abs(price - *paid) > 0.00005 + 1e-9;
        // Each refund is a share of what is left of the payment, to the cent:
        // the shares of one line move by less than a cent from price x quantity.
        const bool notItsShare = std::abs(price * quantity - amount) > 0.01 + std::abs(quantity) * 0.00005 + 1e-9;
        if (aboveThePrice || notItsShare)
            found << QStringLiteral("a credit advice line is not at the unit price paid: advice row %1 of receipt %2 "
                                    "refunds %3 x %4 = %5, one unit was paid %6")
                         .arg(r.at(0).toString(), receipt, QString::number(price, 'g', 15),
                              QString::number(quantity, 'g', 15), QString::number(amount, 'g', 15),
                              paid ? QString::number(*paid, 'f', 4) : QStringLiteral("nothing"));
    }
    return found;
}

} // namespace testsupport
