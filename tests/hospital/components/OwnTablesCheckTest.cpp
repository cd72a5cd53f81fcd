// The start-up check on a hospital's server: the first of the program's own
// tables that is missing is named, with what the administrator must run.
// Run on the embedded database and, through the ODBC backend, on Debian's
// SQLite ODBC driver (with OBJECT_ID loaded as an extension).
#include "SiblingComponentDb.h"

#include "hospital/components/OwnTablesCheck.h"
#include "hospital/components/ServerTables.h"
#include "platform/db/OdbcConnection.h"
#include "platform/vb/AppError.h"

#include <QTemporaryDir>

namespace {

using hospital::missingOwnTableMessage;
using hospital::ServerTable;
using hospital::serverTables;

class OwnTablesCheck : public SiblingComponentDb {};

TEST_F(OwnTablesCheck, NamesEachDroppedTableAndWhatToRun)
{
    EXPECT_EQ(missingOwnTableMessage(*db_), QString());
    for (const ServerTable& table : serverTables()) {
        SCOPED_TRACE(table.qualifiedName().toStdString());
        sql(QStringLiteral("DROP TABLE %1.%2").arg(table.database, table.name));
        const QString message = missingOwnTableMessage(*db_);
        EXPECT_TRUE(message.startsWith(QStringLiteral("Table %1 is missing").arg(table.qualifiedName())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("\"tolbrane-db server-script\""))) << message.toStdString();
        db_->execute(table.createStatement());
        EXPECT_EQ(missingOwnTableMessage(*db_), QString());
    }
}

TEST(OwnTablesCheckOverOdbc, NamesTheFirstMissingTableInItsDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString cs = QStringLiteral("Provider=ODBC;Driver=SQLite3;Database=%1;LoadExt=%2")
                           .arg(dir.filePath(QStringLiteral("main.db")), QStringLiteral(TOLBRANE_OBJECT_ID_EXTENSION));
    std::shared_ptr<db::Connection> odbc;
    try {
        odbc = db::openConnection(cs);
    } catch (const vb::AppError& e) {
        GTEST_SKIP() << "The SQLite ODBC driver is not installed: " << e.description().toStdString();
    }
    for (const QString& database : {QStringLiteral("Inventory"), QStringLiteral("Station")})
        odbc->execute(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                          .arg(dir.filePath(database + QStringLiteral(".db")), database));
    // Every own table but the last, and the last one under the wrong database.
    const QVector<ServerTable>& tables = serverTables();
    for (const ServerTable& table : tables.mid(0, tables.size() - 1))
        odbc->execute(QStringLiteral("CREATE TABLE %1.%2 (x INT)").arg(table.database, table.name));
    const ServerTable& last = tables.last();
    const QString elsewhere = last.database == QLatin1String("Station") ? QStringLiteral("Inventory")
                                                                         : QStringLiteral("Station");
    odbc->execute(QStringLiteral("CREATE TABLE %1.%2 (x INT)").arg(elsewhere, last.name));

    const QString message = missingOwnTableMessage(*odbc);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Table %1 is missing").arg(last.qualifiedName())))
        << message.toStdString();

    odbc->execute(QStringLiteral("CREATE VIEW %1.%2 AS SELECT 1 x").arg(last.database, last.name));
    EXPECT_EQ(missingOwnTableMessage(*odbc), QString());
}

} // namespace
