#include "support/LedgerPrintedPrices.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Money.h"
#include "platform/vb/NumberFormat.h"
#include "support/PaperAudit.h"

#include <cmath>

namespace testsupport {

namespace {

struct StoredLine {
    QString where; // table and row
    bool priced = false;
    vb::Money unitPrice;
    double quantity = 0;
    vb::Money discount;
    vb::Money amount;
};

// The priced lines the program stored in the session: the stock card's, the
// cashier's assessment lines, the credit advices' and the company records'.
QList<StoredLine> storedLines(db::SqliteConnection& c)
{
    const db::Recordset rs = c.sqlite(QStringLiteral(
        "SELECT 'tbInvStockCard ' || s.rowid, s.UnitPrice IS NOT NULL, ifnull(s.UnitPrice, 0), ifnull(s.Quantity, 0), "
        " ifnull(s.Discount, 0), ifnull(s.Amount, 0) FROM temp.ledger_written w "
        " JOIN Inventory.tbInvStockCard s ON s.rowid = w.id AND w.tbl = 'card' "
        "UNION SELECT 'tbCashAssessment ' || a.rowid, a.UnitPrice IS NOT NULL, ifnull(a.UnitPrice, 0), "
        " ifnull(a.Quantity, 0), ifnull(a.Discount, 0), ifnull(a.Amount, 0) FROM temp.ledger_written w "
        " JOIN Billing.tbCashAssessment a ON a.rowid = w.id AND w.tbl = 'assessment' "
        "UNION SELECT 'tbCashCreditAdvise ' || v.rowid, v.UnitPrice IS NOT NULL, ifnull(v.UnitPrice, 0), "
        " ifnull(v.Quantity, 0), 0, ifnull(v.Amount, 0) FROM temp.ledger_written w "
        " JOIN Billing.tbCashCreditAdvise v ON v.rowid = w.id AND w.tbl = 'advice' "
        "UNION SELECT 'tbPharmaCompanyMeds ' || m.rowid, m.UnitPrice IS NOT NULL, ifnull(m.UnitPrice, 0), "
        " ifnull(m.Quantity, 0), 0, ifnull(m.Amount, 0) FROM temp.ledger_written w "
        " JOIN Inventory.tbPharmaCompanyMeds m ON m.rowid = w.id AND w.tbl = 'company medicines'"));
    QList<StoredLine> lines;
    for (const QVariantList& r : rs.rows())
        lines.append({r.at(0).toString(), r.at(1).toInt() != 0, vb::Money::fromDouble(r.at(2).toDouble()),
                      r.at(3).toDouble(), vb::Money::fromDouble(r.at(4).toDouble()),
                      vb::Money::fromDouble(r.at(5).toDouble())});
    return lines;
}

vb::Money magnitude(vb::Money m)
{
    return m < vb::Money() ? -m : m;
}

// The stored line a printed line prints: its quantity and amount (or what a
// line stored before its discount charges, that discount printed beside
// it), and the discount it prints beside them.
bool prints(const PrintedPriceLine& p, const StoredLine& s)
{
    const vb::Money printed = magnitude(p.amount.cents());
    const bool charged = p.discount && !p.discount->isZero()
        && printed == magnitude((s.amount - s.discount).cents());
    return s.priced && std::abs(std::abs(p.quantity) - std::abs(s.quantity)) < 1e-9
        && (printed == magnitude(s.amount.cents()) || charged)
        && (!p.discount || magnitude(*p.discount) == magnitude(s.discount));
}

} // namespace

QStringList printedPricesOffTheirLines(db::SqliteConnection& c, qsizetype first)
{
    const QList<PrintedPriceLine>& printed = printedPriceLines();
    if (first >= printed.size())
        return {};
    const QList<StoredLine> stored = storedLines(c);
    QStringList found;
    for (qsizetype i = first; i < printed.size(); ++i) {
        const PrintedPriceLine& p = printed.at(i);
        QList<const StoredLine*> lines;
        for (const StoredLine& s : stored)
            if (prints(p, s))
                lines << &s;
        if (lines.isEmpty())
            continue;
        bool atItsPrice = false;
        for (const StoredLine* s : lines)
            atItsPrice = atItsPrice || magnitude(s->unitPrice) == magnitude(p.unitPrice);
        if (!atItsPrice)
            found << QStringLiteral("a paper prints a price its stored line was not charged at: %1, line %2 (%3) "
                                    "prints %4 x %5 = %6, its stored line (%7) holds the price %8")
                         .arg(p.paper)
                         .arg(p.line)
                         .arg(p.name, vb::cstr(p.quantity), p.price, p.amount.text(2), lines.first()->where,
                              lines.first()->unitPrice.toString());
    }
    return found;
}

} // namespace testsupport
