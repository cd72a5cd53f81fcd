#pragma once
// A connection that fails on demand: it forwards to another (and records,
// as RecordingConnection does) until told to fail, then raises a server error
// for every statement, or for those whose text contains a given part.
//
//   auto broken = std::make_shared<FailingConnection>(h.shared());
//   core::setSharedConnection(broken);
//   broken->failAll();                      // the server is gone
//   broken->failWhere("Pharma_GetShift");   // only this statement fails
//   broken->failAt(2);                      // only the second statement from now
//   broken->failAfter("sp_getapplock", 1205); // the statement after the lock, as a deadlock
//   broken->failCommit(1222);               // the next outermost commit, the transaction undone
//   broken->heal();
#include "platform/db/RecordingConnection.h"

class FailingConnection : public db::RecordingConnection {
public:
    static constexpr long kErrorNumber = 10054;
    static constexpr const char* kErrorText = "Communication link failure";

    explicit FailingConnection(std::shared_ptr<db::Connection> inner);

    void failAll();
    void failWhere(const QString& part);
    void failAt(int statement);
    // The first statement after one whose text contains `part` fails, once,
    // with the server's error `number`.
    void failAfter(const QString& part, long number);
    // The next commit that would write (the outermost) fails, once, with the
    // server's error `number`, and the server undoes the transaction.
    void failCommit(long number);
    void heal();

    db::Recordset send(const QString& sql, const QVariantList& params) override;
    db::Recordset sendProcedure(const QString& name, QList<db::Parameter>& params) override;
    void sendCommit() override;

private:
    void check(const QString& text);

    bool all_ = false;
    QString part_;
    int failAt_ = 0;
    int count_ = 0;
    QString after_;
    bool afterSeen_ = false;
    long number_ = kErrorNumber;
    long commitNumber_ = 0; // 0: commits go through
};
