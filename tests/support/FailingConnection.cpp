#include "support/FailingConnection.h"

#include "platform/vb/AppError.h"

#include <utility>

FailingConnection::FailingConnection(std::shared_ptr<db::Connection> inner)
    : RecordingConnection(std::move(inner))
{
}

void FailingConnection::failAll()
{
    heal();
    all_ = true;
}

void FailingConnection::failWhere(const QString& part)
{
    heal();
    part_ = part;
}

void FailingConnection::failAt(int statement)
{
    heal();
    failAt_ = statement;
}

void FailingConnection::failAfter(const QString& part, long number)
{
    heal();
    after_ = part;
    number_ = number;
}

void FailingConnection::failCommit(long number)
{
    heal();
    commitNumber_ = number;
}

void FailingConnection::heal()
{
    commitNumber_ = 0;
    all_ = false;
    part_.clear();
    failAt_ = 0;
    count_ = 0;
    after_.clear();
    afterSeen_ = false;
    number_ = kErrorNumber;
}

void FailingConnection::check(const QString& text)
{
    ++count_;
    if (!after_.isEmpty()) {
        if (afterSeen_) {
            const long number = number_;
            heal();
            throw vb::AppError(number, QStringLiteral("The server's own words for error %1.").arg(number));
        }
        afterSeen_ = text.contains(after_, Qt::CaseInsensitive);
        return;
    }
    if (all_ || (!part_.isEmpty() && text.contains(part_, Qt::CaseInsensitive)) || count_ == failAt_)
        throw vb::AppError(kErrorNumber, QString::fromLatin1(kErrorText));
}

db::Recordset FailingConnection::send(const QString& sql, const QVariantList& params)
{
    check(sql);
    return RecordingConnection::send(sql, params);
}

db::Recordset FailingConnection::sendProcedure(const QString& name, QList<db::Parameter>& params)
{
    check(name);
    return RecordingConnection::sendProcedure(name, params);
}

void FailingConnection::sendCommit()
{
    if (commitNumber_ == 0 || transactionDepth() > 1)
        return RecordingConnection::sendCommit();
    const long number = std::exchange(commitNumber_, 0);
    RecordingConnection::sendRollback();
    throw vb::AppError(number, QStringLiteral("The server's own words for error %1.").arg(number));
}
