#include "hospital/db/SqlRunner.h"

#include "platform/db/Procedures.h"
#include "platform/db/SqliteConnection.h"

namespace hospital {

SqlRunner runnerFor(db::SqliteConnection& connection)
{
    return [&connection](const QString& sql, const QVariantList& params) {
        return connection.sqlite(sql, params);
    };
}

SqlRunner runnerFor(db::ProcedureContext& context)
{
    return [&context](const QString& sql, const QVariantList& params) {
        return context.sqlite(sql, params);
    };
}

void inSavepoint(const SqlRunner& sql, const std::function<void()>& body)
{
    sql(QStringLiteral("SAVEPOINT hospital_write"), {});
    try {
        body();
    } catch (...) {
        // The body's error is the one to report. A statement stopped by the
        // time-out, or by a full disk, may have rolled the whole transaction
        // back already, savepoint and all: undoing it again then fails too.
        try {
            sql(QStringLiteral("ROLLBACK TO hospital_write"), {});
            sql(QStringLiteral("RELEASE hospital_write"), {});
        } catch (...) {
        }
        throw;
    }
    sql(QStringLiteral("RELEASE hospital_write"), {});
}

} // namespace hospital
