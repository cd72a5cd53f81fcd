#include "platform/db/Connection.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/LoggedStatements.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

namespace db {

Backend backendOf(const QString& connectionString)
{
    const ConnectionString cs(connectionString);
    const QString provider = cs.value(QStringLiteral("Provider")).trimmed();
    if (provider.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0)
        return Backend::Embedded;
    if (provider.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0
        || (provider.isEmpty() && (cs.has(QStringLiteral("Driver")) || cs.has(QStringLiteral("DSN")))))
        return Backend::Odbc;
    throw vb::AppError(3706, QStringLiteral("Provider cannot be found. It may not be properly installed. "
                                            "(Provider=%1; use Provider=SQLite or Provider=ODBC.)")
                                 .arg(provider));
}

Recordset Connection::execute(const QString& sql, const QVariantList& params)
{
    const LoggedStatement logged(sql);
    if (logged.outermost())
        noteRoundTrip(sql);
    try {
        return logged.read(send(sql, params));
    } catch (const vb::AppError& e) {
        logged.refused(e);
        raiseInSave();
    }
}

void Connection::executeForward(const QString& sql, const QVariantList& params, int batchRows,
                                const std::function<void(const Recordset&)>& take)
{
    const LoggedStatement logged(sql);
    if (logged.outermost())
        noteRoundTrip(sql);
    try {
        sendForward(sql, params, batchRows, [&](const Recordset& batch) { take(logged.read(batch)); });
    } catch (const vb::AppError& e) {
        logged.refused(e);
        raiseInSave();
    }
}

Recordset Connection::callProcedure(const QString& name, QList<Parameter>& params)
{
    const QString statement = QStringLiteral("EXEC ") + name;
    const LoggedStatement logged(statement);
    if (logged.outermost())
        noteRoundTrip(statement);
    try {
        return logged.read(sendProcedure(name, params));
    } catch (const vb::AppError& e) {
        logged.refused(e);
        raiseInSave();
    }
}

void Connection::sendForward(const QString& sql, const QVariantList& params, int /*batchRows*/,
                             const std::function<void(const Recordset&)>& take)
{
    take(send(sql, params));
}

void Connection::raiseInSave() const
{
    try {
        throw;
    } catch (const DocumentBusy&) {
        throw;
    } catch (const vb::AppError& e) {
        // On the server a deadlock victim's transaction is already rolled
        // back, and a lock timeout ends the save: the save rolls back either way.
        if (saving_.isEmpty() || (e.number() != kDeadlockVictim && e.number() != kLockTimeout))
            throw;
        throw DocumentBusy(e.number(), saving_.first());
    }
}

std::shared_ptr<Connection> openConnection(const QString& connectionString)
{
    if (backendOf(connectionString) == Backend::Embedded)
        return std::make_shared<SqliteConnection>(connectionString);
    return std::make_shared<OdbcConnection>(connectionString);
}

ReadsTogether::ReadsTogether(Connection& connection)
    : connection_(connection)
{
    connection_.holdReads();
}

ReadsTogether::~ReadsTogether()
{
    try {
        connection_.releaseReads();
    } catch (...) {
        // Ending a read-only transaction loses nothing; the next statement
        // reports a connection that is really broken.
    }
}

TransactionScope::TransactionScope(Connection& connection)
    : connection_(connection)
{
    connection_.beginTransaction();
}

TransactionScope::~TransactionScope()
{
    if (done_)
        return;
    try {
        if (connection_.transactionDepth() > 0)
            connection_.rollback();
    } catch (...) {
        // Leaving by an exception already: the rollback's own failure adds nothing.
    }
}

void TransactionScope::commit()
{
    done_ = true;
    connection_.commit();
}

} // namespace db
