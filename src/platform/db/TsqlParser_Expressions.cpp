#include "platform/db/TsqlParser.h"

#include "platform/vb/AppError.h"

#include <cmath>

namespace db::translator {

Ex Parser::expr()
{
    const Nesting nesting(*this);
    const qsizetype from = scopes_.noted();
    return grouped(orExpr(), from);
}

Ex Parser::flatList(const char* keyword, const char* joined, Ex (Parser::*operand)())
{
    Ex first = (this->*operand)();
    if (!peek().isKeyword(keyword))
        return first;
    QString sql = QLatin1Char('(') + first.sql;
    while (acceptKeyword(keyword))
        sql += QLatin1String(joined) + (this->*operand)().sql;
    return logical(sql + QLatin1Char(')'));
}

Ex Parser::logical(QString sql)
{
    Ex e;
    e.sql = std::move(sql);
    e.number = true;
    return e;
}

Ex Parser::notExpr()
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
QString Parser::compare(const Ex& l, const QString& op, const Ex& r)
{
    if (l.column || r.column || (l.number && r.number))
        return QLatin1Char('(') + l.sql + QLatin1Char(' ') + op + QLatin1Char(' ') + r.sql
            + QLatin1String(" COLLATE \"TSQL\")");
    return QLatin1String("(tsql_compare(") + l.sql + QLatin1String(", ") + r.sql + QLatin1String(") ") + op
        + QLatin1String(" 0)");
}

Ex Parser::predicate()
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

Ex Parser::additive()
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
Ex Parser::arithmetic(const char* function, Ex l, Ex r)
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
    // Money with money or with an integer stays money, within money's range.
    e.money = (l.money || r.money) && (l.money || l.integer != IntType::None)
        && (r.money || r.integer != IntType::None);
    if (e.money)
        e.sql = QLatin1String("tsql_convert('money', -1, -1, ") + e.sql + QLatin1String(", NULL, 'money')");
    if (l.integer != IntType::None && r.integer != IntType::None)
        return checkedAs(e, wider(l.integer, r.integer));
    return e;
}

// '+' adds numbers and joins texts; which one depends on the operands' types,
// known here for literals and text functions, else decided when it runs.
Ex Parser::add(const Ex& l, const Ex& r)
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

Ex Parser::multiplicative()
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

Ex Parser::unary()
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
    e.money = inner.money && op != QLatin1String("~");
    e.parameterTyped = inner.parameterTyped;
    if (op != QLatin1String("+"))
        noteTypesRead(inner);
    if (op == QLatin1String("+")) {
        e.sql = inner.sql;
        e.numberLiteral = inner.numberLiteral;
        e.decimalLiteral = inner.decimalLiteral;
    } else if (op == QLatin1String("~")) {
        e.sql = QLatin1String("(~") + inner.sql + QLatin1Char(')');
        // A tinyint has eight bits and no sign: ~170 is 85.
        if (inner.integer == IntType::TinyInt)
            e.sql = QLatin1Char('(') + e.sql + QLatin1String(" & 255)");
    } else if (inner.numberLiteral && !inner.sql.startsWith(QLatin1Char('-'))) {
        // "-5" stays a literal (the smallest bigint is only written so).
        e.sql = QLatin1Char('-') + inner.sql;
        e.numberLiteral = true;
        e.decimalLiteral = inner.decimalLiteral;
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

Ex Parser::primary()
{
    const qsizetype from = scopes_.noted();
    return grouped(term(), from);
}

// A literal, a '?', a column, a call, a conversion, CASE, or an
// expression or a subquery in parentheses.
Ex Parser::term()
{
    const TsqlToken& t = peek();
    Ex e;
    switch (t.type) {
    case T::Number:
        e.sql = next().text;
        // A literal beyond any float fails as the server reads it.
        if (!std::isfinite(e.sql.toDouble()))
            throw vb::AppError(168, QStringLiteral("The floating point value '%1' is out of the range of computer "
                                                   "representation (8 bytes).")
                                        .arg(e.sql));
        e.number = true;
        e.numberLiteral = true;
        e.decimalLiteral = e.sql.contains(QLatin1Char('.')) && !e.sql.contains(QLatin1Char('e'), Qt::CaseInsensitive);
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
                // SQLite would take the first of several rows; the server
                // refuses them (512). Rows counted in one group keep the
                // value's column affinity, and none stays NULL; a plain
                // select takes the group itself, nesting no deeper.
                if (!sub.atMostOneRow) {
                    const QLatin1String counted(" GROUP BY NULL HAVING tsql_single_row(count(*)))");
                    e.sql = sub.plain ? QLatin1Char('(') + sub.sql + counted
                                      : QLatin1String("(SELECT * FROM ") + e.sql + counted;
                }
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

Ex Parser::caseExpr()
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
    e.money = commonMoney(results);
    e.parameterTyped = anyParameterTyped(results);
    return e;
}

} // namespace db::translator
