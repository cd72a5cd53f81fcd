#pragma once
// A connection that forwards to another and records each statement and
// procedure command with its parameter values, for tests to read.
#include "platform/db/Connection.h"

#include <QVector>

namespace db {

struct RecordedStatement {
    QString sql;          // the statement text, or the procedure's name for a command
    QVariantList params;  // bound values, or the command's parameter values (before the call)
    bool isCommand = false;
};

class RecordingConnection : public Connection {
public:
    explicit RecordingConnection(std::shared_ptr<Connection> inner);

protected:
    Recordset send(const QString& sql, const QVariantList& params) override;
    Recordset sendProcedure(const QString& name, QList<Parameter>& params) override;
    void sendBegin() override;
    void sendCommit() override;
    void sendRollback() override;

public:
    int transactionDepth() const override { return inner_->transactionDepth(); }
    void setCommandTimeout(int seconds) override { inner_->setCommandTimeout(seconds); }
    int commandTimeout() const override { return inner_->commandTimeout(); }
    QString connectionString() const override { return inner_->connectionString(); }
    QString describe() const override { return inner_->describe(); }
    QString serverName() const override { return inner_->serverName(); }
    bool isOpen() const override { return inner_->isOpen(); }
    void holdReads() override { inner_->holdReads(); }
    void releaseReads() override { inner_->releaseReads(); }
    QString knownDamage() const override { return inner_->knownDamage(); }
    bool statementsAreRoundTrips() const override { return inner_->statementsAreRoundTrips(); }
    void beginSave(const QList<DocumentKey>& documents) override
    {
        Connection::beginSave(documents);
        inner_->beginSave(documents);
    }
    void endSave() override
    {
        inner_->endSave();
        Connection::endSave();
    }

    const QVector<RecordedStatement>& recorded() const { return recorded_; }
    // Texts only, in order ("BEGIN", "COMMIT", "ROLLBACK" mark transactions).
    QStringList statements() const;
    void clear() { recorded_.clear(); }
    Connection& inner() { return *inner_; }

private:
    std::shared_ptr<Connection> inner_;
    QVector<RecordedStatement> recorded_;
};

} // namespace db
