#include "hospital/db/KeyColumns.h"

#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlLexer.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>

namespace hospital {

namespace {

QString tableOf(const KeyTakingNull& key)
{
    return db::quoteName(key.database) + QLatin1Char('.') + db::quoteName(key.table);
}

QStringList columnNames(db::SqliteConnection& connection, const QString& database, const QString& table)
{
    QStringList names;
    const db::Recordset info = connection.sqlite(
        QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) ORDER BY cid"), {table, database});
    for (const auto& row : info.rows())
        names << row.at(0).toString();
    return names;
}

// An index's or trigger's text as SQLite keeps it ("CREATE INDEX ixX ON
// tbX ..."), made on its table's database.
QString inDatabase(const QString& sql, const QString& database)
{
    static const QRegularExpression head(QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?(?:INDEX|TRIGGER)\\s+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString text = sql;
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        throw vb::AppError(vb::err::Unspecified, QStringLiteral("Cannot make again: %1").arg(sql));
    return text.insert(m.capturedLength(1), db::quoteName(database) + QLatin1Char('.'));
}

} // namespace

QVector<KeyTakingNull> keysTakingNull(db::SqliteConnection& connection)
{
    QVector<KeyTakingNull> keys;
    for (const QString& database : db::TsqlTranslator::databases()) {
        // Each table's key columns, whether they take NULL, and their type.
        const db::Recordset columns = connection.sqlite(
            QStringLiteral("SELECT m.name, p.name, NOT p.\"notnull\", upper(p.type) = 'INTEGER' FROM "
                           "%1.sqlite_master m, pragma_table_info(m.name, ?1) p WHERE m.type = 'table' AND "
                           "m.name NOT LIKE 'sqlite_%' AND p.pk > 0 ORDER BY m.name, p.pk")
                .arg(db::quoteName(database)),
            {database});
        const auto& rows = columns.rows();
        for (qsizetype i = 0; i < rows.size();) {
            const QString table = rows.at(i).at(0).toString();
            qsizetype end = i;
            KeyTakingNull key{database, table, {}};
            for (; end < rows.size() && rows.at(end).at(0).toString() == table; ++end) {
                if (rows.at(end).at(2).toBool())
                    key.columns << rows.at(end).at(1).toString();
            }
            // A key of one INTEGER column is the row's own number, never NULL.
            const bool rowNumber = end - i == 1 && rows.at(i).at(3).toBool();
            if (!key.columns.isEmpty() && !rowNumber && definesTable(database, table))
                keys << key;
            i = end;
        }
    }
    return keys;
}

QStringList rowsWithoutTheirKey(db::SqliteConnection& connection, const QVector<KeyTakingNull>& keys)
{
    QStringList found;
    for (const KeyTakingNull& key : keys) {
        QStringList nulls;
        for (const QString& column : key.columns)
            nulls << db::quoteName(column) + QLatin1String(" IS NULL");
        const qlonglong rows =
            connection
                .sqlite(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                            .arg(tableOf(key), nulls.join(QLatin1String(" OR "))))
                .field(0)
                .toLongLong();
        if (rows > 0)
            found << QStringLiteral("%1.%2 holds %3 %4 whose %5 %6 NULL")
                         .arg(key.database, key.table)
                         .arg(rows)
                         .arg(rows == 1 ? QStringLiteral("row") : QStringLiteral("rows"),
                              key.columns.join(QLatin1String(" or ")),
                              key.columns.size() == 1 ? QStringLiteral("is") : QStringLiteral("are"));
    }
    return found;
}

int makeKeysTakeNoNull(db::SqliteConnection& connection)
{
    // In steps over all the tables, so that the tables' columns are read
    // again once, not after each table: kept aside, made again, filled,
    // then given their indexes and triggers.
    const QVector<KeyTakingNull> keys = keysTakingNull(connection);
    QVector<QStringList> columns, objects;
    for (int i = 0; i < keys.size(); ++i) {
        const KeyTakingNull& key = keys.at(i);
        columns << columnNames(connection, key.database, key.table);
        objects << QStringList();
        const db::Recordset kept = connection.sqlite(
            QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE tbl_name = ?1 AND type IN ('index', 'trigger') "
                           "AND sql IS NOT NULL ORDER BY type, name")
                .arg(db::quoteName(key.database)),
            {key.table});
        for (const auto& row : kept.rows())
            objects.last() << inDatabase(row.at(0).toString(), key.database);
        connection.sqlite(QStringLiteral("CREATE TEMP TABLE tolbrane_kept%1 AS SELECT rowid AS tolbrane_row, * FROM %2")
                              .arg(i)
                              .arg(tableOf(key)));
    }
    for (const KeyTakingNull& key : keys) {
        connection.sqlite(QStringLiteral("DROP TABLE %1").arg(tableOf(key)));
        createTable(connection, key.database, key.table);
    }
    for (int i = 0; i < keys.size(); ++i) {
        const KeyTakingNull& key = keys.at(i);
        const QStringList made = columnNames(connection, key.database, key.table);
        QStringList quoted;
        for (const QString& column : columns.at(i)) {
            if (!made.contains(column, Qt::CaseInsensitive))
                throw vb::AppError(vb::err::Unspecified,
                                   QStringLiteral("%1.%2 has a column %3 this version's table has not: it is not made "
                                                  "again.")
                                       .arg(key.database, key.table, column));
            quoted << db::quoteName(column);
        }
        connection.sqlite(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT tolbrane_row, %2 FROM temp.tolbrane_kept%3 "
                                         "ORDER BY tolbrane_row")
                              .arg(tableOf(key), quoted.join(QLatin1String(", ")))
                              .arg(i));
    }
    for (int i = 0; i < keys.size(); ++i) {
        connection.sqlite(QStringLiteral("DROP TABLE temp.tolbrane_kept%1").arg(i));
        for (const QString& object : objects.at(i))
            connection.sqlite(object);
    }
    return int(keys.size());
}

} // namespace hospital
