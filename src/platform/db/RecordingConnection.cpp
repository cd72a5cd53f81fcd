#include "platform/db/RecordingConnection.h"

namespace db {

RecordingConnection::RecordingConnection(std::shared_ptr<Connection> inner)
    : inner_(std::move(inner))
{
}

Recordset RecordingConnection::send(const QString& sql, const QVariantList& params)
{
    recorded_.push_back({sql, params, false});
    return inner_->execute(sql, params);
}

Recordset RecordingConnection::sendProcedure(const QString& name, QList<Parameter>& params)
{
    QVariantList values;
    for (const Parameter& p : params)
        values << p.value;
    recorded_.push_back({name, values, true});
    return inner_->callProcedure(name, params);
}

void RecordingConnection::sendBegin()
{
    recorded_.push_back({QStringLiteral("BEGIN"), {}, false});
    inner_->beginTransaction();
}

void RecordingConnection::sendCommit()
{
    recorded_.push_back({QStringLiteral("COMMIT"), {}, false});
    inner_->commit();
}

void RecordingConnection::sendRollback()
{
    recorded_.push_back({QStringLiteral("ROLLBACK"), {}, false});
    inner_->rollback();
}

QStringList RecordingConnection::statements() const
{
    QStringList out;
    for (const RecordedStatement& r : recorded_)
        out << r.sql;
    return out;
}

} // namespace db
