#pragma once
// What Tolbrane relies on in the hospital's six databases: every table and
// column that its statements, its sibling components and its report
// templates read or write (the hospital's stored procedures excepted: what
// they touch is theirs). Each column says where it comes from:
//
// - Hospital: a column of the hospital's schema as the hospital system
//   documents it; every hospital server has it.
// - Assumed: a column Tolbrane's own components assume (a stock-card value
//   whose column the documentation leaves unnamed, a price the components
//   keep beside the item, ...). A hospital server may lack it or keep it
//   under another name: the administrator maps it with a view before the
//   first day (`tolbrane-db server-contract` lists them).
// - ServerScript: a column of one of Tolbrane's own tables, which the server
//   script creates (ServerTables.h).
//
// The start-up check asks the server for every table and column listed here;
// a test proves the list complete against every statement the program's
// form and component tests send and every template's query.
#include <QString>
#include <QStringList>
#include <QVector>

namespace hospital {

enum class ColumnSource { Hospital, Assumed, ServerScript };

struct ContractColumn {
    QString name;
    ColumnSource source = ColumnSource::Hospital;
};

struct ContractTable {
    QString database; // "Inventory"
    QString name;     // "tbInvStockCard"
    QVector<ContractColumn> columns;
    // Rows accumulate with the hospital's history (every posting, request,
    // assessment or print job adds some, and none go): a statement must find
    // its rows through an index, never by reading the whole table.
    bool growsWithHistory = false;
    bool ownTable = false; // created by the server script

    QString qualifiedName() const { return database + QStringLiteral(".dbo.") + name; }
    // The column of that name, in any letter case; null when not listed.
    const ContractColumn* column(const QString& columnName) const;
};

// Every table, the hospital's first (by database), then the server script's.
const QVector<ContractTable>& serverContract();

// The table of that database and name, in any letter case; null when not listed.
const ContractTable* contractTable(const QString& database, const QString& table);

// The columns of the table that Tolbrane assumes, in the table's order.
QStringList assumedColumns(const ContractTable& table);

} // namespace hospital
