/*
 * Registers tsql_object_id for one and two arguments, both served by fnObjectId, which reads only
 * the first. The name is resolved with resolveObjectName; the named database's sqlite_master is
 * then searched for a table or view of that name, ignoring case, and that row's rowid is the
 * answer.
 */
#include "platform/db/SqliteObjectId.h"

#include "platform/db/TsqlDefinitions.h"

#include <QString>
#include <sqlite3.h>

namespace db {

namespace {

// NULL comes back for a NULL name, a name that resolves to no database, a database whose query
// does not prepare, or no matching row.
void fnObjectId(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                           sqlite3_value_bytes(argv[0]));
    const ObjectName name = resolveObjectName(text);
    if (name.database.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    // The database name is one of the six known ones, never the caller's text.
    const QByteArray sql = QStringLiteral("SELECT rowid FROM \"%1\".sqlite_master "
                                          "WHERE type IN ('table', 'view') AND name = ?1 COLLATE NOCASE")
                               .arg(name.database)
                               .toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql.constData(), sql.size(), &stmt, nullptr) != SQLITE_OK) {
        // sqlite3_finalize accepts a null statement, so it is called here whatever prepare left
        // behind.
        sqlite3_finalize(stmt);
        sqlite3_result_null(ctx); // the database is not attached: no such object
        return;
    }
    const QByteArray object = name.object.toUtf8();
    sqlite3_bind_text(stmt, 1, object.constData(), object.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        sqlite3_result_int64(ctx, sqlite3_column_int64(stmt, 0));
    else
        sqlite3_result_null(ctx);
    sqlite3_finalize(stmt);
}

} // namespace

void registerObjectIdFunction(sqlite3* db)
{
    for (int args : {1, 2})
        sqlite3_create_function_v2(db, "tsql_object_id", args, SQLITE_UTF8, nullptr, fnObjectId, nullptr, nullptr,
                                   nullptr);
}

} // namespace db
