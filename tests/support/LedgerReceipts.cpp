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

// The receipt's item after its replacements: what the last one that gave
// the item gave, and what the customer paid for it; none when no
// replacement gave it.
std::optional<Held> afterReplacements(db::SqliteConnection& c, const QString& receipt, const QString& itemId)
{
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT ItemID, ifnull(Quantity, 0), ifnull(Amount, 0) FROM Inventory.tbInvStockCard "
                       "WHERE RefNum = ? AND RoomID = 'OPD' AND PatientType = 'O' AND CreditMemoNum IS NULL "
                       "ORDER BY StockCardID"),
        {receipt});
    QHash<QString, Held> held;     // after the replacements so far
    QHash<QString, Held> back;     // given back in the replacement being read
    QHash<QString, Held> given;    // given in it
    bool inNewLines = false;
    const auto close = [&] {
        QHash<QString, Held> next;
        for (auto it = given.cbegin(); it != given.cend(); ++it) {
            Held now = *it;
            now.paid = now.amount;
            const Held before = back.value(it.key());
            if (before.quantity > 0 && now.quantity > 0) {
                // Paid for the units held before: what the receipt said less
                // what an earlier replacement put above the payment.
                const Held earlier = held.value(it.key());
                const vb::Money beforePaid = std::max(vb::Money(), before.amount - (earlier.amount - earlier.paid));
                const double kept = std::min(now.quantity, before.quantity);
                const double perUnitBefore = beforePaid.toDouble() / before.quantity;
                const double perUnitNow = now.amount.toDouble() / now.quantity;
                const double paid = kept * std::min(perUnitBefore, perUnitNow) + (now.quantity - kept) * perUnitNow;
                now.paid = std::min(now.amount, vb::Money::fromCents(std::llround(paid * 100 + 1e-6)));
            }
            next.insert(it.key(), now);
        }
        held = next;
        back.clear();
        given.clear();
    };
    for (const auto& row : rs.rows()) {
        const vb::Money amount = money(row.at(2));
        const bool reversal = amount <= vb::Money();
        if (reversal && inNewLines)
            close();
        inNewLines = !reversal;
        Held& h = (reversal ? back : given)[row.at(0).toString().trimmed()];
        h.quantity += row.at(1).toDouble();
        h.amount += reversal ? -amount : amount;
    }
    if (inNewLines)
        close();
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
                       " UNION ALL SELECT a.Quantity, a.Amount FROM Billing.tbCashAssessment a WHERE a.ORNumber = ?1 "
                       "  AND a.ItemID = ?2 AND ifnull(a.RecordStatus, '') <> 'R')"),
        {receipt, itemId});
    const double quantity = sold.rows().first().at(0).toDouble();
    if (quantity <= 0)
        return std::nullopt;
    return sold.rows().first().at(1).toDouble() / quantity;
}

} // namespace

vb::Money amountAboveWhatWasPaid(db::SqliteConnection& c, const QString& receipt, const QString& itemId)
{
    const std::optional<Held> h = afterReplacements(c, receipt, itemId);
    return h ? h->amount - h->paid : vb::Money();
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
        // The unit price to four decimals, never above what a unit was paid.
        const bool aboveThePrice = paid && price > *paid + 0.00005 + 1e-9;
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
