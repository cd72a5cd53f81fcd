#include "platform/db/TsqlParser.h"

#include "platform/db/StoredTypes.h"
#include "platform/vb/AppError.h"

namespace db::translator {

QString Parser::updateStatement()
{
    expectKeyword("update");
    const QStringList named = dottedName();
    if (!peek().isKeyword("set"))
        fail(QStringLiteral("UPDATE with a table alias is not supported."));
    expectKeyword("set");
    const int setAt = pos_;
    // A FROM of the statement itself, outside the parentheses of a subquery.
    int fromAt = -1;
    for (int i = pos_, depth = 0; fromAt < 0; ++i) {
        const TsqlToken& t = tokenAt(i);
        if (t.type == T::End || t.isSymbol(";") || (depth == 0 && t.isKeyword("where")))
            break;
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        else if (depth == 0 && t.isKeyword("from"))
            fromAt = i;
    }
    if (fromAt >= 0)
        return updateFrom(named, setAt, fromAt);
    const TableName t = tableName(named);
    const QueryScopes::Guard guard(scopes_, changedTable(t));
    const QString sets = setList(t);
    const QString returning = outputClause();
    return QLatin1String("UPDATE ") + t.sql + QLatin1String(" SET ") + sets + whereClause() + returning;
}

// OUTPUT inserted.<column> [AS alias], ...: the rows as the UPDATE left
// them, which the statement returns (a counter moved and read in one
// statement). The values before it (deleted.) are not kept here.
QString Parser::outputClause()
{
    if (!acceptKeyword("output"))
        return {};
    QStringList columns;
    do {
        const QStringList parts = dottedName();
        if (parts.size() != 2 || parts.first().compare(QLatin1String("inserted"), Qt::CaseInsensitive) != 0)
            fail(QStringLiteral("OUTPUT of an UPDATE takes inserted columns only here."));
        const QString name = alias();
        columns << quoteName(parts.last()) + (name.isEmpty() ? QString() : QLatin1String(" AS ") + quoteName(name));
    } while (acceptSymbol(","));
    if (peek().isKeyword("into"))
        fail(QStringLiteral("OUTPUT INTO is not supported."));
    return QLatin1String(" RETURNING ") + columns.join(QLatin1String(", "));
}

QString Parser::setList(const TableName& t)
{
    QStringList sets;
    do {
        QStringList target = dottedName();
        const QString column = target.last();
        expectSymbol("=");
        const ColumnType type = storedColumn(t, column);
        if (type.identity)
            throw vb::AppError(8102, QStringLiteral("Cannot update identity column '%1'.").arg(column));
        scopes_.current().clause = Clause::Set;
        const QString v = keyStored(storedAs(expr(), type), type, t, column, "UPDATE").sql;
        scopes_.current().clause = Clause::Other;
        sets << quoteName(column) + QLatin1String(" = ") + v;
    } while (acceptSymbol(","));
    return sets.join(QLatin1String(", "));
}

// UPDATE ... SET ... FROM ... [WHERE ...]: the row of the table updated
// takes its values from the rows of the FROM clause it meets. The table
// updated may be one of the FROM clause's own (by its alias or name), joined
// to the others by inner joins: SQLite names it apart, its join conditions
// go into the WHERE clause. The FROM clause is read first, so that the SET
// list sees its tables.
QString Parser::updateFrom(const QStringList& named, int setAt, int fromAt)
{
    const QueryScopes::Guard guard(scopes_, Scope());
    pos_ = fromAt + 1;
    struct Item {
        QString join; // empty for the first and for a comma
        QString sql;
        QString on;
        Source source;
    };
    QVector<Item> items;
    for (;;) {
        Item item;
        if (!items.isEmpty()) {
            if (acceptSymbol(",")) {
            } else if (acceptKeyword("inner") || peek().isKeyword("join")) {
                item.join = QStringLiteral("INNER JOIN");
            } else if (acceptKeyword("left")) {
                acceptKeyword("outer");
                item.join = QStringLiteral("LEFT JOIN");
            } else if (acceptKeyword("cross")) {
                item.join = QStringLiteral("CROSS JOIN");
            } else {
                break;
            }
            if (!item.join.isEmpty())
                expectKeyword("join");
        }
        item.sql = tableSource();
        item.source = scopes_.current().sources.last();
        if (item.join == QLatin1String("INNER JOIN") || item.join == QLatin1String("LEFT JOIN")) {
            expectKeyword("on");
            item.on = expr().sql;
        }
        items << item;
    }
    const int afterFrom = pos_;
    // The table updated: a FROM table of that alias or name, or one of its own.
    int own = -1;
    for (int i = 0; i < items.size() && own < 0; ++i) {
        const Source& source = items.at(i).source;
        if (source.database.isEmpty())
            continue;
        const bool byName = named.size() == 1 ? source.exposed.compare(named.last(), Qt::CaseInsensitive) == 0
                                              : !source.aliased
                && source.table.compare(named.last(), Qt::CaseInsensitive) == 0
                && tableName(named).database == source.database;
        if (byName)
            own = i;
    }
    TableName t;
    QString target;
    QStringList conditions;
    QString from;
    if (own < 0) {
        t = tableName(named);
        target = t.sql;
        Source source;
        source.exposed = source.table = source.written = t.table;
        source.database = t.database;
        scopes_.current().sources.prepend(source);
    } else {
        const Item& mine = items.at(own);
        t.database = mine.source.database;
        t.table = mine.source.table;
        target = mine.sql;
        // Only inner joins meet the table updated: each of its rows is
        // updated where they match.
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).join == QLatin1String("LEFT JOIN") && i <= own + 1)
                fail(QStringLiteral("UPDATE ... FROM with an outer join on the table updated is not supported."));
        }
        if (!mine.on.isEmpty())
            conditions << QLatin1Char('(') + mine.on + QLatin1Char(')');
        items.removeAt(own);
        if (!items.isEmpty() && !items.first().on.isEmpty() && items.first().join == QLatin1String("INNER JOIN"))
            conditions << QLatin1Char('(') + items.first().on + QLatin1Char(')');
        if (!items.isEmpty()) {
            items.first().join.clear();
            items.first().on.clear();
        }
    }
    for (const Item& item : std::as_const(items)) {
        if (from.isEmpty())
            from = item.sql;
        else if (item.join.isEmpty())
            from += QLatin1String(", ") + item.sql;
        else
            from += QLatin1Char(' ') + item.join + QLatin1Char(' ') + item.sql
                + (item.on.isEmpty() ? QString() : QLatin1String(" ON ") + item.on);
    }
    pos_ = setAt;
    const QString sets = setList(t);
    if (pos_ != fromAt)
        syntaxError();
    pos_ = afterFrom;
    QString where = whereClause();
    if (!where.isEmpty())
        conditions << QLatin1Char('(') + where.mid(7) + QLatin1Char(')');
    QString sql = QLatin1String("UPDATE ") + target + QLatin1String(" SET ") + sets;
    if (!from.isEmpty())
        sql += QLatin1String(" FROM ") + from;
    if (!conditions.isEmpty())
        sql += QLatin1String(" WHERE ") + conditions.join(QLatin1String(" AND "));
    return sql;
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
    for (const QString& c : std::as_const(columns))
        if (storedColumn(t, c).identity)
            throw vb::AppError(544, QStringLiteral("Cannot insert explicit value for identity column in table '%1' "
                                                   "when IDENTITY_INSERT is set to OFF.")
                                        .arg(t.table));
    QString sql = QLatin1String("INSERT INTO ") + t.sql;
    // Without a list, the values are the columns' other than the identity's.
    if (columns.isEmpty() && schema_ && !peek().isKeyword("default")) {
        const QStringList all = schema_->columns(t.database, t.table);
        for (const QString& c : all)
            if (!storedColumn(t, c).identity)
                columns << c;
        if (columns.size() == all.size())
            columns.clear();
    }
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
    QVector<ColumnType> targets;
    for (const QString& c : order)
        targets << storedColumn(t, c);
    if (peek().isKeyword("select"))
        return sql + QLatin1Char(' ') + selectCompound(targets).sql;
    expectKeyword("values");
    QStringList rows;
    do {
        expectSymbol("(");
        QStringList values;
        do {
            const ColumnType& target = targets.value(values.size());
            values << keyStored(storedAs(expr(), target), target, t, order.value(values.size()), "INSERT").sql;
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

namespace {

IntType storedInteger(const QString& type)
{
    if (type == QLatin1String("int") || type == QLatin1String("integer"))
        return IntType::Int;
    if (type == QLatin1String("smallint"))
        return IntType::SmallInt;
    if (type == QLatin1String("tinyint"))
        return IntType::TinyInt;
    return IntType::None;
}

// The number tsql_store knows the column's type by; -1 when its values are
// taken as they come (a text without a width or of any width (max) holds any
// text, other types are not checked).
int storedCode(const ColumnType& column)
{
    const int code = storedTypeCode(column.name);
    if (code >= 0 && isTextType(StoredType(code)) && column.length <= 0)
        return -1;
    return code;
}

} // namespace

ColumnType Parser::storedColumn(const TableName& t, const QString& column) const
{
    if (!schema_ || t.database.isEmpty())
        return {};
    ColumnType type = schema_->columnType(t.database, t.table, column);
    if (type.name.isEmpty() && dateColumns(t).contains(column.toLower()))
        type.name = QStringLiteral("datetime");
    return type;
}

// A value stored into a column becomes the column's type, as the server
// converts it. Into an integer column: 8115 (220 for an int into a smallint
// or tinyint, 232 for a float) when it lies outside the type's range, 245 for
// a text that is no whole number, a decimal cut to its whole part. Into
// another type the value is checked as it is stored (tsql_store): a text
// longer than its column is refused (8152), a text that is no number (8114,
// 235, 245), a number outside the type (8115, 168), a text that is no date
// or a date outside the server's range (241, 242); money keeps four
// decimals, a bit 0 or 1, a datetime its 1/300 second. A bound value stored
// as it stands is checked as it is bound instead (StoredParameter), which
// costs a save nothing when it fits.
Ex Parser::storedAs(Ex value, const ColumnType& column)
{
    if (value.nullLiteral)
        return value;
    const IntType integer = storedInteger(column.name);
    if (integer != IntType::None) {
        noteTypesRead(value);
        // Certainly within the column's range: an int bound into an INT column.
        if (value.integer != IntType::None && value.integer <= integer)
            return value;
        return checkedAs(value, integer, true);
    }
    const int code = storedCode(column);
    if (code < 0)
        return value;
    if (StoredType(code) == StoredType::Money || StoredType(code) == StoredType::SmallMoney)
        checkMoneyLiteral(value, StoredType(code) == StoredType::SmallMoney);
    if (!isDateType(StoredType(code)) && value.parameterTyped && value.sql.startsWith(QLatin1Char('?'))) {
        bool bare = false;
        const int number = value.sql.mid(1).toInt(&bare);
        if (bare) {
            storedParameters_.push_back({number - 1, code, column.length, column.scale});
            return value;
        }
    }
    value.sql = QStringLiteral("tsql_store(%1, %2, %3, %4)")
                    .arg(code)
                    .arg(column.length)
                    .arg(column.scale)
                    .arg(value.sql);
    value.column = false;
    value.numberLiteral = false;
    value.decimalLiteral = false;
    value.name.clear();
    return value;
}

// A value stored into the table's row number, which SQLite would number
// itself where it is NULL: the server's key refuses NULL (515).
Ex Parser::keyStored(Ex value, const ColumnType& column, const TableName& t, const QString& name, const char* statement)
{
    if (!column.rowNumber)
        return value;
    const QString refusal = QStringLiteral("Cannot insert the value NULL into column '%1', table '%2.dbo.%3'; column "
                                           "does not allow nulls. %4 fails.")
                                .arg(name, t.database, t.table, QLatin1String(statement));
    if (value.nullLiteral)
        throw vb::AppError(515, refusal);
    value.sql = QLatin1String("tsql_not_null(") + value.sql + QLatin1String(", ") + quoteText(refusal) + QLatin1Char(')');
    return value;
}

QSet<QString> Parser::dateColumns(const TableName& t) const
{
    return schema_ ? schema_->dateColumns(t.database, t.table) : QSet<QString>();
}

} // namespace db::translator
