#include "platform/db/TsqlParser.h"

namespace db::translator {

QString Parser::updateStatement()
{
    expectKeyword("update");
    const TableName t = tableName(dottedName());
    const QueryScopes::Guard guard(scopes_, changedTable(t));
    if (!peek().isKeyword("set"))
        fail(QStringLiteral("UPDATE with a table alias is not supported."));
    expectKeyword("set");
    const QSet<QString> dates = dateColumns(t);
    QStringList sets;
    do {
        QStringList target = dottedName();
        const QString column = target.last();
        expectSymbol("=");
        QString v = storedAs(expr(), integerColumn(schema_, t.database, t.table, column)).sql;
        if (dates.contains(column.toLower()))
            v = QLatin1String("tsql_datetime(") + v + QLatin1Char(')');
        sets << quoteName(column) + QLatin1String(" = ") + v;
    } while (acceptSymbol(","));
    QString sql = QLatin1String("UPDATE ") + t.sql + QLatin1String(" SET ") + sets.join(QLatin1String(", "));
    if (peek().isKeyword("from"))
        fail(QStringLiteral("UPDATE ... FROM is not supported."));
    return sql + whereClause();
}

QString Parser::deleteStatement()
{
    expectKeyword("delete");
    acceptKeyword("from");
    const TableName t = tableName(dottedName());
    const QueryScopes::Guard guard(scopes_, changedTable(t));
    if (peek().isKeyword("from"))
        fail(QStringLiteral("DELETE ... FROM with a join is not supported."));
    return QLatin1String("DELETE FROM ") + t.sql + whereClause();
}

QString Parser::insertStatement()
{
    expectKeyword("insert");
    acceptKeyword("into");
    const TableName t = tableName(dottedName());
    QStringList columns;
    if (acceptSymbol("(")) {
        do {
            if (!peek().isName())
                syntaxError();
            columns << next().text;
        } while (acceptSymbol(","));
        expectSymbol(")");
    }
    QString sql = QLatin1String("INSERT INTO ") + t.sql;
    if (!columns.isEmpty()) {
        QStringList quoted;
        for (const QString& c : columns)
            quoted << quoteName(c);
        sql += QLatin1String(" (") + quoted.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    if (acceptKeyword("default")) {
        expectKeyword("values");
        return sql + QLatin1String(" DEFAULT VALUES");
    }
    const QStringList order = columns.isEmpty() && schema_ ? schema_->columns(t.database, t.table) : columns;
    QVector<IntType> integers;
    for (const QString& c : order)
        integers << integerColumn(schema_, t.database, t.table, c);
    if (peek().isKeyword("select"))
        return sql + QLatin1Char(' ') + selectCompound(integers).sql;
    expectKeyword("values");
    const QSet<QString> dates = dateColumns(t);
    QStringList rows;
    do {
        expectSymbol("(");
        QStringList values;
        do {
            const int i = values.size();
            QString v = storedAs(expr(), integers.value(i, IntType::None)).sql;
            if (i < order.size() && dates.contains(order.at(i).toLower()))
                v = QLatin1String("tsql_datetime(") + v + QLatin1Char(')');
            values << v;
        } while (acceptSymbol(","));
        expectSymbol(")");
        rows << QLatin1Char('(') + values.join(QLatin1String(", ")) + QLatin1Char(')');
    } while (acceptSymbol(","));
    return sql + QLatin1String(" VALUES ") + rows.join(QLatin1String(", "));
}

// The table an UPDATE or DELETE changes, as its columns are named.
Scope Parser::changedTable(const TableName& t)
{
    Source source;
    source.exposed = source.table = source.written = t.table;
    source.database = t.database;
    Scope scope;
    scope.sources << source;
    return scope;
}

// A value stored into an integer column becomes the column's type, as the
// server converts it: 8115 (220 for an int into a smallint or tinyint)
// when it lies outside the type's range, 245 for a text that is no whole
// number, a decimal cut to its whole part.
Ex Parser::storedAs(Ex value, IntType column)
{
    if (column == IntType::None || value.nullLiteral)
        return value;
    noteTypesRead(value);
    // Certainly within the column's range: an int bound into an INT column.
    if (value.integer != IntType::None && value.integer <= column)
        return value;
    return checkedAs(value, column, true);
}

QSet<QString> Parser::dateColumns(const TableName& t) const
{
    return schema_ ? schema_->dateColumns(t.database, t.table) : QSet<QString>();
}

} // namespace db::translator
