#pragma once
// The hospital's server refuses a text longer than its column ("String or
// binary data would be truncated") where the embedded database stores it
// whole. A test's database is read at its end for such values, so that a
// write which would fail on the server fails the test that made it.
#include <QStringList>

namespace db {
class Connection;
}

namespace testsupport {

// One line per column holding a longer value than its declared size:
// "Inventory.tbInvStockCard.DoctorID VARCHAR(10): 'DR. JUAN CRUZ' (13)".
// Only the embedded database is read; another connection gives none.
QStringList valuesLongerThanTheirColumns(db::Connection& session);

} // namespace testsupport
