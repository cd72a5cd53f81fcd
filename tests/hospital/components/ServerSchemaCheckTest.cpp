// The start-up check on a hospital's server: every table and column of the
// server contract is asked for, one statement per table, and whatever is
// missing (tables, columns) is named in one message with what to do. Run on
// the embedded database, whose schema must hold the whole contract, and,
// through the ODBC backend, on Debian's SQLite ODBC driver.
#include "SiblingComponentDb.h"

#include "hospital/components/ServerContract.h"
#include "hospital/components/ServerSchemaCheck.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using hospital::ContractTable;
using hospital::MissingOnServer;
using hospital::missingOnServer;
using hospital::missingOnServerMessage;

class ServerSchemaCheck : public SiblingComponentDb {};

TEST_F(ServerSchemaCheck, TheEmbeddedSchemaHoldsTheWholeContract)
{
    EXPECT_EQ(missingOnServerMessage(missingOnServer(*db_)), QString());
    // And one statement per table asks for it.
    auto recording = std::make_shared<db::RecordingConnection>(db_);
    missingOnServer(*recording);
    EXPECT_EQ(recording->recorded().size(), hospital::serverContract().size());
    EXPECT_TRUE(recording->recorded().first().sql.startsWith(QStringLiteral("SELECT TOP 0 ")));
}

TEST_F(ServerSchemaCheck, NamesEveryMissingTableAndColumnInOneMessage)
{
    sql(QStringLiteral("DROP TABLE Inventory.tbPharmaRxMark"));                 // one of Tolbrane's own
    sql(QStringLiteral("DROP TABLE Build_File.tbcoBusinessClass"));             // one of the hospital's
    sql(QStringLiteral("ALTER TABLE Inventory.tbInvStockCard DROP COLUMN CustomerName"));
    sql(QStringLiteral("ALTER TABLE Inventory.tbInvStockCard DROP COLUMN VerifyID"));
    const QVector<MissingOnServer> missing = missingOnServer(*db_);
    ASSERT_EQ(missing.size(), 3);
    const QString message = missingOnServerMessage(missing);
    for (const char* part :
         {"Tolbrane's own table(s) missing: Inventory.dbo.tbPharmaRxMark.", "\"tolbrane-db server-script\"",
          "Table(s) missing: Build_File.dbo.tbcoBusinessClass.",
          "Inventory.dbo.tbInvStockCard lacks the column(s) VerifyID, CustomerName.", "\"tolbrane-db server-contract\"",
          "the README, \"Running against the hospital's SQL Server\""})
        EXPECT_TRUE(message.contains(QLatin1String(part))) << part << "\n" << message.toStdString();
}

// The SQLite ODBC driver reads neither TOP nor three-part names: the test's
// connection writes the check's statements as SQLite reads them.
class SqliteDialect : public db::RecordingConnection {
public:
    using RecordingConnection::RecordingConnection;
    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        static const QRegularExpression top(QStringLiteral(R"(^SELECT TOP 0 (.+) FROM (\w+)\.dbo\.(\w+)$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = top.match(sql);
        return RecordingConnection::send(m.hasMatch() ? QStringLiteral("SELECT %1 FROM %2.%3 LIMIT 0")
                                                               .arg(m.captured(1), m.captured(2), m.captured(3))
                                                         : sql,
                                            params);
    }
};

TEST(ServerSchemaCheckOverOdbc, NamesADroppedColumnAndAMissingTable)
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
    for (const char* database : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"})
        odbc->execute(QStringLiteral("ATTACH DATABASE '%1' AS %2")
                          .arg(dir.filePath(QLatin1String(database) + QStringLiteral(".db")), QLatin1String(database)));
    // The hospital's server as the contract has it, but for one column of
    // the stock card and the whole income summary table.
    const ContractTable* stockCard = hospital::contractTable(QStringLiteral("Inventory"), QStringLiteral("tbInvStockCard"));
    ASSERT_NE(stockCard, nullptr);
    const QString dropped = stockCard->columns.last().name;
    for (const ContractTable& table : hospital::serverContract()) {
        if (table.name == QLatin1String("tbPharmaIncomeSummary"))
            continue;
        QStringList columns;
        for (const hospital::ContractColumn& column : table.columns)
            if (&table != stockCard || column.name != dropped)
                columns << column.name;
        odbc->execute(QStringLiteral("CREATE TABLE %1.%2 (%3)").arg(table.database, table.name, columns.join(u',')));
    }
    SqliteDialect server(odbc);

    const QVector<MissingOnServer> missing = missingOnServer(server);
    ASSERT_EQ(missing.size(), 2);
    EXPECT_EQ(missing[0].table, QStringLiteral("Inventory.dbo.tbInvStockCard"));
    EXPECT_EQ(missing[0].columns, QStringList{dropped});
    EXPECT_EQ(missing[1].table, QStringLiteral("Inventory.dbo.tbPharmaIncomeSummary"));
    EXPECT_TRUE(missing[1].tableMissing);
    EXPECT_TRUE(missing[1].ownTable);
    const QString message = missingOnServerMessage(missing);
    EXPECT_TRUE(message.contains(QStringLiteral("Inventory.dbo.tbInvStockCard lacks the column(s) %1.").arg(dropped)))
        << message.toStdString();

    // A view of the hospital's own table under the contract's name serves.
    odbc->execute(QStringLiteral("CREATE TABLE Inventory.IncomeWork (x INT)"));
    const ContractTable* summary = hospital::contractTable(QStringLiteral("Inventory"), QStringLiteral("tbPharmaIncomeSummary"));
    QStringList viewColumns;
    for (const hospital::ContractColumn& column : summary->columns)
        viewColumns << QStringLiteral("x AS ") + column.name;
    odbc->execute(QStringLiteral("CREATE VIEW Inventory.tbPharmaIncomeSummary AS SELECT %1 FROM IncomeWork")
                      .arg(viewColumns.join(u',')));
    odbc->execute(QStringLiteral("ALTER TABLE Inventory.tbInvStockCard ADD COLUMN %1").arg(dropped));
    server.clear();
    EXPECT_TRUE(missingOnServer(server).isEmpty());
    EXPECT_EQ(server.recorded().size(), hospital::serverContract().size()); // one statement a table
}

} // namespace
