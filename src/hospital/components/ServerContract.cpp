/*
 * Builds, once, the list of tables expected on the server. Hospital tables come from a fixed table
 * of rows whose space-separated column names are marked as Hospital or Assumed. Own tables take
 * their columns from their script definitions. Look-ups by database, table and column name ignore
 * case and return pointers into the one static list.
 */
#include "hospital/components/ServerContract.h"

#include "hospital/components/ServerContractTables.h"
#include "hospital/components/ServerTables.h"

#include <QRegularExpression>
#include <QStringList>

namespace hospital {

namespace {

QVector<ContractColumn> columnsOf(const char* names, ColumnSource source)
{
    QVector<ContractColumn> out;
    // SkipEmptyParts means doubled spaces or an empty list give no blank column names.
    for (const QString& name : QString::fromLatin1(names).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back({name, source});
    return out;
}

// The column names of a server-script table's definition (one column or
// constraint a line).
QVector<ContractColumn> scriptColumns(const QString& definitions)
{
    // Takes the first word of a line when whitespace follows it. Constraint lines are skipped, and
    // lines such as a lone ")" give nothing.
    static const QRegularExpression column(QStringLiteral(R"(^\s*(\w+)\s)"));
    QVector<ContractColumn> out;
    for (const QString& line : definitions.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = column.match(line);
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive) != 0)
            out.push_back({m.captured(1), ColumnSource::ServerScript});
    }
    return out;
}

QVector<ContractTable> build()
{
    QVector<ContractTable> tables;
    for (const contract::TableRow& row : contract::hospitalTables()) {
        ContractTable t;
        t.database = QLatin1String(row.database);
        t.name = QLatin1String(row.table);
        // Hospital columns come before assumed ones, so when a name appears in both lists,
        // column() finds the Hospital entry.
        t.columns = columnsOf(row.hospital, ColumnSource::Hospital) + columnsOf(row.assumed, ColumnSource::Assumed);
        t.growsWithHistory = row.growsWithHistory;
        tables.push_back(std::move(t));
    }
    for (const ServerTable& own : serverTables()) {
        ContractTable t;
        t.database = own.database;
        t.name = own.name;
        t.columns = scriptColumns(own.columns);
        t.growsWithHistory = contract::ownTableGrowsWithHistory(own.name);
        t.ownTable = true;
        tables.push_back(std::move(t));
    }
    return tables;
}

} // namespace

const ContractColumn* ContractTable::column(const QString& columnName) const
{
    for (const ContractColumn& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QVector<ContractTable>& serverContract()
{
    // Built on the first call only, and shared by later calls; the pointers that the look-ups
    // return stay valid for the rest of the run.
    static const QVector<ContractTable> tables = build();
    return tables;
}

const ContractTable* contractTable(const QString& database, const QString& table)
{
    // The first table matching both names is returned; no match gives null.
    for (const ContractTable& t : serverContract())
        if (t.database.compare(database, Qt::CaseInsensitive) == 0 && t.name.compare(table, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QStringList assumedColumns(const ContractTable& table)
{
    QStringList out;
    for (const ContractColumn& c : table.columns)
        if (c.source == ColumnSource::Assumed)
            out << c.name;
    return out;
}

} // namespace hospital
