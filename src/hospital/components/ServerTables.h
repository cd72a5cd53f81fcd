#pragma once
// The tables Tolbrane reads by name that a hospital's SQL Server does not have
// until its database administrator runs the server script once: the
// program's own, and those whose data the hospital's procedures keep under a
// name they do not show (print jobs, discharge notices, package requests, the
// income summary), which the report templates read. The script
// is T-SQL that can run any number of times: it creates only what is missing
// and never touches rows already there. The embedded database creates the
// same tables from the same statements.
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

// Every statement of the script in order: the tables, then the starting rows
// of the counters (each added only when missing).
QStringList serverScriptStatements();

// The script as an administrator runs it (sqlcmd, tsql or a query window):
// a header, then each statement with its comment and a GO line.
QString serverScript();

} // namespace hospital
