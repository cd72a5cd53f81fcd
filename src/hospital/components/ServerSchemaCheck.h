#pragma once
// Whether a hospital's SQL Server holds every table and column Tolbrane
// relies on (ServerContract.h), asked once after the log-in and before the
// components connect: whatever is missing is named in one message, instead
// of a posting failing half way through a working day on "Invalid column
// name".
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace hospital {

struct MissingOnServer {
    QString table;       // "Inventory.dbo.tbInvStockCard"
    bool ownTable = false; // one of the server script's tables
    bool tableMissing = false;
    QStringList columns; // the columns missing from a table that is there
    QString error;       // the table and its columns are there, yet the server refuses to read them: its words
};

// What the connection lacks, table by table in the contract's order: one
// statement per table ("SELECT TOP 0 col, col, ... FROM db.dbo.table") and,
// for a table that fails it, what the table holds. Empty when nothing is
// missing. An error of the connection itself is raised.
QVector<MissingOnServer> missingOnServer(db::Connection& connection);

// One message naming everything missing and what the administrator does
// about it; empty when nothing is.
QString missingOnServerMessage(const QVector<MissingOnServer>& missing);

} // namespace hospital
