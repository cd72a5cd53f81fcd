#pragma once
// The ODBC backend: Qt's ODBC driver through unixODBC (FreeTDS to SQL Server).
// T-SQL goes to the server unchanged; values are bound '?' parameters.
//
//   Provider=ODBC;Driver=FreeTDS;Server=host;Port=1433;Database=Inventory;UID=user;PWD=secret
//
// Everything but "Provider" is handed to the driver manager as it is.
#include "platform/db/Connection.h"

#include <QString>

class QSqlQuery;

namespace db {

class OdbcConnection : public Connection {
public:
    explicit OdbcConnection(const QString& connectionString); // throws vb::AppError
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

protected:
    Recordset send(const QString& sql, const QVariantList& params) override;
    void sendForward(const QString& sql, const QVariantList& params, int batchRows,
                     const std::function<void(const Recordset&)>& take) override;
    Recordset sendProcedure(const QString& name, QList<Parameter>& params) override;
    void sendBegin() override;
    void sendCommit() override;
    void sendRollback() override;
    // The server's lock waits of the save's session (SET LOCK_TIMEOUT).
    void applySaveWait(bool saving) override;

public:
    int transactionDepth() const override { return depth_; }

    void setCommandTimeout(int seconds) override { timeoutSeconds_ = qMax(0, seconds); }
    int commandTimeout() const override { return timeoutSeconds_; }

    QString connectionString() const override { return connectionString_; }
    QString describe() const override;
    QString serverName() const override;
    bool isOpen() const override;
    bool statementsAreRoundTrips() const override { return true; }

private:
    QSqlQuery start(const QString& sql, const QVariantList& params); // prepared, bound and run

    QString connectionString_;
    QString name_; // QSqlDatabase connection name
    int depth_ = 0;
    int timeoutSeconds_ = 30;
};

} // namespace db
