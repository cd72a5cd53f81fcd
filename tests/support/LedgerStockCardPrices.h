#pragma once
// The stock card's lines read as an auditor reads them: each as the posting
// that wrote it lays it out, its unit price kept to the money column's four
// decimals. Every layout keeps unit price x quantity - discount = amount:
// - a cash sale's line: the item's price, the discount that price leaves
//   above what was paid, and the amount paid;
// - a replacement's reversal and new lines: the line's price, no discount
//   (a reversal's price and amount negated);
// - a return or an adjustment: the price charged at issue, no discount;
// - a charge to a slip (ward requests, unit dose, manual and company postings,
//   the employee's slip, package requests): the price before the line's
//   discount and the discount beside the amount after it; at site KVT the
//   employee's slip adds the VAT on what the discount leaves, a figure of its
//   own (price x quantity - discount + VAT = amount).
// A line's tolerance is what four decimals of unit price times its quantity
// can carry, plus half a cent.
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// The stock-card lines written in the session (temp.ledger_written, table
// "card") that do not add up in their layout, one finding each.
QStringList stockCardLinesThatDoNotAddUp(db::SqliteConnection& c);

// The stock-card lines written in the session whose unit price is not the
// price their line was charged at: a company medicine's line beside its
// company record (a mark-up price keeps its four decimals: 2.925 x 3 is
// charged 8.78, and the card records 2.925, not 8.78 / 3).
QStringList stockCardPricesNotAsCharged(db::SqliteConnection& c);

} // namespace testsupport
