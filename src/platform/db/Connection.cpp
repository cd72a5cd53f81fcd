#include "platform/db/Connection.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/LoggedStatements.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/StatementWait.h"
#include "platform/vb/AppError.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/WorkCancelled.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace db {

namespace {

// The server takes at most 2,100 parameters and 1,000 rows a statement.
constexpr int kMostParameters = 2000;
constexpr int kMostRows = 1000;

// Rows of one table and columns written in as few statements as the server
// takes, every value bound.
void writeRows(Connection& connection, const QString& table, const QStringList& columns,
               const QList<QVariantList>& rows)
{
    const int perStatement = std::clamp(kMostParameters / std::max<int>(1, columns.size()), 1, kMostRows);
    QStringList marks;
    marks.fill(QStringLiteral("?"), columns.size());
    const QString row = QStringLiteral("(%1)").arg(marks.join(QStringLiteral(", ")));
    for (int first = 0; first < rows.size(); first += perStatement) {
        const int count = std::min<int>(perStatement, rows.size() - first);
        QStringList values;
        values.fill(row, count);
        QVariantList parameters;
        for (int i = first; i < first + count; ++i)
            parameters << rows[i];
        connection.execute(QStringLiteral("Insert Into %1 (%2) Values %3")
                               .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                           parameters);
    }
}

} // namespace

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

template <typename Send>
Recordset Connection::loggedRows(const LoggedStatement& logged, Send send)
{
    // The rows are returned where the backend made them: a variable of a try
    // block would be moved out and let go on the way.
    Recordset rows = [&] {
        try {
            return send();
        } catch (const vb::AppError& e) {
            logged.refused(e);
            raiseInSave(transactionDepth() > 0);
        }
    }();
    logged.read(rows);
    return rows;
}

Recordset Connection::execute(const QString& sql, const QVariantList& params)
{
    refuseBetweenRoundTrips();
    writeGatheredRowsBefore(sql);
    const StatementScope scope;
    const LoggedStatement logged(sql);
    if (logged.outermost())
        sendingRoundTrip(sql);
    return loggedRows(logged, [&] { return send(sql, params); });
}

void Connection::executeForward(const QString& sql, const QVariantList& params, int batchRows,
                                const std::function<void(const Recordset&)>& take)
{
    refuseBetweenRoundTrips();
    writeGatheredRowsBefore(sql);
    const StatementScope scope;
    const LoggedStatement logged(sql);
    if (logged.outermost())
        sendingRoundTrip(sql);
    try {
        sendForward(sql, params, batchRows, [&](const Recordset& batch) {
            logged.read(batch);
            take(batch);
        });
    } catch (const vb::AppError& e) {
        logged.refused(e);
        raiseInSave(transactionDepth() > 0);
    }
}

Recordset Connection::callProcedure(const QString& name, QList<Parameter>& params)
{
    refuseBetweenRoundTrips();
    writeGatheredRows(); // what a procedure reads is not known here
    const StatementScope scope;
    const QString statement = QStringLiteral("EXEC ") + name;
    const LoggedStatement logged(statement);
    if (logged.outermost())
        sendingRoundTrip(statement);
    return loggedRows(logged, [&] { return sendProcedure(name, params); });
}

void Connection::refuseBetweenRoundTrips() const
{
    if (betweenRoundTrips_)
        throw vb::HandlerStopped();
}

void Connection::sendingRoundTrip(const QString& statement)
{
    noteRoundTrip(statement);
    if (!statementsAreRoundTrips() && !roundTripsCrossANetwork())
        return;
    betweenRoundTrips_ = true;
    StatementWait wait;
    wait.writes = transactionDepth() > 0;
    wait.betweenRoundTrips = true;
    const bool goOn = statementWaits(wait);
    betweenRoundTrips_ = false;
    if (!goOn)
        throw vb::WorkCancelled();
}

void Connection::beginTransaction()
{
    refuseBetweenRoundTrips();
    const StatementScope scope;
    const bool outermost = transactionDepth() == 0;
    if (outermost)
        atCommit_.clear();
    if (outermost && !saveWait_) {
        applySaveWait(true);
        saveWait_ = true;
    }
    try {
        sendBegin();
    } catch (...) {
        if (outermost)
            endSaveWait();
        throw;
    }
}

void Connection::commit()
{
    refuseBetweenRoundTrips();
    if (transactionDepth() == 1)
        writeGatheredRows();
    const StatementScope scope;
    try {
        sendCommit();
    } catch (const vb::AppError&) {
        // A commit that cannot finish undoes the transaction.
        if (transactionDepth() == 0)
            endSaveWait();
        raiseInSave(true);
    }
    if (transactionDepth() == 0)
        endSaveWait();
}

void Connection::rollback()
{
    atCommit_.clear();
    const StatementScope scope;
    try {
        sendRollback();
    } catch (...) {
        if (transactionDepth() == 0)
            endSaveWait();
        throw;
    }
    endSaveWait();
}

void Connection::insertAtCommit(const QString& table, const QStringList& columns, const QVariantList& values)
{
    if (transactionDepth() == 0) {
        writeRows(*this, table, columns, {values});
        return;
    }
    for (GatheredRows& g : atCommit_)
        if (g.table == table && g.columns == columns) {
            g.rows << values;
            return;
        }
    atCommit_.append({table, columns, {values}});
}

void Connection::writeGatheredRowsBefore(const QString& statement)
{
    if (atCommit_.isEmpty())
        return;
    // A procedure called by its name may read or change any table.
    static const QRegularExpression plainStatement(
        QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"), QRegularExpression::CaseInsensitiveOption);
    bool reads = !plainStatement.match(statement).hasMatch();
    for (const GatheredRows& g : atCommit_)
        reads = reads || statement.contains(g.table.section(QLatin1Char('.'), -1), Qt::CaseInsensitive);
    if (reads)
        writeGatheredRows();
}

void Connection::writeGatheredRows()
{
    if (atCommit_.isEmpty())
        return;
    const QList<GatheredRows> gathered = std::exchange(atCommit_, {});
    try {
        for (const GatheredRows& g : gathered)
            writeRows(*this, g.table, g.columns, g.rows);
    } catch (...) {
        try {
            if (transactionDepth() > 0)
                rollback();
        } catch (...) {
            // The write's own error says what went wrong.
        }
        throw;
    }
}

void Connection::beginSave(const QList<DocumentKey>& documents)
{
    saves_.append(documents);
    if (saveWait_)
        return;
    applySaveWait(true);
    saveWait_ = true;
}

void Connection::endSave()
{
    if (!saves_.isEmpty())
        saves_.removeLast();
    if (transactionDepth() == 0)
        endSaveWait();
}

void Connection::endSaveWait()
{
    // A save under way waits as a save until it ends, its transaction over or not.
    if (!saveWait_ || !saves_.isEmpty())
        return;
    saveWait_ = false;
    try {
        applySaveWait(false);
    } catch (...) {
        // A connection that cannot say it reports itself at its next statement.
    }
}

void Connection::sendForward(const QString& sql, const QVariantList& params, int /*batchRows*/,
                             const std::function<void(const Recordset&)>& take)
{
    take(send(sql, params));
}

void Connection::raiseInSave(bool inTransaction) const
{
    try {
        throw;
    } catch (const DocumentBusy&) {
        throw;
    } catch (const WaitRanOut& e) {
        // The embedded database's writer or its readers: no document is
        // anyone's to name.
        if (!inTransaction && saving_.isEmpty() && saves_.isEmpty())
            throw;
        throw DocumentBusy(e.number(), saving_.isEmpty() ? nextStepOfSave() : saving_.first(), {}, e.with());
    } catch (const vb::AppError& e) {
        // On the server a deadlock victim's transaction is already rolled
        // back, and a lock timeout ends the save: the save rolls back either way.
        if (e.number() != kDeadlockVictim && e.number() != kLockTimeout)
            throw;
        if (!saving_.isEmpty())
            throw DocumentBusy(e.number(), saving_.first());
        // Before its transaction a save holds no document: none was refused.
        if (!saves_.isEmpty())
            throw DocumentBusy(e.number(), nextStepOfSave(), {}, BusyWith::Writer);
        throw;
    }
}

QList<DocumentKey> Connection::nextStepOfSave() const
{
    return saves_.isEmpty() ? QList<DocumentKey>{} : saves_.first();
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

TransactionScope::TransactionScope(Connection& connection, const QList<DocumentKey>& saving)
    : connection_(connection)
{
    try {
        connection_.beginTransaction();
    } catch (const WaitRanOut& e) {
        // The embedded database's writer: another workstation is saving.
        throw DocumentBusy(e.number(), saving, {}, e.with());
    }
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
