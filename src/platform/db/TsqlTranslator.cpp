#include "platform/db/TsqlTranslator.h"

#include "platform/db/TsqlCursor.h"
#include "platform/db/TsqlDefinitions.h"
#include "platform/db/TsqlFunctionMap.h"
#include "platform/db/TsqlIntegers.h"
#include "platform/db/TsqlLexer.h"
#include "platform/db/TsqlQueryScopes.h"
#include "platform/vb/AppError.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace db {

namespace translator {

namespace {

using T = TsqlToken::Type;

const QSet<QString>& reservedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("group"),
        QStringLiteral("order"), QStringLiteral("having"), QStringLiteral("union"), QStringLiteral("join"),
        QStringLiteral("inner"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("full"),
        QStringLiteral("cross"), QStringLiteral("outer"), QStringLiteral("on"), QStringLiteral("and"),
        QStringLiteral("or"), QStringLiteral("not"), QStringLiteral("as"), QStringLiteral("set"),
        QStringLiteral("values"), QStringLiteral("into"), QStringLiteral("when"), QStringLiteral("then"),
        QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("is"), QStringLiteral("null"),
        QStringLiteral("like"), QStringLiteral("in"), QStringLiteral("between"), QStringLiteral("exists"),
        QStringLiteral("case"), QStringLiteral("top"), QStringLiteral("distinct"), QStringLiteral("all"),
        QStringLiteral("asc"), QStringLiteral("desc"), QStringLiteral("by"), QStringLiteral("with"),
        QStringLiteral("option"), QStringLiteral("except"), QStringLiteral("intersect"),
        QStringLiteral("delete"), QStringLiteral("update"), QStringLiteral("insert"), QStringLiteral("exec"),
        QStringLiteral("execute"), QStringLiteral("escape"), QStringLiteral("declare"), QStringLiteral("begin"),
        QStringLiteral("commit"), QStringLiteral("rollback"), QStringLiteral("create"), QStringLiteral("drop"),
        QStringLiteral("alter"), QStringLiteral("truncate"), QStringLiteral("if"), QStringLiteral("while"),
        QStringLiteral("return"), QStringLiteral("use"), QStringLiteral("print"), QStringLiteral("go"),
    };
    return words;
}

// SQL Server's answer to a statement nested deeper than it can compile; the
// parser is recursive, so the limit also keeps it inside its stack. The
// system's own statements nest a few levels, SQLite's parser a few dozen.
constexpr int kMaxNesting = 128;

[[noreturn]] void throwNestedTooDeeply()
{
    throw vb::AppError(191, QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query "
                                           "or break it up into smaller queries."));
}

class Parser : private TsqlCursor {
public:
    Parser(const QString& text, QVector<TsqlToken> tokens, const SchemaLookup* schema, QByteArray parameterTypes)
        : TsqlCursor(text, std::move(tokens))
        , scopes_(schema)
        , schema_(schema)
        , parameterTypes_(std::move(parameterTypes))
    {
        // A select is read out of order (its FROM first): a '?' is numbered
        // by its place in the text.
        for (int i = 0; i < tokens_.size(); ++i) {
            if (tokens_.at(i).type == T::Parameter)
                parameterTokens_ << i;
        }
    }

    Translation run()
    {
        Translation t;
        const TsqlToken& first = peek();
        if (first.isKeyword("select") || (first.isSymbol("(") && peek(1).isKeyword("select"))) {
            t.sqlite = selectStatement();
        } else if (first.isKeyword("update")) {
            t.sqlite = updateStatement();
        } else if (first.isKeyword("delete")) {
            t.sqlite = deleteStatement();
        } else if (first.isKeyword("insert")) {
            t.sqlite = insertStatement();
        } else if (first.isKeyword("exec") || first.isKeyword("execute")) {
            next();
            procedureCall(t);
        } else if (first.isName() && !reservedWords().contains(first.text.toLower())) {
            procedureCall(t);
        } else if (first.type == T::End) {
            fail(QStringLiteral("The statement is empty."));
        } else {
            syntaxError();
        }
        while (peek().isSymbol(";"))
            next();
        if (peek().type != T::End)
            syntaxError();
        t.parameterCount = parameterTokens_.size();
        t.parameterTypesMatter = parameterTypesMatter_;
        return t;
    }

private:
    // ---- nesting ----------------------------------------------------------
    // One level of nesting for the life of the guard.
    struct Nesting {
        explicit Nesting(Parser& parser)
            : p(parser)
        {
            if (++p.depth_ > kMaxNesting)
                throwNestedTooDeeply();
        }
        ~Nesting() { --p.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Parser& p;
    };
    // A chain of operators whose translation nests one call or parenthesis
    // per link ("a + b + c" -> add(add(a, b), c)): every link is a level.
    struct Chain {
        explicit Chain(Parser& parser)
            : p(parser)
        {
        }
        ~Chain() { p.depth_ -= links; }
        void link()
        {
            ++links;
            if (++p.depth_ > kMaxNesting)
                throwNestedTooDeeply();
        }
        Chain(const Chain&) = delete;
        Chain& operator=(const Chain&) = delete;
        Parser& p;
        int links = 0;
    };

    // ---- tokens -----------------------------------------------------------
    bool isReserved(const TsqlToken& t) const
    {
        return t.type == T::Name && reservedWords().contains(t.text.toLower());
    }

    // ---- names ------------------------------------------------------------
    // name [. name]* with empty parts allowed between dots ("db..table").
    QStringList dottedName()
    {
        QStringList parts;
        if (!peek().isName())
            syntaxError();
        parts << next().text;
        while (peek().isSymbol(".")) {
            next();
            if (peek().isSymbol(".")) {
                parts << QString();
                continue;
            }
            if (!peek().isName())
                break; // "a.*" is handled by the caller
            parts << next().text;
        }
        return parts;
    }

    struct TableName {
        QString database;
        QString table;
        QString sql;
    };

    TableName tableName(const QStringList& parts)
    {
        if (parts.size() > 3 || parts.last().isEmpty())
            fail(QStringLiteral("The object name '%1' is not valid.").arg(parts.join(QLatin1Char('.'))));
        TableName t;
        t.table = parts.last();
        QString database = QStringLiteral("Inventory");
        if (parts.size() == 3) {
            database = TsqlTranslator::databaseName(parts.first());
            if (database.isEmpty())
                throwUntranslatableDatabase(parts.first());
        }
        t.database = database;
        t.sql = quoteName(database) + QLatin1Char('.') + quoteName(t.table);
        return t;
    }

    [[noreturn]] void throwUntranslatableDatabase(const QString& name) const
    {
        fail(QStringLiteral("Database '%1' does not exist.").arg(name));
    }

    QString alias()
    {
        if (acceptKeyword("as")) {
            if (!peek().isName())
                syntaxError();
            return next().text;
        }
        if (peek().isName() && !isReserved(peek()))
            return next().text;
        return {};
    }

    const TsqlToken& tokenAt(int i) const { return tokens_.at(std::min<int>(i, tokens_.size() - 1)); }

    static bool endsClause(const TsqlToken& t)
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
    int scanTo(int i, Stop stop) const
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

    // ---- the queries being read ---------------------------------------------
    QueryScopes scopes_;

    // e, read since the mark `from`, as its query groups it.
    Ex grouped(Ex e, qsizetype from)
    {
        scopes_.grouped(e.sql, from);
        return e;
    }

    // A subquery within an expression.
    Query subquery()
    {
        scopes_.checkNotInAggregate();
        return selectCompound();
    }

    // ---- statements -------------------------------------------------------
    QString selectStatement()
    {
        return selectCompound().sql;
    }

    // A select's TOP: the rows it keeps, or the percentage of them.
    struct Top {
        QString rows; // SQLite's LIMIT expression; empty: no TOP
        bool percent = false;
    };

    // The type of a column of a UNION: the wider integer when both are one.
    static OutputColumn united(const OutputColumn& a, const OutputColumn& b)
    {
        OutputColumn c = a;
        c.parameterTyped = a.parameterTyped || b.parameterTyped;
        c.nullLiteral = a.nullLiteral && b.nullLiteral;
        if (a.nullLiteral)
            c.integer = b.integer;
        else if (!b.nullLiteral)
            c.integer = a.integer != IntType::None && b.integer != IntType::None ? wider(a.integer, b.integer)
                                                                                 : IntType::None;
        return c;
    }

    // select [union [all] select]* [order by ...], LIMIT from the first TOP.
    // targets: the integer columns an INSERT stores the selected values into.
    Query selectCompound(const QVector<IntType>& targets = {})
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
        while (peek().isKeyword("union") || peek().isKeyword("except") || peek().isKeyword("intersect")) {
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
        if (acceptKeyword("order")) {
            expectKeyword("by");
            first.clause = Clause::Other;
            const QueryScopes::Guard guard(scopes_, first);
            query.sql += QLatin1String(" ORDER BY ") + orderList(widthKnown ? width : -1);
        }
        if (top.percent)
            query.sql += QLatin1String(" LIMIT (SELECT tsql_top_percent(") + top.rows
                + QLatin1String(", count(*)) FROM (") + rows + QLatin1String("))");
        else if (!top.rows.isEmpty())
            query.sql += QLatin1String(" LIMIT ") + top.rows;
        return query;
    }

    // TOP n, TOP (expression) [PERCENT]: a number written is checked here, any
    // other value when the statement runs.
    Top topClause()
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
        if (peek().isKeyword("with"))
            fail(QStringLiteral("TOP ... WITH TIES is not supported."));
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
    QString orderList(int width)
    {
        QStringList items;
        do {
            const Ex e = expr();
            QString item = e.sql;
            if (!e.numberLiteral) {
                item += QLatin1String(" COLLATE \"TSQL\"");
            } else {
                bool whole = false;
                const qlonglong position = e.sql.toLongLong(&whole);
                if (whole && width >= 0 && (position < 1 || position > width))
                    throw vb::AppError(108, QStringLiteral("The ORDER BY position number %1 is out of range of the "
                                                           "number of items in the select list.").arg(e.sql));
            }
            if (acceptKeyword("desc"))
                item += QLatin1String(" DESC");
            else if (acceptKeyword("asc"))
                item += QLatin1String(" ASC");
            items << item;
        } while (acceptSymbol(","));
        return items.join(QLatin1String(", "));
    }

    // One select; scope: the tables of its FROM clause, which its ORDER BY
    // reads too. Its FROM clause is read first, then WHERE, GROUP BY and
    // HAVING, and its list last: the list's columns take their types from the
    // tables and are checked against the grouping. The SQLite text keeps the
    // usual order.
    Query selectCore(Top& top, Scope& scope, const QVector<IntType>& targets)
    {
        expectKeyword("select");
        QString head = QStringLiteral("SELECT ");
        if (acceptKeyword("distinct"))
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
            const IntType target = query.columnsKnown ? targets.value(query.columns.size(), IntType::None)
                                                      : IntType::None;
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
        query.sql = head + items.join(QLatin1String(", ")) + from + clauses;
        return query;
    }

    // WHERE, GROUP BY and HAVING of the innermost select.
    QString clausesAfterFrom()
    {
        const int level = scopes_.innermost();
        QString sql = whereClause();
        if (acceptKeyword("group")) {
            expectKeyword("by");
            QStringList groups;
            do {
                const Ex e = expr();
                groups << e.sql;
                if (!e.columnKey.isEmpty())
                    scopes_.at(level).groupColumns.insert(e.columnKey);
                else
                    scopes_.at(level).groupExpressions.insert(e.sql.toLower());
            } while (acceptSymbol(","));
            scopes_.at(level).grouped = true;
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


    // One item of a select list; target: the integer type of the column an
    // INSERT stores it into.
    QString selectItem(Query& query, IntType target)
    {
        // *
        if (acceptSymbol("*")) {
            scopes_.starColumns(query, QString());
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
        Ex e = storedAs(expr(), target);
        if (!named && acceptKeyword("as")) {
            if (!peek().isName() && peek().type != T::String)
                syntaxError();
            name = next().text;
            named = true;
        } else if (!named && ((peek().isName() && !isReserved(peek())) || peek().type == T::String)) {
            name = next().text;
            named = true;
        }
        OutputColumn column{name, e.integer, e.parameterTyped, e.nullLiteral};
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

    QString tableSource()
    {
        Source source;
        QString sql;
        if (acceptSymbol("(")) {
            if (!peek().isKeyword("select"))
                syntaxError();
            const Query sub = selectCompound();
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

    QString fromClause()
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

    // The table an UPDATE or DELETE changes, as its columns are named.
    static Scope changedTable(const TableName& t)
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
    Ex storedAs(Ex value, IntType column)
    {
        if (column == IntType::None || value.nullLiteral)
            return value;
        noteTypesRead(value);
        // Certainly within the column's range: an int bound into an INT column.
        if (value.integer != IntType::None && value.integer <= column)
            return value;
        return checkedAs(value, column, true);
    }

    QString whereClause()
    {
        if (!acceptKeyword("where"))
            return {};
        scopes_.current().clause = Clause::Where;
        const QString condition = expr().sql;
        scopes_.current().clause = Clause::Other;
        return QLatin1String(" WHERE ") + condition;
    }

    QString updateStatement()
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

    QString deleteStatement()
    {
        expectKeyword("delete");
        acceptKeyword("from");
        const TableName t = tableName(dottedName());
        const QueryScopes::Guard guard(scopes_, changedTable(t));
        if (peek().isKeyword("from"))
            fail(QStringLiteral("DELETE ... FROM with a join is not supported."));
        return QLatin1String("DELETE FROM ") + t.sql + whereClause();
    }

    QString insertStatement()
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

    QSet<QString> dateColumns(const TableName& t) const
    {
        return schema_ ? schema_->dateColumns(t.database, t.table) : QSet<QString>();
    }

    void procedureCall(Translation& t)
    {
        t.kind = Translation::Kind::Procedure;
        if (peek().type == T::Variable && peek(1).isSymbol("="))
            fail(QStringLiteral("A procedure's return value cannot be read here."));
        const QStringList parts = dottedName();
        if (parts.last().isEmpty())
            syntaxError();
        t.procedureName = parts.join(QLatin1Char('.'));
        if (peek().type == T::End || peek().isSymbol(";"))
            return;
        do {
            ProcedureArgument a;
            if (peek().type == T::Variable && peek(1).isSymbol("=")) {
                a.name = next().text;
                next();
            }
            const TsqlToken& v = peek();
            if (v.type == T::String) {
                a.value = next().text;
            } else if (v.type == T::Number || ((v.isSymbol("-") || v.isSymbol("+")) && peek(1).type == T::Number)) {
                QString number;
                if (v.type == T::Symbol)
                    number = next().text;
                number += next().text;
                if (number.startsWith(QLatin1Char('+')))
                    number.remove(0, 1);
                bool ok = false;
                const qlonglong integer = number.toLongLong(&ok);
                a.value = ok ? QVariant(integer) : QVariant(number.toDouble());
            } else if (v.isKeyword("null")) {
                next();
                a.value = QVariant();
            } else if (v.isKeyword("default")) {
                next();
                a.kind = ProcedureArgument::Kind::Default;
            } else if (v.type == T::Parameter) {
                a.kind = ProcedureArgument::Kind::Parameter;
                a.parameterIndex = parameterNumber() - 1;
                next();
            } else if (v.type == T::Name && !isReserved(v)) {
                a.value = next().text; // SQL Server reads a bare word as text
            } else {
                syntaxError();
            }
            if (peek().isKeyword("output") || peek().isKeyword("out"))
                fail(QStringLiteral("OUTPUT arguments need a command with parameters."));
            t.arguments << a;
        } while (acceptSymbol(","));
    }

    // ---- expressions ------------------------------------------------------
    Ex expr()
    {
        const Nesting nesting(*this);
        const qsizetype from = scopes_.noted();
        return grouped(orExpr(), from);
    }

    // "a OR b OR c" stays one flat list: nesting each pair would run into
    // SQLite's parser depth on a long list.
    Ex orExpr() { return flatList("or", " OR ", &Parser::andExpr); }
    Ex andExpr() { return flatList("and", " AND ", &Parser::notExpr); }

    Ex flatList(const char* keyword, const char* joined, Ex (Parser::*operand)())
    {
        Ex first = (this->*operand)();
        if (!peek().isKeyword(keyword))
            return first;
        QString sql = QLatin1Char('(') + first.sql;
        while (acceptKeyword(keyword))
            sql += QLatin1String(joined) + (this->*operand)().sql;
        return logical(sql + QLatin1Char(')'));
    }

    static Ex logical(QString sql)
    {
        Ex e;
        e.sql = std::move(sql);
        e.number = true;
        return e;
    }

    Ex notExpr()
    {
        if (acceptKeyword("not")) {
            const Nesting nesting(*this);
            return logical(QLatin1String("NOT (") + notExpr().sql + QLatin1Char(')'));
        }
        return predicate();
    }

    // A comparison the way SQL Server makes it: on a column, SQLite's affinity
    // and the TSQL collation do it (and indexes serve); otherwise tsql_compare
    // converts between text and numbers by SQL Server's precedence.
    static QString compare(const Ex& l, const QString& op, const Ex& r)
    {
        if (l.column || r.column || (l.number && r.number))
            return QLatin1Char('(') + l.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + r.sql
                + QLatin1String(" COLLATE \"TSQL\")");
        return QLatin1String("(tsql_compare(") + l.sql + QLatin1String(", ") + r.sql + QLatin1String(") ") + op
            + QLatin1String(" 0)");
    }

    Ex predicate()
    {
        if (acceptKeyword("exists")) {
            expectSymbol("(");
            const QString sub = subquery().sql;
            expectSymbol(")");
            return logical(QLatin1String("EXISTS (") + sub + QLatin1Char(')'));
        }
        const Ex left = additive();
        const TsqlToken& t = peek();
        if (t.type == T::Symbol) {
            QString op = t.text;
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            else if (op == QLatin1String("!<"))
                op = QStringLiteral(">=");
            else if (op == QLatin1String("!>"))
                op = QStringLiteral("<=");
            static const QSet<QString> ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                              QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
            if (ops.contains(op)) {
                next();
                const Ex right = additive();
                return logical(compare(left, op, right));
            }
            return left;
        }
        if (acceptKeyword("is")) {
            const bool negate = acceptKeyword("not");
            expectKeyword("null");
            return logical(QLatin1Char('(') + left.sql + (negate ? QLatin1String(" IS NOT NULL)")
                                                                 : QLatin1String(" IS NULL)")));
        }
        const bool negate = peek().isKeyword("not")
            && (peek(1).isKeyword("like") || peek(1).isKeyword("in") || peek(1).isKeyword("between"));
        if (negate)
            next();
        const QString notText = negate ? QStringLiteral(" NOT") : QString();
        if (acceptKeyword("like")) {
            const Ex pattern = additive();
            QString sql = QLatin1Char('(') + left.sql + notText + QLatin1String(" LIKE ") + pattern.sql;
            if (acceptKeyword("escape"))
                sql += QLatin1String(" ESCAPE ") + additive().sql;
            return logical(sql + QLatin1Char(')'));
        }
        if (acceptKeyword("in")) {
            expectSymbol("(");
            QString list;
            if (peek().isKeyword("select")) {
                list = subquery().sql;
            } else {
                QStringList items;
                do {
                    items << additive().sql;
                } while (acceptSymbol(","));
                list = items.join(QLatin1String(", "));
            }
            expectSymbol(")");
            return logical(QLatin1Char('(') + left.sql + QLatin1String(" COLLATE \"TSQL\"") + notText
                           + QLatin1String(" IN (") + list + QLatin1String("))"));
        }
        if (acceptKeyword("between")) {
            const Ex low = additive();
            expectKeyword("and");
            const Ex high = additive();
            const QString both = compare(left, QStringLiteral(">="), low) + QLatin1String(" AND ")
                + compare(left, QStringLiteral("<="), high);
            return logical(negate ? QLatin1String("NOT (") + both + QLatin1Char(')')
                                  : QLatin1Char('(') + both + QLatin1Char(')'));
        }
        if (negate)
            syntaxError();
        return left;
    }

    Ex additive()
    {
        Chain chain(*this);
        const qsizetype from = scopes_.noted();
        Ex left = multiplicative();
        for (;;) {
            if (acceptSymbol("+")) {
                chain.link();
                left = grouped(add(left, multiplicative()), from);
            } else if (acceptSymbol("-")) {
                chain.link();
                left = grouped(arithmetic("tsql_subtract", left, multiplicative()), from);
            } else if (peek().isSymbol("&") || peek().isSymbol("|") || peek().isSymbol("^")) {
                chain.link();
                const QString op = next().text;
                const Ex right = multiplicative();
                Ex e;
                e.sql = QLatin1Char('(') + left.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + right.sql
                    + QLatin1Char(')');
                e.number = true;
                // Bits of two integers stay within the wider one.
                if (left.integer != IntType::None && right.integer != IntType::None)
                    e.integer = wider(left.integer, right.integer);
                e.parameterTyped = left.parameterTyped || right.parameterTyped;
                left = grouped(e, from);
            } else {
                return left;
            }
        }
    }

    // Arithmetic goes through the tsql_* functions: they convert text as SQL
    // Server does and raise its overflow error where SQLite would silently
    // turn an integer into a real. On two integers the result is the wider
    // type, checked against its range; a text meeting an integer becomes one
    // first, as the server converts it.
    Ex arithmetic(const char* function, Ex l, Ex r)
    {
        noteTypesRead(l, r);
        if (l.integer != IntType::None && r.text && r.integer == IntType::None)
            r = checkedAs(r, l.integer);
        else if (r.integer != IntType::None && l.text && l.integer == IntType::None)
            l = checkedAs(l, r.integer);
        Ex e;
        e.sql = QLatin1String(function) + QLatin1Char('(') + l.sql + QLatin1String(", ") + r.sql + QLatin1Char(')');
        e.number = true;
        e.parameterTyped = l.parameterTyped || r.parameterTyped;
        if (l.integer != IntType::None && r.integer != IntType::None)
            return checkedAs(e, wider(l.integer, r.integer));
        return e;
    }

    // The translation reads the types of these: where one comes from a bound
    // value, it holds for that value's type only.
    void noteTypesRead(const Ex& a, const Ex& b = {})
    {
        if (a.parameterTyped || b.parameterTyped)
            parameterTypesMatter_ = true;
    }

    // '+' adds numbers and joins texts; which one depends on the operands' types,
    // known here for literals and text functions, else decided when it runs.
    Ex add(const Ex& l, const Ex& r)
    {
        if (l.text && r.text) {
            Ex e;
            e.sql = QLatin1Char('(') + l.sql + QLatin1String(" || ") + r.sql + QLatin1Char(')');
            e.text = true;
            return e;
        }
        Ex e = arithmetic("tsql_add", l, r);
        e.number = e.integer != IntType::None || (l.number && r.number) || (l.number && r.text) || (l.text && r.number);
        return e;
    }

    Ex multiplicative()
    {
        Chain chain(*this);
        const qsizetype from = scopes_.noted();
        Ex left = unary();
        for (;;) {
            if (acceptSymbol("*")) {
                chain.link();
                left = grouped(arithmetic("tsql_multiply", left, unary()), from);
            } else if (acceptSymbol("%")) {
                chain.link();
                left = grouped(arithmetic("tsql_modulo", left, unary()), from);
            } else if (acceptSymbol("/")) {
                chain.link();
                left = grouped(arithmetic("tsql_divide", left, unary()), from);
            } else {
                return left;
            }
        }
    }

    Ex unary()
    {
        if (!(peek().isSymbol("-") || peek().isSymbol("+") || peek().isSymbol("~")))
            return primary();
        const Nesting nesting(*this);
        const qsizetype from = scopes_.noted();
        const QString op = next().text;
        const Ex inner = unary();
        Ex e;
        e.number = true;
        e.integer = inner.integer;
        e.parameterTyped = inner.parameterTyped;
        if (op != QLatin1String("+"))
            noteTypesRead(inner);
        if (op == QLatin1String("+")) {
            e.sql = inner.sql;
            e.numberLiteral = inner.numberLiteral;
        } else if (op == QLatin1String("~")) {
            e.sql = QLatin1String("(~") + inner.sql + QLatin1Char(')');
            // A tinyint has eight bits and no sign: ~170 is 85.
            if (inner.integer == IntType::TinyInt)
                e.sql = QLatin1Char('(') + e.sql + QLatin1String(" & 255)");
        } else if (inner.numberLiteral && !inner.sql.startsWith(QLatin1Char('-'))) {
            // "-5" stays a literal (the smallest bigint is only written so).
            e.sql = QLatin1Char('-') + inner.sql;
            e.numberLiteral = true;
        } else {
            // Never "-" before another "-": "--" would start a comment.
            e.sql = QLatin1String("tsql_negate(") + inner.sql + QLatin1Char(')');
            // -(-2147483648) is no int; a tinyint, which holds no negative,
            // becomes a smallint.
            if (inner.integer != IntType::None)
                return grouped(checkedAs(e, inner.integer == IntType::TinyInt ? IntType::SmallInt : inner.integer),
                               from);
        }
        return grouped(e, from);
    }

    Ex primary()
    {
        const qsizetype from = scopes_.noted();
        return grouped(term(), from);
    }

    // A literal, a '?', a column, a call, a conversion, CASE, or an
    // expression or a subquery in parentheses.
    Ex term()
    {
        const TsqlToken& t = peek();
        Ex e;
        switch (t.type) {
        case T::Number:
            e.sql = next().text;
            e.number = true;
            e.numberLiteral = true;
            e.integer = isIntLiteral(e.sql) ? IntType::Int : IntType::None;
            return e;
        case T::String:
            e.sql = quoteText(next().text);
            e.text = true;
            return e;
        case T::Parameter: {
            const int number = parameterNumber();
            next();
            e.sql = QLatin1Char('?') + QString::number(number);
            e.integer = boundType(parameterTypes_, number - 1);
            e.parameterTyped = true;
            return e;
        }
        case T::Variable:
            if (t.text.compare(QLatin1String("@@identity"), Qt::CaseInsensitive) == 0) {
                next();
                e.sql = QStringLiteral("last_insert_rowid()");
                e.number = true;
                return e;
            }
            fail(QStringLiteral("Variables such as %1 are not supported.").arg(t.text));
        case T::Symbol:
            if (acceptSymbol("(")) {
                if (peek().isKeyword("select")) {
                    const Query sub = subquery();
                    expectSymbol(")");
                    e.sql = QLatin1Char('(') + sub.sql + QLatin1Char(')');
                    // A single value has the type of the one column.
                    if (sub.columns.size() == 1) {
                        e.integer = sub.columns.first().integer;
                        e.parameterTyped = sub.columns.first().parameterTyped;
                    }
                    return e;
                }
                Ex inner = expr();
                expectSymbol(")");
                inner.sql = QLatin1Char('(') + inner.sql + QLatin1Char(')');
                inner.column = false;
                return inner;
            }
            syntaxError();
        case T::End:
            syntaxError();
        case T::Name:
        case T::QuotedName:
            break;
        }
        if (t.type == T::Name) {
            if (t.isKeyword("null")) {
                next();
                e.sql = QStringLiteral("NULL");
                e.nullLiteral = true;
                return e;
            }
            if (t.isKeyword("case"))
                return caseExpr();
            if (t.isKeyword("cast"))
                return castExpr();
            if (t.isKeyword("convert") && peek(1).isSymbol("("))
                return convertExpr();
            if (t.isKeyword("current_timestamp")) {
                next();
                e.sql = QStringLiteral("tsql_getdate()");
                return e;
            }
            if (isReserved(t) && !(peek(1).isSymbol("(") && (t.isKeyword("left") || t.isKeyword("right"))))
                syntaxError();
        }
        const QStringList parts = dottedName();
        if (peek().isSymbol("("))
            return functionCall(parts);
        if (parts.contains(QString()) || parts.size() > 3)
            fail(QStringLiteral("The column name '%1' is not valid.").arg(parts.join(QLatin1Char('.'))));
        QStringList quoted;
        // "db.dbo.table.column" is not used; "alias.column" and "column" are.
        for (const QString& p : parts)
            quoted << quoteName(p);
        e.sql = quoted.join(QLatin1Char('.'));
        e.column = true;
        e.name = parts.last();
        scopes_.typeColumn(e, parts);
        return e;
    }

    Ex caseExpr()
    {
        expectKeyword("case");
        QString sql = QStringLiteral("CASE");
        if (!peek().isKeyword("when"))
            sql += QLatin1Char(' ') + expr().sql;
        QVector<Ex> results;
        while (acceptKeyword("when")) {
            sql += QLatin1String(" WHEN ") + expr().sql;
            expectKeyword("then");
            results << expr();
            sql += QLatin1String(" THEN ") + results.last().sql;
        }
        if (acceptKeyword("else")) {
            results << expr();
            sql += QLatin1String(" ELSE ") + results.last().sql;
        }
        expectKeyword("end");
        Ex e;
        e.sql = sql + QLatin1String(" END");
        e.text = true;
        e.number = true;
        for (const Ex& v : results) {
            e.text = e.text && v.text;
            e.number = e.number && v.number;
        }
        e.integer = commonInteger(results);
        e.parameterTyped = anyParameterTyped(results);
        return e;
    }

    // length: as written; kNoLength when none is, kMaxLength for "(max)".
    static constexpr int kNoLength = -1;
    static constexpr int kMaxLength = -2;
    struct TypeName {
        QString name;
        int length = kNoLength;
        int scale = -1;
    };

    TypeName typeName()
    {
        if (peek().type != T::Name)
            syntaxError();
        TypeName ty;
        ty.name = next().text.toLower();
        static const QSet<QString> known = {
            QStringLiteral("varchar"), QStringLiteral("nvarchar"), QStringLiteral("char"), QStringLiteral("nchar"),
            QStringLiteral("text"), QStringLiteral("ntext"), QStringLiteral("int"), QStringLiteral("bigint"),
            QStringLiteral("smallint"), QStringLiteral("tinyint"), QStringLiteral("bit"), QStringLiteral("decimal"),
            QStringLiteral("numeric"), QStringLiteral("money"), QStringLiteral("smallmoney"),
            QStringLiteral("float"), QStringLiteral("real"), QStringLiteral("datetime"),
            QStringLiteral("smalldatetime"), QStringLiteral("date"), QStringLiteral("datetime2")};
        if (!known.contains(ty.name))
            fail(QStringLiteral("Type %1 is not a defined system type.").arg(ty.name));
        if (acceptSymbol("(")) {
            if (acceptKeyword("max")) {
                ty.length = kMaxLength;
            } else {
                ty.length = sizeNumber();
                if (acceptSymbol(","))
                    ty.scale = sizeNumber();
            }
            expectSymbol(")");
            checkSize(ty);
        }
        return ty;
    }

    // A length, precision or scale as written; one too large for an int reads
    // as the largest, which every check below refuses.
    int sizeNumber()
    {
        if (peek().type != T::Number)
            syntaxError();
        bool ok = false;
        const qlonglong n = next().text.toLongLong(&ok);
        return ok && n <= std::numeric_limits<int>::max() ? int(n) : std::numeric_limits<int>::max();
    }

    // The sizes SQL Server accepts: texts up to 8,000 bytes (4,000 national
    // characters), decimals of 1 to 38 digits.
    static void checkSize(const TypeName& ty)
    {
        if (ty.length == kMaxLength)
            return;
        const bool national = ty.name == QLatin1String("nvarchar") || ty.name == QLatin1String("nchar");
        const bool text = national || ty.name == QLatin1String("varchar") || ty.name == QLatin1String("char");
        const bool decimal = ty.name == QLatin1String("decimal") || ty.name == QLatin1String("numeric");
        if (!text && !decimal)
            return;
        if (text && ty.length > (national ? 4000 : 8000))
            throw vb::AppError(131, QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed "
                                                   "for any data type (%3).")
                                        .arg(ty.length)
                                        .arg(ty.name)
                                        .arg(national ? 4000 : 8000));
        if (decimal && ty.length > 38)
            throw vb::AppError(2750, QStringLiteral("Column or parameter #1: Specified column precision %1 is greater "
                                                    "than the maximum precision of 38.")
                                         .arg(ty.length));
        if (decimal && ty.scale > ty.length)
            throw vb::AppError(192, QStringLiteral("The scale must be less than or equal to the precision."));
    }

    static Ex conversion(const TypeName& ty, const Ex& value, const QString& style)
    {
        Ex e;
        e.sql = QStringLiteral("tsql_convert('%1', %2, %3, %4, %5, %6)")
                    .arg(ty.name)
                    .arg(ty.length)
                    .arg(ty.scale)
                    .arg(value.sql, style.isEmpty() ? QStringLiteral("NULL") : style,
                         value.money ? QStringLiteral("'money'") : QStringLiteral("''"));
        static const QSet<QString> textTypes = {QStringLiteral("varchar"), QStringLiteral("nvarchar"),
                                                QStringLiteral("char"), QStringLiteral("nchar"),
                                                QStringLiteral("text"), QStringLiteral("ntext")};
        e.text = textTypes.contains(ty.name);
        e.money = ty.name == QLatin1String("money") || ty.name == QLatin1String("smallmoney");
        e.number = !e.text && !ty.name.contains(QLatin1String("date"));
        e.integer = ty.name == QLatin1String("int")        ? IntType::Int
            : ty.name == QLatin1String("smallint")         ? IntType::SmallInt
            : ty.name == QLatin1String("tinyint")          ? IntType::TinyInt
                                                           : IntType::None;
        return e;
    }

    Ex castExpr()
    {
        expectKeyword("cast");
        expectSymbol("(");
        const Ex value = expr();
        expectKeyword("as");
        const TypeName ty = typeName();
        expectSymbol(")");
        return conversion(ty, value, {});
    }

    Ex convertExpr()
    {
        expectKeyword("convert");
        expectSymbol("(");
        const TypeName ty = typeName();
        expectSymbol(",");
        const Ex value = expr();
        QString style;
        if (acceptSymbol(","))
            style = expr().sql;
        expectSymbol(")");
        return conversion(ty, value, style);
    }

    Ex functionCall(const QStringList& parts)
    {
        expectSymbol("(");
        const QString name = parts.last();
        const QString key = name.toLower();
        Ex e;
        if (parts.size() > 1) {
            // A user function: "inventory.dbo.Fn_Inv_PDEASQL(...)".
            QStringList args{quoteText(parts.join(QLatin1Char('.')))};
            if (!peek().isSymbol(")")) {
                do {
                    args << expr().sql;
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
            e.sql = QLatin1String("tsql_udf(") + args.join(QLatin1String(", ")) + QLatin1Char(')');
            return e;
        }
        const auto it = functionMap().constFind(key);
        if (it == functionMap().constEnd())
            fail(QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
        const FunctionMap& f = *it;
        QStringList args;
        QVector<Ex> values;
        QString prefix;
        const bool aggregate = isAggregate(key);
        const qsizetype from = scopes_.noted();
        if (aggregate)
            scopes_.enterAggregate();
        if (key == QLatin1String("count") && acceptSymbol("*")) {
            args << QStringLiteral("*");
        } else if (!peek().isSymbol(")")) {
            if (acceptKeyword("distinct"))
                prefix = QStringLiteral("DISTINCT ");
            if (f.datePartFirst) {
                if (!peek().isName())
                    syntaxError();
                args << quoteText(next().text.toLower());
                expectSymbol(",");
            }
            do {
                const Ex a = expr();
                values << a;
                args << a.sql;
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        if (aggregate)
            scopes_.leaveAggregate(from);
        const int count = args.size();
        if (count < f.minArgs || count > f.maxArgs)
            fail(QStringLiteral("The %1 function requires %2 argument(s).").arg(name).arg(f.minArgs));
        e.sql = QLatin1String(f.sqlite) + QLatin1Char('(') + prefix + args.join(QLatin1String(", "))
            + QLatin1Char(')');
        switch (f.result) {
        case FunctionMap::Text: e.text = true; break;
        case FunctionMap::Number: e.number = true; break;
        case FunctionMap::SameAsFirst:
            if (!values.isEmpty()) {
                e.text = values.first().text;
                e.number = values.first().number;
                e.money = values.first().money;
            }
            break;
        case FunctionMap::Unknown: break;
        }
        return typedResult(key, e, values);
    }

    // What a built-in function returns when the server types it an integer,
    // checked against its range where it can leave it: abs(-2147483648),
    // round(2147483647, -1) and a sum are no ints.
    Ex typedResult(const QString& key, Ex e, const QVector<Ex>& values)
    {
        static const QSet<QString> returningInt = {
            QStringLiteral("len"),   QStringLiteral("datalength"), QStringLiteral("charindex"),
            QStringLiteral("isnumeric"), QStringLiteral("isdate"), QStringLiteral("year"),
            QStringLiteral("month"), QStringLiteral("day"),        QStringLiteral("datepart"),
            QStringLiteral("datediff"), QStringLiteral("ascii"),   QStringLiteral("unicode"),
            QStringLiteral("count"), QStringLiteral("object_id")};
        static const QSet<QString> sameAsFirst = {QStringLiteral("isnull"), QStringLiteral("nullif"),
                                                  QStringLiteral("min"), QStringLiteral("max"),
                                                  QStringLiteral("ceiling"), QStringLiteral("floor")};
        static const QSet<QString> checked = {QStringLiteral("abs"), QStringLiteral("round")};
        const IntType first = values.isEmpty() ? IntType::None : values.first().integer;
        if (returningInt.contains(key)) {
            e.integer = IntType::Int;
            e.number = true;
        } else if (sameAsFirst.contains(key)) {
            e.integer = first;
            e.parameterTyped = !values.isEmpty() && values.first().parameterTyped;
        } else if (key == QLatin1String("coalesce")) {
            e.integer = commonInteger(values);
            e.parameterTyped = anyParameterTyped(values);
        } else if ((checked.contains(key) || key == QLatin1String("sum")) && !values.isEmpty()) {
            noteTypesRead(values.first());
            e.parameterTyped = values.first().parameterTyped;
        }
        if (checked.contains(key) && first != IntType::None)
            return checkedAs(e, first);
        // The server adds integers below bigint up as an int.
        if (key == QLatin1String("sum") && first != IntType::None)
            return checkedAs(e, IntType::Int);
        return e;
    }

    // The number (from 1) of the '?' at the current token.
    int parameterNumber() const
    {
        return int(std::lower_bound(parameterTokens_.begin(), parameterTokens_.end(), pos_) - parameterTokens_.begin())
            + 1;
    }

    int depth_ = 0;
    const SchemaLookup* schema_;
    QByteArray parameterTypes_;
    QVector<int> parameterTokens_;
    bool parameterTypesMatter_ = false;
};

} // namespace

} // namespace translator

TsqlTranslator::TsqlTranslator(const SchemaLookup* schema)
    : schema_(schema)
{
}

Translation TsqlTranslator::translate(const QString& tsql, const QByteArray& parameterTypes) const
{
    QVector<TsqlToken> tokens = tokenizeTsql(tsql);
    if (isTableDefinition(tokens)) {
        Translation t;
        t.sqlite = translateTableDefinition(tsql, std::move(tokens));
        t.changesSchema = true;
        return t;
    }
    translator::Parser parser(tsql, std::move(tokens), schema_, parameterTypes);
    return parser.run();
}

const QStringList& TsqlTranslator::databases()
{
    static const QStringList names = {QStringLiteral("Inventory"), QStringLiteral("Patient_Data"),
                                      QStringLiteral("Build_File"), QStringLiteral("Billing"),
                                      QStringLiteral("password"), QStringLiteral("Station")};
    return names;
}

QString TsqlTranslator::databaseName(const QString& name)
{
    for (const QString& d : databases()) {
        if (d.compare(name, Qt::CaseInsensitive) == 0)
            return d;
    }
    return {};
}

} // namespace db
