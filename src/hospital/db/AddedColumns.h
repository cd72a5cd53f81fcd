#pragma once
// The columns a later version gave tables an earlier version made: a
// database made before them lacks them until the upgrade adds them (SQLite
// adds a column in place, its rows keeping NULL in it).
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace hospital {

// "Inventory.tbInvStockCard.UnitCost" for each column the database lacks.
QStringList missingColumns(db::SqliteConnection& connection);

// Adds each column the database lacks, inside the caller's transaction;
// returns the columns added.
QStringList addMissingColumns(db::SqliteConnection& connection);

} // namespace hospital
