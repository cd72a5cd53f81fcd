#pragma once
// The tables Tolbrane reads by name that a hospital's SQL Server does not have
// until its database administrator runs the server script once: the
// program's own, and those whose data the hospital's procedures keep under a
// name they do not show (print jobs, discharge notices, package requests, the
// income summary), which the report templates read. The script
// is T-SQL that can run any number of times: it creates only what is missing
// and never touches rows already there, but for the oldest version of
// Tolbrane allowed to write the hospital (ServerVersion.h), which it raises to
// its own version's. The embedded database creates the same tables from the
// same statements.
#include <QString>
#include <QStringList>
#include <QVector>

namespace hospital {

struct ServerTable {
    QString database; // "Inventory"
    QString name;     // "tbPharmaCounter"
    QString purpose;  // one line, written above the table in the script
    QString columns;  // the T-SQL column and key definitions

    QString qualifiedName() const { return database + QStringLiteral(".dbo.") + name; }
    // IF OBJECT_ID('...') IS NULL CREATE TABLE ...
    QString createStatement() const;
};

// In the order the script creates them.
const QVector<ServerTable>& serverTables();

// An index the program's statements need on one of the hospital's tables
// that grow with its history (ServerContract.h), so that they find their
// rows without reading the whole table. The embedded database has each; the
// script creates each on the server where the table is a table that holds
// the columns and none of its indexes begins with the same column already.
struct ServerIndex {
    QString database;    // "Inventory"
    QString table;       // "tbInvStockCard"
    QString name;        // "ixStockCardInvoice"
    QStringList columns; // in key order, each a name with " DESC" when descending

    QString qualifiedTable() const { return database + QStringLiteral(".dbo.") + table; }
    QString createStatement() const; // the guarded T-SQL of the script
};

const QVector<ServerIndex>& serverIndexes();

// Every statement of the script in order: the tables, then the starting rows
// of the counters (each added only when missing), then the oldest version
// allowed to write the hospital.
QStringList serverScriptStatements();
// The last of them: the oldest version allowed to write the hospital set to
// vb::kOldestWriter where it is older, or missing.
QStringList oldestVersionStatements();

// The script as an administrator runs it (sqlcmd, tsql or a query window):
// a header, then each statement with its comment and a GO line, then the
// indexes (serverIndexes).
QString serverScript();

} // namespace hospital
