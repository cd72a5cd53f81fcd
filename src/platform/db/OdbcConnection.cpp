#include "platform/db/OdbcConnection.h"

#include "platform/db/SaveTransaction.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/RoundTrips.h"
#include "platform/vb/AppError.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <dlfcn.h>
#include <utility>

namespace db {

namespace {

vb::AppError errorFrom(const QSqlError& e)
{
    // The driver lists the native codes of its diagnostics; the first is the server's number.
    bool ok = false;
    const QString first = e.nativeErrorCode().section(QLatin1Char(';'), 0, 0).trimmed();
    long number = first.toLong(&ok);
    if (!ok || number == 0)
        number = vb::err::Unspecified;
    QString message = e.databaseText().trimmed();
    if (message.isEmpty())
        message = e.text().trimmed();
    return vb::AppError(number, message);
}

QVariant normalised(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QVariant();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Float: return v.toDouble();
    case QMetaType::Bool: return qlonglong(v.toBool() ? 1 : 0);
    default:
        // A type the driver cannot read would be sent as nothing, or as empty
        // text: the value would be lost without a word.
        if (v.typeId() >= QMetaType::User && !v.canConvert<QString>())
            throw vb::AppError(vb::err::Unspecified, QStringLiteral("A value of type %1 cannot be sent to the database.")
                                                   .arg(QString::fromLatin1(v.typeName())));
        return v;
    }
}

QVariant typedValue(const Parameter& p)
{
    switch (p.type) {
    case DataType::VarChar: return p.value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(p.value.toString());
    case DataType::Double:
    case DataType::Money: return p.value.isNull() ? QVariant(QMetaType::fromType<double>()) : QVariant(p.value.toDouble());
    case DataType::Integer:
    case DataType::SmallInt: return p.value.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(p.value.toInt());
    case DataType::Bit: return p.value.isNull() ? QVariant(QMetaType::fromType<bool>()) : QVariant(p.value.toBool());
    case DataType::DateTime:
        return p.value.isNull() ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(p.value.toDateTime());
    }
    return p.value;
}

// The statement's time-out goes to the driver as SQL_ATTR_QUERY_TIMEOUT. The
// driver manager is already loaded by Qt's ODBC plugin; we look it up there.
void applyTimeout(const QSqlQuery& query, int seconds)
{
    using SetStmtAttr = short (*)(void*, int, void*, int);
    static SetStmtAttr setAttr = [] {
        void* lib = dlopen("libodbc.so.2", RTLD_LAZY | RTLD_NOLOAD);
        return lib ? reinterpret_cast<SetStmtAttr>(dlsym(lib, "SQLSetStmtAttr")) : nullptr;
    }();
    if (!setAttr || !query.result())
        return;
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || !handle.constData())
        return;
    void* stmt = *static_cast<void* const*>(handle.constData());
    constexpr int kQueryTimeout = 0; // SQL_ATTR_QUERY_TIMEOUT
    if (stmt)
        setAttr(stmt, kQueryTimeout, reinterpret_cast<void*>(static_cast<quintptr>(seconds)), 0);
}

// Reads the rows of the executed query into `take`, in batches of at most
// `batchRows` (0: all in one). `take` sees at least one recordset.
void readRows(QSqlQuery& q, int batchRows, const std::function<void(const Recordset&)>& take)
{
    // A procedure that writes before it selects answers first with the counts
    // of its writes: its rows come in a later result.
    const long affected = q.numRowsAffected();
    while (!q.isSelect()) {
        if (!q.nextResult()) {
            Recordset closed;
            closed.setRecordsAffected(affected);
            take(closed);
            return;
        }
    }
    const QSqlRecord record = q.record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    QVector<QVector<QVariant>> rows;
    bool handed = false;
    while (q.next()) {
        QVector<QVariant> row(record.count());
        for (int c = 0; c < record.count(); ++c)
            row[c] = normalised(q.value(c));
        rows.push_back(std::move(row));
        if (batchRows > 0 && rows.size() >= batchRows) {
            take(Recordset(names, std::exchange(rows, {})));
            handed = true;
        }
    }
    if (q.lastError().isValid())
        throw errorFrom(q.lastError());
    if (!handed || !rows.isEmpty())
        take(Recordset(names, std::move(rows)));
}

Recordset readAll(QSqlQuery& q)
{
    Recordset all;
    readRows(q, 0, [&](const Recordset& rs) { all = rs; });
    return all;
}

} // namespace

OdbcConnection::OdbcConnection(const QString& connectionString)
    : connectionString_(connectionString)
{
    static QAtomicInteger<int> counter;
    name_ = QStringLiteral("tolbrane-odbc-%1").arg(++counter);
    const ConnectionString cs(connectionString);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name_);
        throw vb::AppError(3706, QStringLiteral("The ODBC driver of Qt (QODBC) is not installed."));
    }
    db.setDatabaseName(cs.without({QStringLiteral("Provider")}));
    if (!db.open()) {
        const vb::AppError error = errorFrom(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name_);
        throw error;
    }
}

OdbcConnection::~OdbcConnection()
{
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (db.isOpen()) {
            if (depth_ > 0)
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name_);
}

bool OdbcConnection::isOpen() const
{
    return QSqlDatabase::database(name_, false).isOpen();
}

QString OdbcConnection::describe() const
{
    return ConnectionString::masked(connectionString_);
}

QString OdbcConnection::serverName() const
{
    const ConnectionString cs(connectionString_);
    return cs.value({QStringLiteral("Server"), QStringLiteral("DSN"), QStringLiteral("Database")});
}

QSqlQuery OdbcConnection::start(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError());
    applyTimeout(q, timeoutSeconds_);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw errorFrom(q.lastError());
    return q;
}

Recordset OdbcConnection::send(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = start(sql, params);
    return readAll(q);
}

void OdbcConnection::sendForward(const QString& sql, const QVariantList& params, int batchRows,
                                    const std::function<void(const Recordset&)>& take)
{
    QSqlQuery q = start(sql, params);
    readRows(q, std::max(1, batchRows), take);
}

Recordset OdbcConnection::sendProcedure(const QString& name, QList<Parameter>& params)
{
    // The return status, where asked, is the first marker: {? = call p(?,...)}.
    const bool returns = !params.isEmpty() && params.first().direction == Direction::ReturnValue;
    QStringList marks;
    for (int i = returns ? 1 : 0; i < params.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("{%1call %2(%3)}")
                            .arg(returns ? QStringLiteral("? = ") : QString(), name, marks.join(QLatin1Char(',')));
    QSqlQuery q(QSqlDatabase::database(name_, false));
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw errorFrom(q.lastError());
    applyTimeout(q, timeoutSeconds_);
    for (int i = 0; i < params.size(); ++i) {
        const Parameter& p = params.at(i);
        const QSql::ParamType direction = p.direction == Direction::Input ? QSql::In
            : p.direction == Direction::Output || p.direction == Direction::ReturnValue ? QSql::Out
                                                                                        : QSql::InOut;
        QVariant value = typedValue(p);
        if (p.type == DataType::VarChar && direction != QSql::In && p.size > 0) {
            // The driver sizes an output buffer from the value bound in.
            value = p.value.toString().leftJustified(p.size, QLatin1Char(' '));
        }
        q.bindValue(i, value, direction);
    }
    if (!q.exec())
        throw errorFrom(q.lastError());
    Recordset result = readAll(q);
    for (int i = 0; i < params.size(); ++i) {
        Parameter& p = params[i];
        if (p.direction == Direction::Input)
            continue;
        QVariant v = normalised(q.boundValue(i));
        if (p.type == DataType::VarChar && !v.isNull())
            v = v.toString().trimmed();
        p.value = v;
    }
    return result;
}

// A statement waiting on the server for another session's lock waits as
// long as the session's LOCK_TIMEOUT says (by default without end, until the
// statement's own time-out). A save bounds it by its lock's wait, so that
// every statement of it, its commit too, waits no longer and a wait that runs
// out is the save's refusal (error 1222, Connection::beginSaving); the session
// waits without end again once the save is over.
void OdbcConnection::applySaveWait(bool saving)
{
    try {
        QSqlQuery q = start(QStringLiteral("SET LOCK_TIMEOUT %1").arg(saving ? documentLockWait() : -1), {});
    } catch (const vb::AppError&) {
        // A driver without the server's settings (a test's) waits as it does.
    }
}

void OdbcConnection::sendBegin()
{
    if (depth_ == 0) {
        noteRoundTrip(QStringLiteral("BEGIN TRANSACTION"));
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        if (!db.transaction())
            throw errorFrom(db.lastError());
    }
    ++depth_;
}

void OdbcConnection::sendCommit()
{
    if (depth_ == 0)
        throw vb::AppError(3902, QStringLiteral("The COMMIT TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    if (--depth_ > 0)
        return;
    noteRoundTrip(QStringLiteral("COMMIT TRANSACTION"));
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.commit()) {
        const vb::AppError error = errorFrom(db.lastError());
        db.rollback();
        throw error;
    }
}

void OdbcConnection::sendRollback()
{
    if (depth_ == 0)
        throw vb::AppError(3903, QStringLiteral("The ROLLBACK TRANSACTION request has no corresponding BEGIN TRANSACTION."));
    depth_ = 0;
    noteRoundTrip(QStringLiteral("ROLLBACK TRANSACTION"));
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    if (!db.rollback())
        throw errorFrom(db.lastError());
}

} // namespace db
