#pragma once
// Every column of a table's primary key takes no NULL, as on the server.
// SQLite lets a key other than its own row number hold NULL unless the
// column says NOT NULL, which the tables of earlier versions did not say: the
// upgrade makes each such table again by this version's definition, keeping
// its rows, indexes and triggers.
#include <QString>
#include <QStringList>
#include <QVector>

namespace db {
class SqliteConnection;
}

namespace hospital {

// A table this version makes whose key takes NULL, and the key's columns that do.
struct KeyTakingNull {
    QString database;
    QString table;
    QStringList columns;
};
QVector<KeyTakingNull> keysTakingNull(db::SqliteConnection& connection);

// "Inventory.tbPharmaSwitch holds 2 rows whose IDKey is NULL", for each
// table that holds such rows: no table keeps them once made again.
QStringList rowsWithoutTheirKey(db::SqliteConnection& connection, const QVector<KeyTakingNull>& keys);

// Makes each table whose key takes NULL again by this version's definition,
// inside the caller's transaction: the table, its rows with their row
// numbers, then its indexes and triggers (after the rows, so that no trigger
// moves anything for a row only copied). Returns how many tables.
int makeKeysTakeNoNull(db::SqliteConnection& connection);

} // namespace hospital
