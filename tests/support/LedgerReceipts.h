#pragma once
// What the customer of a paid receipt paid for its items, as an auditor works
// it out from the rows: the sale's lines and paid assessments, then each
// replacement in turn. A replacement moves no money: the units of an item the
// customer held keep what was paid for them (never more than the new price),
// and the units the customer did not hold were paid at their new price. So a
// new line's amount above that (an item dearer since the sale, a quarter
// rounded up) is no payment, and no credit advice may give it back.
#include "platform/vb/Money.h"

#include <QString>
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace testsupport {

// The amount of the receipt's item that the last replacement put above what
// the customer paid for it (0 when none).
vb::Money amountAboveWhatWasPaid(db::SqliteConnection& c, const QString& receipt, const QString& itemId);

// The credit advice lines written in the session whose unit price is not what
// one unit of the receipt's line was paid (to the column's four decimals), or
// whose refund is not that price times the quantity within the cent that
// sharing out a payment can move.
QStringList advicesNotAtThePricePaid(db::SqliteConnection& c);

} // namespace testsupport
