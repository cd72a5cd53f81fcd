#pragma once
// What SQLite text would touch on the attached databases, and how SQLite
// would run it, found by preparing it and never running it: tools and tests
// hold statements against a list of the columns a server must have and
// against plans that read a whole table.
//
//   const QString text = connection.translate(tsql).sqlite;
//   for (const db::TouchedColumn& c : db::touchedColumns(connection, text)) ...
//   for (const db::PlanStep& step : db::queryPlan(connection, text)) ...
#include "platform/db/SqliteConnection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace db {

struct TouchedColumn {
    QString database; // the attached name ("Inventory"); "main" or "temp" for the connection's own
    QString table;
    QString column; // empty: the table as a whole (a row deleted, rows counted, a table read for no column)
    bool write = false;

    bool operator==(const TouchedColumn& other) const = default;
};

// Every column the text would read or write (an INSERT writes the columns it
// lists, or every column of the table without a list). Columns read through
// a view or a trigger are not listed; the view or table named is. Several
// statements separated by ';' are prepared in turn. Raises vb::AppError when
// a statement does not prepare.
QVector<TouchedColumn> touchedColumns(SqliteConnection& connection, const QString& sqliteText);

struct PlanStep {
    QString detail; // as SQLite words it: "SCAN s", "SEARCH t USING INDEX ix (a=?)"
    // The table the step reads ("tbInvStockCard") and its attached database,
    // when the step reads a table of a database and the name it shows (the
    // table or its alias) can be told; empty otherwise.
    QString database;
    QString table;
    // The step reads every row of the table: a scan without an index, or an
    // automatic index (which SQLite builds by reading every row).
    bool readsWholeTable = false;
};

// SQLite's plan of the text (EXPLAIN QUERY PLAN of each statement in turn).
// Raises vb::AppError when a statement does not prepare.
QVector<PlanStep> queryPlan(SqliteConnection& connection, const QString& sqliteText);

} // namespace db
