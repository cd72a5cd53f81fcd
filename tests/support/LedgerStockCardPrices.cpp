#include "support/LedgerStockCardPrices.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Money.h"
#include "support/LedgerFigure.h"

#include <cmath>

namespace testsupport {

namespace {

// The postings that write the stock card, each known by what it writes (the
// first that matches names a line) and the discount its layout sets beside
// the amount.
struct Layout {
    const char* writer;
    const char* matches; // on the line "s"
    const char* discount;
};
const Layout kLayouts[] = {
    {"cash sale", "ifnull(s.SummaryCode, '') = '*' AND ifnull(s.HospNum, '') = 'CASH'", "ifnull(s.Discount, 0)"},
    {"replacement reversal", "s.RoomID = 'OPD' AND s.PatientType = 'O' AND s.CreditMemoNum IS NULL AND s.Amount < 0",
     "0"},
    {"return or adjustment", "ifnull(s.DocumentKind, 0) IN (2, 3)", "0"},
    {"ward request", "s.SourceKind = 1", "ifnull(s.Discount, 0)"},
    {"unit dose", "s.SourceKind = 2", "ifnull(s.Discount, 0)"},
    {"employee's slip", "ifnull(s.AccountNum, '') <> '' AND s.SourceKind IS NULL", "ifnull(s.Discount, 0)"},
    {"charge", "1 = 1", "ifnull(s.Discount, 0)"},
};

} // namespace

QStringList stockCardLinesThatDoNotAddUp(db::SqliteConnection& c)
{
    QStringList found;
    QString writer = QStringLiteral("CASE");
    QString discount = QStringLiteral("CASE");
    for (int i = 0; i < int(std::size(kLayouts)); ++i) {
        writer += QStringLiteral(" WHEN %1 THEN %2").arg(QLatin1String(kLayouts[i].matches)).arg(i);
        discount += QStringLiteral(" WHEN %1 THEN %2")
                        .arg(QLatin1String(kLayouts[i].matches), QLatin1String(kLayouts[i].discount));
    }
    writer += QStringLiteral(" END");
    discount += QStringLiteral(" END");
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT DISTINCT s.StockCardID, s.RefNum, s.ItemID, s.UnitPrice, ifnull(s.Quantity, 0), "
                       " %1, ifnull(s.Amount, 0), %2, ifnull((SELECT n.settings FROM temp.ledger_price_note n "
                       " WHERE n.tbl = 'card' AND n.id = s.rowid ORDER BY n.rowid LIMIT 1), '') "
                       "FROM temp.ledger_written w "
                       "JOIN Inventory.tbInvStockCard s ON s.rowid = w.id AND w.tbl = 'card' "
                       "WHERE s.UnitPrice IS NOT NULL ORDER BY s.StockCardID")
            .arg(discount, writer));
    for (const auto& r : rs.rows()) {
        const double price = r.at(3).toDouble(), quantity = r.at(4).toDouble(), off = r.at(5).toDouble(),
                     amount = r.at(6).toDouble();
        const double within = 0.005 + std::abs(quantity) * 0.00005 + 1e-9;
        double figured = price * quantity - off;
        // Site KVT's employee discount adds the VAT on what is left after it,
        // a figure of its own beside the discount (the site's settings as
        // noted when the line was written).
        const QStringList site = r.at(8).toString().split(u'|');
        if (QLatin1String(kLayouts[r.at(7).toInt()].writer) == QLatin1String("employee's slip") && site.size() > 2
            && site.at(0) == QLatin1String("KVT") && std::abs(figured - amount) > within) {
            const vb::Money left = (vb::MoneyFigure::of(price) * quantity).cents() - vb::Money::fromDouble(off);
            figured = (left + left.percent(site.at(2).toDouble()).cents()).toDouble();
        }
        if (std::abs(figured - amount) > within)
            found << QStringLiteral("a stock-card line does not add up as its %1 lays it out: line %2 of %3 (%4) "
                                    "%5 x %6 - %7 = %8, stored %9")
                         .arg(QLatin1String(kLayouts[r.at(7).toInt()].writer), r.at(0).toString(),
                              r.at(1).toString(), r.at(2).toString(), ledgerFigure(price), ledgerFigure(quantity), ledgerFigure(off),
                              QString::number(figured, 'f', 4), ledgerFigure(amount));
    }
    return found;
}

QStringList stockCardPricesNotAsCharged(db::SqliteConnection& c)
{
    QStringList found;
    const db::Recordset rs = c.sqlite(QStringLiteral(
        "SELECT DISTINCT s.StockCardID, s.RefNum, s.ItemID, s.UnitPrice, m.UnitPrice, s.Quantity, "
        "ifnull(s.Discount, 0), s.Amount FROM temp.ledger_written w "
        "JOIN Inventory.tbInvStockCard s ON s.rowid = w.id AND w.tbl = 'card' "
        "JOIN Inventory.tbPharmaCompanyMeds m ON m.ChargeSlip = s.RefNum AND m.ItemID = s.ItemID "
        "WHERE s.UnitPrice IS NOT NULL AND ifnull(s.Quantity, 0) > 0 ORDER BY s.StockCardID"));
    for (const auto& r : rs.rows()) {
        const double card = r.at(3).toDouble(), charged = r.at(4).toDouble();
        // The line was charged at the company record's price where that
        // price times the quantity, to the cent, less the card's discount is
        // the card's amount.
        const vb::Money made = (vb::Money::fromDouble(charged) * r.at(5).toDouble()).cents()
            - vb::Money::fromDouble(r.at(6).toDouble());
        if (made != vb::Money::fromDouble(r.at(7).toDouble()))
            continue;
        if (std::llround(card * 10000) != std::llround(charged * 10000))
            found << QStringLiteral("a stock-card line does not record the price its line was charged at: line %1 "
                                    "of %2 (%3) records %4, the company record %5")
                         .arg(r.at(0).toString(), r.at(1).toString(), r.at(2).toString(), ledgerFigure(card),
                              ledgerFigure(charged));
    }
    return found;
}

} // namespace testsupport
