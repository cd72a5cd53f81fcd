#pragma once
// A session on a server that locks what it writes when it writes it, as SQL
// Server does, rather than at the start of the transaction as SQLite does:
// the transaction begins on the database at its first write. Another
// session gets the chance to act at the moment this one is about to send a
// statement containing a given text (a counter's advance, say): the worst
// moment for a number read before its advance.
//
//   auto first = std::make_shared<SecondSessionBefore>(connection, "UpdateChargeSlip_PerUser",
//                                                      [&] { second's take });
#include "platform/db/RecordingConnection.h"

#include <functional>
#include <utility>

class SecondSessionBefore : public db::RecordingConnection {
public:
    SecondSessionBefore(std::shared_ptr<db::Connection> inner, QString trigger, std::function<void()> other)
        : db::RecordingConnection(std::move(inner)), trigger_(std::move(trigger)), other_(std::move(other))
    {
    }
    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        if (other_ && sql.contains(trigger_)) {
            const auto run = std::exchange(other_, nullptr);
            run();
        }
        if (depth_ > 0 && !begun_ && !sql.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
            db::RecordingConnection::sendBegin();
            begun_ = true;
        }
        return db::RecordingConnection::send(sql, params);
    }
    // The server grants a document's lock no other session holds, and the
    // lock writes nothing: the transaction still begins at its first write.
    db::Recordset sendProcedure(const QString& name, QList<db::Parameter>& params) override
    {
        if (depth_ > 0 && !begun_ && name.compare(QLatin1String("sp_getapplock"), Qt::CaseInsensitive) == 0) {
            for (db::Parameter& p : params)
                if (p.direction == db::Direction::ReturnValue)
                    p.value = 0;
            return {};
        }
        return db::RecordingConnection::sendProcedure(name, params);
    }
    void sendBegin() override { ++depth_; }
    void sendCommit() override
    {
        if (ends())
            db::RecordingConnection::sendCommit();
    }
    void sendRollback() override
    {
        if (ends())
            db::RecordingConnection::sendRollback();
    }
    int transactionDepth() const override { return depth_; }

private:
    // True when the outermost transaction ends and it reached the database.
    bool ends() { return --depth_ == 0 && std::exchange(begun_, false); }
    QString trigger_;
    std::function<void()> other_;
    int depth_ = 0;
    bool begun_ = false;
};
