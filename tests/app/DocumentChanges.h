#pragma once
// The statements of a text that change rows (UPDATE, DELETE, and an
// INSERT's ON CONFLICT ... DO UPDATE), each with its table and its key: the
// columns its WHERE (or its conflict target) ties to a value, in every row
// it reaches. A column compared only inside an OR, or with LIKE, ties
// nothing.
#include <QString>
#include <QStringList>

namespace sweeps {

struct RowChange {
    QString verb;   // "UPDATE", "DELETE" or "UPSERT"
    QString table;  // "station.tbnursehomemeds"; a placeholder ("%1") when the code supplies it
    QStringList key; // columns, as written, sorted case-blind
    QString text;   // the statement, blanks folded
};

QList<RowChange> rowChangesIn(const QString& text);

// The table name as the sweeps compare it: lower case, the "dbo" schema and
// brackets dropped ("Inventory..tbInvStockcard" -> "inventory.tbinvstockcard").
QString tableKey(const QString& name);

} // namespace sweeps
