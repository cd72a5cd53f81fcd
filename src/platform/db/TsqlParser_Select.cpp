#include "platform/db/TsqlParser.h"

#include "platform/vb/AppError.h"

namespace db::translator {

QString Parser::selectStatement()
{
    return selectCompound().sql;
}

// select [union [all] select]* [order by ...], LIMIT from the first TOP.
// targets: the columns an INSERT stores the selected values into.
Query Parser::selectCompound(const QVector<ColumnType>& targets)
{
    const Nesting nesting(*this);
    Top top;
    if (acceptSymbol("(")) {
        selectCompound();
        expectSymbol(")");
        fail(QStringLiteral("A parenthesised query as a statement is not supported."));
    }
    Scope first;
    Query query = selectCore(top, first, targets);
    const int width = query.columns.size();
    const bool widthKnown = query.columnsKnown;
    bool combined = false;
    while (peek().isKeyword("union") || peek().isKeyword("except") || peek().isKeyword("intersect")) {
        combined = true;
        QString op = next().text.toUpper();
        if (acceptKeyword("all"))
            op += QLatin1String(" ALL");
        Top ignored;
        Scope scope;
        const Query more = selectCore(ignored, scope, targets);
        query.sql += QLatin1Char(' ') + op + QLatin1Char(' ') + more.sql;
        if (!ignored.rows.isEmpty())
            fail(QStringLiteral("TOP in the second part of a UNION is not supported."));
        if (query.columnsKnown && more.columnsKnown && more.columns.size() != query.columns.size())
            throw vb::AppError(205, QStringLiteral("All queries combined using a UNION, INTERSECT or EXCEPT "
                                                   "operator must have an equal number of expressions in their "
                                                   "target lists."));
        query.columnsKnown = query.columnsKnown && more.columnsKnown;
        for (int i = 0; i < query.columns.size() && i < more.columns.size(); ++i)
            query.columns[i] = united(query.columns.at(i), more.columns.at(i));
    }
    const QString rows = query.sql;
    // The ties are the rows that sort as the last one kept: there are none
    // to find without an order.
    if (top.withTies && !peek().isKeyword("order"))
        throw vb::AppError(1062, QStringLiteral("The TOP N WITH TIES clause is not allowed without a corresponding "
                                                "ORDER BY clause."));
    if (top.withTies && (combined || query.distinct || top.percent))
        fail(QStringLiteral("TOP ... WITH TIES is supported on a single select without DISTINCT or PERCENT."));
    query.plain = !combined && !query.distinct && !first.grouped && top.rows.isEmpty() && !peek().isKeyword("order");
    if (acceptKeyword("order")) {
        expectKeyword("by");
        // A single select's ORDER BY names its columns as its grouping allows.
        first.clause = combined ? Clause::Other : Clause::OrderBy;
        const QueryScopes::Guard guard(scopes_, first);
        const qsizetype references = scopes_.noted();
        QStringList outputNames;
        for (const OutputColumn& c : std::as_const(query.columns))
            outputNames << c.name;
        // A list whose columns are not all known is not judged.
        const OrderRule rule = !widthKnown ? OrderRule::Anything
            : combined                     ? OrderRule::ListOfUnion
            : query.distinct               ? OrderRule::ListOfDistinct
                                           : OrderRule::Anything;
        QStringList windowItems;
        query.sql += QLatin1String(" ORDER BY ")
            + orderList(widthKnown ? width : -1, outputNames, rule, query.items, top.withTies ? &windowItems : nullptr);
        if (top.withTies)
            top.rows = withTiesLimit(query, rows, windowItems.join(QLatin1String(", ")), top.rows);
        scopes_.checkGrouping(scopes_.innermost(), references);
        query.orderedWithoutTop = top.rows.isEmpty();
    }
    if (combined)
        query.atMostOneRow = false;
    if (!top.percent && (top.rows == QLatin1String("0") || top.rows == QLatin1String("1")))
        query.atMostOneRow = true;
    if (top.percent)
        query.sql += QLatin1String(" LIMIT (SELECT tsql_top_percent(") + top.rows
            + QLatin1String(", count(*)) FROM (") + rows + QLatin1String("))");
    else if (!top.rows.isEmpty())
        query.sql += QLatin1String(" LIMIT ") + top.rows;
    return query;
}

// TOP n WITH TIES keeps the rows that sort no later than the n-th: those
// ranked n or better in the same order, counted in the select itself with
// the rank as one more column.
QString Parser::withTiesLimit(const Query& query, const QString& rows, const QString& windowOrder, const QString& count)
{
    const QString ranked = rows.left(query.listEnd) + QLatin1String(", rank() OVER (ORDER BY ") + windowOrder
        + QLatin1String(") AS tsql_rank") + rows.mid(query.listEnd);
    return QLatin1String("(SELECT count(*) FROM (") + ranked + QLatin1String(") WHERE tsql_rank <= ") + count
        + QLatin1Char(')');
}

// The type of a column of a UNION: the wider integer when both are one.
OutputColumn Parser::united(const OutputColumn& a, const OutputColumn& b)
{
    OutputColumn c = a;
    c.parameterTyped = a.parameterTyped || b.parameterTyped;
    c.nullLiteral = a.nullLiteral && b.nullLiteral;
    c.money = (a.money || a.nullLiteral) && (b.money || b.nullLiteral) && !c.nullLiteral;
    if (a.nullLiteral)
        c.integer = b.integer;
    else if (!b.nullLiteral)
        c.integer = a.integer != IntType::None && b.integer != IntType::None ? wider(a.integer, b.integer)
                                                                             : IntType::None;
    return c;
}

// TOP n, TOP (expression) [PERCENT]: a number written is checked here, any
// other value when the statement runs.
Parser::Top Parser::topClause()
{
    Top top;
    Ex n;
    if (acceptSymbol("(")) {
        n = expr();
        expectSymbol(")");
    } else if (peek().type == T::Number || peek().type == T::Parameter) {
        n = primary();
    } else {
        syntaxError();
    }
    top.percent = acceptKeyword("percent");
    if (acceptKeyword("with")) {
        expectKeyword("ties");
        top.withTies = true;
    }
    if (!n.numberLiteral) {
        top.rows = top.percent ? n.sql : QLatin1String("tsql_top(") + n.sql + QLatin1Char(')');
        return top;
    }
    bool whole = false;
    const qlonglong count = n.sql.toLongLong(&whole);
    const double value = n.sql.toDouble();
    if ((whole && count < 0) || value < 0)
        throw vb::AppError(1014, QStringLiteral("A TOP or FETCH clause contains an invalid value."));
    if (top.percent && value > 100)
        throw vb::AppError(1031, QStringLiteral("Percent values must be between 0 and 100."));
    if (!top.percent && !whole)
        throw vb::AppError(1060, QStringLiteral("The number of rows provided for a TOP or FETCH clauses row count "
                                                "parameter must be an integer."));
    top.rows = n.sql;
    return top;
}

// width: the number of columns a position may name; -1 when not known.
// outputNames: the select list's column names; one of them alone names
// that column, not the table's. listItems: the list's expressions, which a
// DISTINCT select or a UNION may be ordered by, besides names and positions.
// windowItems, when given, receives the same order as a window of the select
// takes it: a column of the list or its position as the list's expression.
QString Parser::orderList(int width, const QStringList& outputNames, OrderRule rule, const QStringList& listItems,
                          QStringList* windowItems)
{
    QStringList items;
    do {
        const TsqlToken& after = peek(1);
        const bool outputColumn = peek().isName() && !isReserved(peek())
            && outputNames.contains(peek().text, Qt::CaseInsensitive)
            && (after.isSymbol(",") || after.isKeyword("asc") || after.isKeyword("desc") || endsClause(after)
                || after.isSymbol(")"));
        const QString outputName = outputColumn ? peek().text : QString();
        const int level = scopes_.innermost();
        const Clause clause = scopes_.at(level).clause;
        if (outputColumn)
            scopes_.at(level).clause = Clause::Other;
        const Ex e = expr();
        scopes_.at(level).clause = clause;
        if (rule != OrderRule::Anything && !outputColumn && !e.numberLiteral)
            checkInList(e, rule, listItems);
        QString item = e.sql;
        QString windowItem = e.sql;
        if (e.numberLiteral) {
            bool whole = false;
            const qlonglong position = e.sql.toLongLong(&whole);
            if (whole && width >= 0 && (position < 1 || position > width))
                throw vb::AppError(108, QStringLiteral("The ORDER BY position number %1 is out of range of the "
                                                       "number of items in the select list.").arg(e.sql));
            windowItem = listItems.value(position - 1);
        } else if (outputColumn) {
            windowItem.clear();
            for (qsizetype i = 0; i < outputNames.size() && windowItem.isEmpty(); ++i)
                if (outputNames.at(i).compare(outputName, Qt::CaseInsensitive) == 0)
                    windowItem = listItems.value(i);
        }
        if (windowItems && (windowItem.isEmpty() || listItems.size() != outputNames.size()))
            fail(QStringLiteral("TOP ... WITH TIES ordered by a column of * is not supported."));
        // A position still names its column: the collation only decides how
        // its texts compare, as the server's do, whatever their case.
        QString order = QLatin1String(" COLLATE \"TSQL\"");
        if (acceptKeyword("desc"))
            order += QLatin1String(" DESC");
        else if (acceptKeyword("asc"))
            order += QLatin1String(" ASC");
        items << item + order;
        if (windowItems)
            *windowItems << QLatin1Char('(') + windowItem + QLatin1Char(')') + order;
    } while (acceptSymbol(","));
    return items.join(QLatin1String(", "));
}

// The server orders a DISTINCT select or a UNION only by what its rows hold:
// an expression of the list, as the grouping compares them.
void Parser::checkInList(const Ex& e, OrderRule rule, const QStringList& items) const
{
    const QString key = scopes_.groupKey(e.sql);
    for (const QString& item : items) {
        if (!item.isEmpty() && scopes_.groupKey(item) == key)
            return;
    }
    // A name no table of the select holds for certain: SQLite names what is wrong with it.
    if (e.column && e.columnKey.isEmpty()) {
        if (rule == OrderRule::ListOfDistinct)
            return;
        throw vb::AppError(207, QStringLiteral("Invalid column name '%1'.").arg(e.name));
    }
    if (rule == OrderRule::ListOfUnion)
        throw vb::AppError(104, QStringLiteral("ORDER BY items must appear in the select list if the statement "
                                               "contains a UNION, INTERSECT or EXCEPT operator."));
    throw vb::AppError(145, QStringLiteral("ORDER BY items must appear in the select list if SELECT DISTINCT is "
                                           "specified."));
}

bool Parser::endsClause(const TsqlToken& t)
{
    for (const char* k : {"where", "group", "having", "order", "union", "except", "intersect", "option"}) {
        if (t.isKeyword(k))
            return true;
    }
    return t.isSymbol(";") || t.type == T::End;
}

// The first token from i on, outside parentheses, that stop accepts; -1
// when the select ends first (a clause of its own, the parenthesis that
// closes it, or the end of the text).
template <typename Stop>
int Parser::scanTo(int i, Stop stop) const
{
    for (int depth = 0;; ++i) {
        const TsqlToken& t = tokenAt(i);
        if (t.type == T::End)
            return -1;
        if (t.isSymbol("(")) {
            ++depth;
        } else if (t.isSymbol(")")) {
            if (depth-- == 0)
                return -1;
        } else if (depth == 0 && stop(t)) {
            return i;
        } else if (depth == 0 && endsClause(t)) {
            return -1;
        }
    }
}

// One select; scope: the tables of its FROM clause, which its ORDER BY
// reads too. Its FROM clause is read first, then WHERE, GROUP BY and
// HAVING, and its list last: the list's columns take their types from the
// tables and are checked against the grouping. The SQLite text keeps the
// usual order.
Query Parser::selectCore(Top& top, Scope& scope, const QVector<ColumnType>& targets)
{
    expectKeyword("select");
    QString head = QStringLiteral("SELECT ");
    const bool distinct = acceptKeyword("distinct");
    if (distinct)
        head += QLatin1String("DISTINCT ");
    else
        acceptKeyword("all");
    if (acceptKeyword("top"))
        top = topClause();
    const QueryScopes::Guard guard(scopes_, Scope());
    const int level = scopes_.innermost();
    const qsizetype references = scopes_.noted();
    const int listAt = pos_;
    const int fromAt = scanTo(pos_, [](const TsqlToken& t) { return t.isKeyword("from"); });
    QString from;
    QString clauses;
    int end = -1;
    if (fromAt >= 0) {
        pos_ = fromAt + 1;
        from = QLatin1String(" FROM ") + fromClause();
        clauses = clausesAfterFrom();
        end = pos_;
        pos_ = listAt;
    }
    Query query;
    QStringList items;
    scopes_.at(level).clause = Clause::List;
    do {
        const ColumnType target = query.columnsKnown ? targets.value(query.columns.size()) : ColumnType();
        items << selectItem(query, target);
    } while (acceptSymbol(","));
    scopes_.at(level).clause = Clause::Other;
    if (peek().isKeyword("into"))
        fail(QStringLiteral("SELECT ... INTO is not supported."));
    if (fromAt >= 0) {
        if (pos_ != fromAt)
            syntaxError();
        pos_ = end;
    } else {
        if (items.contains(QLatin1String("*")))
            throw vb::AppError(263, QStringLiteral("Must specify table to select from."));
        clauses = clausesAfterFrom();
    }
    scopes_.checkGrouping(level, references);
    scope = scopes_.at(level);
    query.sql = head + items.join(QLatin1String(", "));
    query.listEnd = query.sql.size();
    query.sql += from + clauses;
    query.distinct = distinct;
    query.atMostOneRow = fromAt < 0 || (scope.grouped && !scope.groupBy);
    return query;
}

// WHERE, GROUP BY and HAVING of the innermost select.
QString Parser::clausesAfterFrom()
{
    const int level = scopes_.innermost();
    QString sql = whereClause();
    if (acceptKeyword("group")) {
        expectKeyword("by");
        QStringList groups;
        scopes_.at(level).clause = Clause::GroupBy;
        do {
            const int columns = scopes_.at(level).columnsRead;
            const Ex e = expr();
            // A constant (SQLite would read "1" as the first column) or an
            // outer reference groups nothing.
            if (scopes_.at(level).columnsRead == columns)
                throw vb::AppError(164, QStringLiteral("Each GROUP BY expression must contain at least one column "
                                                       "that is not an outer reference."));
            groups << e.sql;
            if (!e.columnKey.isEmpty())
                scopes_.at(level).groupColumns.insert(e.columnKey);
            else
                scopes_.at(level).groupExpressions.insert(scopes_.groupKey(e.sql));
        } while (acceptSymbol(","));
        scopes_.at(level).clause = Clause::Other;
        scopes_.at(level).grouped = true;
        scopes_.at(level).groupBy = true;
        sql += QLatin1String(" GROUP BY ") + groups.join(QLatin1String(", "));
    }
    if (acceptKeyword("having")) {
        scopes_.at(level).grouped = true;
        scopes_.at(level).clause = Clause::Having;
        sql += QLatin1String(" HAVING ") + expr().sql;
        scopes_.at(level).clause = Clause::Other;
    }
    return sql;
}

QString Parser::whereClause()
{
    if (!acceptKeyword("where"))
        return {};
    scopes_.current().clause = Clause::Where;
    const QString condition = expr().sql;
    scopes_.current().clause = Clause::Other;
    return QLatin1String(" WHERE ") + condition;
}

// One item of a select list; target: the column an INSERT stores it into.
QString Parser::selectItem(Query& query, const ColumnType& target)
{
    // *
    if (acceptSymbol("*")) {
        scopes_.starColumns(query, QString());
        query.items << QString();
        return QStringLiteral("*");
    }
    // alias.*
    if (peek().isName() && peek(1).isSymbol(".") && peek(2).isSymbol("*")) {
        const QString q = next().text;
        next();
        next();
        if (!scopes_.sourceNamed(q))
            throw vb::AppError(107, QStringLiteral("The column prefix '%1' does not match with a table name or "
                                                   "alias name used in the query.").arg(q));
        scopes_.starColumns(query, q);
        query.items << QString();
        return quoteName(q) + QLatin1String(".*");
    }
    QString name;
    bool named = false;
    // alias = expression, [alias] = expression, 'alias' = expression
    if ((peek().isName() || peek().type == T::String) && !isReserved(peek()) && peek(1).isSymbol("=")) {
        name = next().text;
        named = true;
        next();
    }
    Ex e = expr();
    query.items << e.sql;
    e = storedAs(std::move(e), target);
    if (!named && acceptKeyword("as")) {
        if (!peek().isName() && peek().type != T::String)
            syntaxError();
        name = next().text;
        named = true;
    } else if (!named && ((peek().isName() && !isReserved(peek())) || peek().type == T::String)) {
        name = next().text;
        named = true;
    }
    OutputColumn column{name, e.integer, e.parameterTyped, e.nullLiteral, e.money};
    if (!named && e.column)
        column.name = e.name;
    query.columns << column;
    if (named)
        return e.sql + QLatin1String(" AS ") + quoteName(name);
    // SQL Server leaves a computed column without a name.
    if (!e.column)
        return e.sql + QLatin1String(" AS \"\"");
    return e.sql;
}

QString Parser::tableSource()
{
    Source source;
    QString sql;
    if (acceptSymbol("(")) {
        if (!peek().isKeyword("select"))
            syntaxError();
        const Query sub = innerQuery();
        expectSymbol(")");
        const QString a = alias();
        if (a.isEmpty())
            fail(QStringLiteral("A derived table needs a name."));
        source.exposed = source.written = a;
        source.aliased = true;
        source.derived = sub.columns;
        source.derivedKnown = sub.columnsKnown;
        scopes_.addSource(std::move(source));
        return QLatin1Char('(') + sub.sql + QLatin1String(") AS ") + quoteName(a);
    }
    const QStringList parts = dottedName();
    const TableName t = tableName(parts);
    sql = t.sql;
    source.database = t.database;
    source.table = source.exposed = t.table;
    source.written = parts.join(QLatin1Char('.'));
    const QString a = alias();
    if (!a.isEmpty()) {
        sql += QLatin1String(" AS ") + quoteName(a);
        source.exposed = a;
        source.aliased = true;
    }
    scopes_.addSource(std::move(source));
    // Table hints such as WITH (NOLOCK) change nothing here.
    if (peek().isKeyword("with") && peek(1).isSymbol("(")) {
        next();
        next();
        while (!peek().isSymbol(")") && peek().type != T::End)
            next();
        expectSymbol(")");
    } else if (peek().isSymbol("(") && peek(1).isKeyword("nolock")) {
        next();
        next();
        expectSymbol(")");
    }
    return sql;
}

QString Parser::fromClause()
{
    QString sql = tableSource();
    for (;;) {
        if (acceptSymbol(",")) {
            sql += QLatin1String(", ") + tableSource();
            continue;
        }
        QString join;
        if (acceptKeyword("inner")) {
            join = QStringLiteral("INNER JOIN");
        } else if (acceptKeyword("left")) {
            acceptKeyword("outer");
            join = QStringLiteral("LEFT JOIN");
        } else if (acceptKeyword("right")) {
            acceptKeyword("outer");
            join = QStringLiteral("RIGHT JOIN");
        } else if (acceptKeyword("full")) {
            acceptKeyword("outer");
            join = QStringLiteral("FULL JOIN");
        } else if (acceptKeyword("cross")) {
            expectKeyword("join");
            sql += QLatin1String(" CROSS JOIN ") + tableSource();
            continue;
        } else if (peek().isKeyword("join")) {
            join = QStringLiteral("INNER JOIN");
        } else {
            break;
        }
        expectKeyword("join");
        sql += QLatin1Char(' ') + join + QLatin1Char(' ') + tableSource();
        expectKeyword("on");
        sql += QLatin1String(" ON ") + expr().sql;
    }
    return sql;
}

// A subquery within an expression.
Query Parser::subquery()
{
    scopes_.checkNoSubquery();
    return innerQuery();
}

// A query inside another (a derived table, a subquery) sorts only to choose
// its TOP rows: its order is not the outer query's.
Query Parser::innerQuery()
{
    Query query = selectCompound();
    if (query.orderedWithoutTop)
        throw vb::AppError(1033, QStringLiteral("The ORDER BY clause is invalid in views, inline functions, derived "
                                                "tables, subqueries, and common table expressions, unless TOP, "
                                                "OFFSET or FOR XML is also specified."));
    return query;
}

} // namespace db::translator
