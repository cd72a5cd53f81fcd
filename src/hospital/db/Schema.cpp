#include "hospital/db/Schema.h"

#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/StockMovement.h"
#include "hospital/components/ServerTables.h"
#include "platform/db/SqliteConnection.h"

namespace hospital::schema {

QString pendingTest(const QString& alias)
{
    const QString column = alias.isEmpty() ? QStringLiteral("RecordStatus") : alias + QStringLiteral(".RecordStatus");
    // isnull(ltrim(rtrim(RecordStatus)), '') = '' as the T-SQL translator writes it.
    return QStringLiteral("tsql_compare(ifnull(ltrim(rtrim(%1)), ''), '') = 0").arg(column);
}

QStringList ownTableIndexes()
{
    return {
        "CREATE INDEX IF NOT EXISTS Inventory.ixChargePrintDumpJob ON tbPharmaChargePrintDump (UserID, RefNum, IdNum)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixCashPrintUser ON tbPharmaCashPrint (UserID)",
        // A department's package requests of a day, by their date as the
        // requests list compares it.
        "CREATE INDEX IF NOT EXISTS Inventory.ixPackageRequestDay ON tbPharmaPackageRequest "
        "(RevenueID, RequestDate COLLATE TSQL)",
    };
}

void create(const SqlRunner& sql)
{
    for (const QStringList& tables : {inventoryTables(), patientDataTables(), buildFileTables(),
                                      billingTables(), passwordTables(), stationTables()}) {
        for (const QString& statement : tables)
            sql(statement, {});
    }
    for (const QString& statement : stock::triggers())
        sql(statement, {});
    sql("INSERT INTO Billing.tbAssessmentNum (assessmentnum, PreNumberAssessment, CMAdviseNum) "
        "SELECT 0, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM Billing.tbAssessmentNum)",
        {});
    sql("INSERT INTO Patient_Data.tbOPDCounter (LastNumber) "
        "SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM Patient_Data.tbOPDCounter)",
        {});
}

} // namespace hospital::schema

namespace hospital {

namespace {

// This version's statement making the table: the schema's SQLite text, or
// the server script's T-SQL (tsql true); empty when there is none.
QString tableStatement(const QString& database, const QString& table, bool& tsql)
{
    tsql = false;
    const QString head = QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (").arg(database, table);
    for (const QStringList& tables : {schema::inventoryTables(), schema::patientDataTables(),
                                      schema::buildFileTables(), schema::billingTables(), schema::passwordTables(),
                                      schema::stationTables()}) {
        for (const QString& statement : tables) {
            if (statement.startsWith(head, Qt::CaseInsensitive))
                return statement;
        }
    }
    tsql = true;
    for (const ServerTable& own : serverTables()) {
        if (own.database.compare(database, Qt::CaseInsensitive) == 0 && own.name.compare(table, Qt::CaseInsensitive) == 0)
            return own.createStatement();
    }
    return {};
}

} // namespace

bool definesTable(const QString& database, const QString& table)
{
    bool tsql = false;
    return !tableStatement(database, table, tsql).isEmpty();
}

bool createTable(db::SqliteConnection& connection, const QString& database, const QString& table)
{
    bool tsql = false;
    const QString statement = tableStatement(database, table, tsql);
    if (statement.isEmpty())
        return false;
    if (tsql)
        connection.execute(statement);
    else
        runnerFor(connection)(statement, {});
    return true;
}

void createSchema(db::SqliteConnection& connection)
{
    const SqlRunner sql = runnerFor(connection);
    schema::create(sql);
    // The program's own tables, from the very statements a hospital's
    // administrator runs on SQL Server.
    for (const QString& statement : serverScriptStatements())
        connection.execute(statement);
    for (const QString& statement : schema::ownTableIndexes())
        sql(statement, {});
    // The indexes a hospital's server gets from the script, on the same
    // tables. The keys compare as the translated statements compare (in the
    // TSQL collation), or the statements could not use them.
    for (const ServerIndex& index : serverIndexes()) {
        QStringList keys;
        for (const QString& column : index.columns)
            keys << column.section(u' ', 0, 0) + QStringLiteral(" COLLATE TSQL ") + column.section(u' ', 1);
        sql(QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (%4)")
                .arg(index.database, index.name, index.table, keys.join(QStringLiteral(", "))),
            {});
    }
}

} // namespace hospital
