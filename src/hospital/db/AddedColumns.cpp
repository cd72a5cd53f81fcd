#include "hospital/db/AddedColumns.h"

#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlLexer.h"

namespace hospital {

namespace {

struct AddedColumn {
    const char* database;
    const char* table;
    const char* column;
    const char* definition; // as the table's CREATE states it
};

// In the order they were added.
const AddedColumn kAdded[] = {
    // The cost a line was sold at (LineCosts.h).
    {"Inventory", "tbInvStockCard", "UnitCost", "MONEY"},
    {"Billing", "tbCashAssessment", "UnitCost", "MONEY"},
};

QString nameOf(const AddedColumn& c)
{
    return QStringLiteral("%1.%2.%3").arg(QLatin1String(c.database), QLatin1String(c.table), QLatin1String(c.column));
}

bool lacks(db::SqliteConnection& connection, const AddedColumn& c)
{
    return connection
               .sqlite(QStringLiteral("SELECT count(*) FROM pragma_table_info(?1, ?2) WHERE name = ?3 COLLATE NOCASE"),
                       {QLatin1String(c.table), QLatin1String(c.database), QLatin1String(c.column)})
               .field(0)
               .toInt()
        == 0;
}

} // namespace

QStringList missingColumns(db::SqliteConnection& connection)
{
    QStringList missing;
    for (const AddedColumn& c : kAdded)
        if (lacks(connection, c))
            missing << nameOf(c);
    return missing;
}

QStringList addMissingColumns(db::SqliteConnection& connection)
{
    QStringList added;
    for (const AddedColumn& c : kAdded) {
        if (!lacks(connection, c))
            continue;
        connection.sqlite(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                              .arg(db::quoteName(QLatin1String(c.database)), db::quoteName(QLatin1String(c.table)),
                                   db::quoteName(QLatin1String(c.column)), QLatin1String(c.definition)));
        added << nameOf(c);
    }
    return added;
}

} // namespace hospital
