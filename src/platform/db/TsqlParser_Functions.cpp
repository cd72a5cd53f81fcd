#include "platform/db/TsqlParser.h"

#include "platform/db/TsqlFunctionMap.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <limits>

namespace db::translator {

Parser::TypeName Parser::typeName()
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
int Parser::sizeNumber()
{
    if (peek().type != T::Number)
        syntaxError();
    bool ok = false;
    const qlonglong n = next().text.toLongLong(&ok);
    return ok && n <= std::numeric_limits<int>::max() ? int(n) : std::numeric_limits<int>::max();
}

// The sizes SQL Server accepts: texts up to 8,000 bytes (4,000 national
// characters), decimals of 1 to 38 digits.
void Parser::checkSize(const TypeName& ty)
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

// A number written in digits becomes money only within money's range, judged
// on its digits: its nearest float may lie inside where it does not.
void Parser::checkMoneyLiteral(const Ex& value, bool small)
{
    if (value.decimalLiteral && !tsql::moneyDigitsInRange(value.sql, small))
        throw vb::AppError(8115, QStringLiteral("Arithmetic overflow error converting numeric to data type %1.")
                                     .arg(small ? QStringLiteral("smallmoney") : QStringLiteral("money")));
}

namespace {

// A decimal literal is converted as the digits written, which its double
// may not show ("2.50"); another decimal by its double.
QString decimalHint(const Ex& value)
{
    if (!value.decimalLiteral)
        return QStringLiteral("''");
    if (value.numberLiteral)
        return QStringLiteral("'numeric:%1'").arg(value.sql);
    return QStringLiteral("'numeric'");
}

} // namespace

Ex Parser::conversion(const TypeName& ty, const Ex& value, const QString& style)
{
    if (ty.name == QLatin1String("money") || ty.name == QLatin1String("smallmoney"))
        checkMoneyLiteral(value, ty.name == QLatin1String("smallmoney"));
    Ex e;
    e.sql = QStringLiteral("tsql_convert('%1', %2, %3, %4, %5, %6)")
                .arg(ty.name)
                .arg(ty.length)
                .arg(ty.scale)
                .arg(value.sql, style.isEmpty() ? QStringLiteral("NULL") : style,
                     value.money ? QStringLiteral("'money'") : decimalHint(value));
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

Ex Parser::castExpr()
{
    expectKeyword("cast");
    expectSymbol("(");
    const Ex value = expr();
    expectKeyword("as");
    const TypeName ty = typeName();
    expectSymbol(")");
    return conversion(ty, value, {});
}

Ex Parser::convertExpr()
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

Ex Parser::functionCall(const QStringList& parts)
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
    if (key == QLatin1String("concat"))
        return concatCall();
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
    if (key == QLatin1String("avg") && values.size() == 1 && values.first().integer != IntType::None)
        return integerAverage(prefix + args.first(), values.first());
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

// concat(a, b, ...): each value as CAST(value AS varchar(max)) gives it,
// NULL as an empty text; the joined text is never NULL.
Ex Parser::concatCall()
{
    QStringList parts;
    if (!peek().isSymbol(")")) {
        do {
            const Ex value = expr();
            const Ex text = conversion(TypeName{QStringLiteral("varchar"), kMaxLength}, value, {});
            parts << QLatin1String("ifnull(") + text.sql + QLatin1String(", '')");
        } while (acceptSymbol(","));
    }
    expectSymbol(")");
    if (parts.size() < 2 || parts.size() > 254)
        throw vb::AppError(189, QStringLiteral("The concat function requires 2 to 254 arguments."));
    Ex e;
    e.sql = QLatin1Char('(') + parts.join(QLatin1String(" || ")) + QLatin1Char(')');
    e.text = true;
    return e;
}

// The server averages integers as an int: their sum (which must stay an
// int) over their count, the fraction cut off toward zero.
Ex Parser::integerAverage(const QString& argument, const Ex& value)
{
    noteTypesRead(value);
    Ex sum;
    sum.sql = QLatin1String("sum(") + argument + QLatin1Char(')');
    sum = checkedAs(sum, IntType::Int);
    Ex e;
    e.sql = QLatin1String("tsql_divide(") + sum.sql + QLatin1String(", count(") + argument + QLatin1String("))");
    e.number = true;
    e.integer = IntType::Int;
    e.parameterTyped = value.parameterTyped;
    return e;
}

// What a built-in function returns when the server types it an integer,
// checked against its range where it can leave it: abs(-2147483648),
// round(2147483647, -1) and a sum are no ints.
Ex Parser::typedResult(const QString& key, Ex e, const QVector<Ex>& values)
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
    if ((key == QLatin1String("sum") || key == QLatin1String("avg")) && !values.isEmpty()
        && (values.first().text || values.first().textColumn))
        throw vb::AppError(8117, QStringLiteral("Operand data type varchar is invalid for %1 operator.").arg(key));
    if (returningInt.contains(key)) {
        e.integer = IntType::Int;
        e.number = true;
    } else if (sameAsFirst.contains(key) || key == QLatin1String("avg")) {
        e.integer = key == QLatin1String("avg") ? IntType::None : first;
        e.money = !values.isEmpty() && values.first().money;
        e.parameterTyped = !values.isEmpty() && values.first().parameterTyped;
    } else if (key == QLatin1String("coalesce")) {
        e.integer = commonInteger(values);
        e.money = commonMoney(values);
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

} // namespace db::translator
