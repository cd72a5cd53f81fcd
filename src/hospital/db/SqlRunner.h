#pragma once
// One way to send SQLite text to the attached hospital databases, whether
// from a connection (schema, demo data) or from inside a procedure.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVariantList>
#include <functional>

namespace db {
class SqliteConnection;
class ProcedureContext;
}

namespace hospital {

using SqlRunner = std::function<db::Recordset(const QString& sql, const QVariantList& params)>;

SqlRunner runnerFor(db::SqliteConnection& connection);
SqlRunner runnerFor(db::ProcedureContext& context);

// Runs body inside a SAVEPOINT: everything it wrote stays, or nothing does.
void inSavepoint(const SqlRunner& sql, const std::function<void()>& body);

} // namespace hospital
