#include "support/FailingConnection.h"

#include "platform/vb/AppError.h"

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

void FailingConnection::heal()
{
    all_ = false;
    part_.clear();
    failAt_ = 0;
    count_ = 0;
}

void FailingConnection::check(const QString& text)
{
    ++count_;
    if (all_ || (!part_.isEmpty() && text.contains(part_, Qt::CaseInsensitive)) || count_ == failAt_)
        throw vb::AppError(kErrorNumber, QString::fromLatin1(kErrorText));
}

db::Recordset FailingConnection::execute(const QString& sql, const QVariantList& params)
{
    check(sql);
    return RecordingConnection::execute(sql, params);
}

db::Recordset FailingConnection::callProcedure(const QString& name, QList<db::Parameter>& params)
{
    check(name);
    return RecordingConnection::callProcedure(name, params);
}
