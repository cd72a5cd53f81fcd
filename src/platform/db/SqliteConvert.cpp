// tsql_convert(type, length, scale, value, style, hint): CAST and CONVERT as
// SQL Server does them, with its errors for values the type cannot hold. The
// hint says what the value is beyond its SQLite type: 'money', 'result' (an
// expression checked against its own type), 'numeric' (a decimal literal),
// 'numeric:<digits>' (a decimal as written, its double standing for it) or
// 'argument' (a procedure's argument on its way to its parameter's type).
#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/Money.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace db::sqlfn {

namespace {

constexpr int kNoLength = -1;  // "varchar" without a length: 30
constexpr int kMaxLength = -2; // "varchar(max)"

struct Target {
    QString type;
    int length = kNoLength;
    int scale = -1;
    bool hasStyle = false;
    int style = 0;
    bool money = false; // the value is money (rendered with two decimals)
    bool result = false; // an expression's result checked against its own type, not a value converted
    bool numeric = false; // the value is a decimal (a literal with a point), not a float
    QString digits;       // ... written as these digits, which its double may not hold
    bool argument = false; // a procedure's argument converted to its parameter's type
};

bool dayFirstStyle(int style)
{
    return style == 3 || style == 103 || style == 4 || style == 104 || style == 5 || style == 105;
}

// How SQL Server names the value's type in its overflow messages.
QString sourceType(sqlite3_value* v, bool money)
{
    if (money)
        return QStringLiteral("money");
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QStringLiteral("expression");
    case SQLITE_FLOAT: return QStringLiteral("float");
    default: return QStringLiteral("varchar");
    }
}

// Money as the server writes it: style 0 (the default) with two decimals,
// 1 the same with a comma every three digits, 2 and 126 with four.
QString moneyText(double d, const Target& t)
{
    const int style = t.hasStyle ? t.style : 0;
    const int decimals = style == 2 || style == 126 ? 4 : 2;
    // Each end of money's range is kept as its nearest float (inMoneyRange),
    // and written as the end it stands for.
    const bool end = std::fabs(d) == 922337203685477.5807;
    if (!end && !(std::fabs(d) < 9.0e14)) // beyond money's range: no exact figure to round
        return tsql::fixedText(d, decimals);
    // Their last two digits (07, 08) round away to nothing at two decimals.
    const QString endText = d > 0 ? QStringLiteral("922337203685477.5807") : QStringLiteral("-922337203685477.5808");
    QString s = end ? endText.left(endText.size() - (4 - decimals)) : vb::Money::fromDouble(d).text(decimals);
    if (style == 1) {
        const qsizetype first = s.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype i = s.indexOf(QLatin1Char('.')) - 3; i > first; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    return s;
}

void toText(sqlite3_context* ctx, sqlite3_value* v, const Target& t)
{
    const bool unlimited = t.type.endsWith(QLatin1String("text")) || t.length == kMaxLength;
    const int length = t.length < 0 ? 30 : qMin(t.length, kMaxTextLength);
    const int vt = sqlite3_value_type(v);
    QString s;
    if (t.numeric && !t.digits.isEmpty() && (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER)) {
        // A decimal keeps its scale: 2.50 is '2.50', not the float's '2.5'.
        s = tsql::decimalText(t.digits);
        if (!unlimited && s.size() > length)
            return overflowError(ctx, QStringLiteral("numeric"), QStringLiteral("varchar"));
    } else if (vt == SQLITE_INTEGER && !t.money) {
        s = tsql::integerText(sqlite3_value_int64(v));
        if (!unlimited && s.size() > length)
            return resultText(ctx, QStringLiteral("*"));
    } else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER) {
        const double d = sqlite3_value_double(v);
        s = t.money ? moneyText(d, t) : tsql::floatText(d);
        if (!unlimited && s.size() > length && t.money)
            return resultError(ctx, 234, QStringLiteral("There is insufficient result space to convert a money value "
                                                        "to %1.").arg(t.type));
        if (!unlimited && s.size() > length)
            return overflowError(ctx, sourceType(v, t.money), QStringLiteral("varchar"));
    } else {
        s = textOf(v);
        // A stored datetime (or any date text with a style) renders as a date.
        if ((t.hasStyle && tsql::looksLikeDate(s)) || isStoredDateTime(s)) {
            if (const auto d = tsql::parseDateTime(s)) {
                const auto f = tsql::formatDate(*d, t.hasStyle ? t.style : 0);
                if (!f)
                    return resultError(ctx, 281, QStringLiteral("%1 is not a valid style number when converting from "
                                                                "datetime to a character string.")
                                                     .arg(t.style));
                s = *f;
            }
        }
    }
    if (!unlimited && s.size() > length)
        s.truncate(length);
    if (!unlimited && (t.type == QLatin1String("char") || t.type == QLatin1String("nchar")))
        s = s.leftJustified(length, QLatin1Char(' '));
    resultText(ctx, s);
}

struct IntegerType {
    qint64 min;
    qint64 max;
    long textOverflowNumber; // SQL Server's error for a text too large for it
    const char* columnName;  // as that error names the column type
};

// The integer type a name gives ("int"); null for any other type.
const IntegerType* integerTypeNamed(const char* name)
{
    static const IntegerType tinyint{0, 255, 244, "INT1"};
    static const IntegerType smallint{-32768, 32767, 244, "INT2"};
    static const IntegerType integer{std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), 248,
                                     "int"};
    static const IntegerType bigint{std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), 8114,
                                    "bigint"};
    if (!name)
        return nullptr;
    if (std::strcmp(name, "int") == 0)
        return &integer;
    if (std::strcmp(name, "smallint") == 0)
        return &smallint;
    if (std::strcmp(name, "tinyint") == 0)
        return &tinyint;
    if (std::strcmp(name, "bigint") == 0)
        return &bigint;
    return nullptr;
}

void textTooLarge(sqlite3_context* ctx, const QString& s, const QString& type, const IntegerType& limits)
{
    if (limits.textOverflowNumber == 8114)
        return resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to %1.").arg(type));
    QString message = QStringLiteral("The conversion of the varchar value '%1' overflowed an %2 column.")
                          .arg(s, QLatin1String(limits.columnName));
    if (limits.textOverflowNumber == 244)
        message += QStringLiteral(" Use a larger integer column.");
    resultError(ctx, limits.textOverflowNumber, message);
}

void toInteger(sqlite3_context* ctx, sqlite3_value* v, const Target& t)
{
    // Called for the integer types only.
    const IntegerType& limits = *integerTypeNamed(t.type.toLatin1().constData());
    const int vt = sqlite3_value_type(v);
    if (vt == SQLITE_INTEGER) {
        const qint64 i = sqlite3_value_int64(v);
        if (i >= limits.min && i <= limits.max)
            return sqlite3_result_int64(ctx, i);
        // An int converted to a narrower type names its value.
        const bool fromInt = i >= std::numeric_limits<qint32>::min() && i <= std::numeric_limits<qint32>::max();
        if (fromInt && !t.result && !t.money && limits.max < std::numeric_limits<qint32>::max())
            return resultError(ctx, 220, QStringLiteral("Arithmetic overflow error for data type %1, value = %2.")
                                             .arg(t.type)
                                             .arg(i));
        return overflowError(ctx, sourceType(v, t.money), t.type);
    }
    if (vt == SQLITE_FLOAT) {
        // Money becomes a whole number rounded (2.70 is 3), a float or a
        // decimal cut toward zero.
        const double d = t.money ? std::round(sqlite3_value_double(v)) : std::trunc(sqlite3_value_double(v));
        // 2^63 itself is one past the largest bigint.
        if (!(d >= double(limits.min) && d < double(limits.max) + 1.0) || !(d < 9223372036854775808.0)) {
            if (t.result || t.money || t.numeric)
                return overflowError(ctx, t.numeric ? QStringLiteral("numeric") : sourceType(v, t.money), t.type);
            // A float names its value.
            return resultError(ctx, 232, QStringLiteral("Arithmetic overflow error for type %1, value = %2.")
                                             .arg(t.type, QString::number(sqlite3_value_double(v), 'f', 6)));
        }
        return sqlite3_result_int64(ctx, qint64(d));
    }
    const QString s = textOf(v);
    const auto i = tsql::toInteger(s);
    // A procedure's integer parameter takes no text that is not one; nor
    // does a bigint, in the words of a parameter's refusal.
    if ((t.argument || limits.textOverflowNumber == 8114) && (!i || *i < limits.min || *i > limits.max))
        return resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to %1.").arg(t.type));
    if (!i) {
        // Digits only: a whole number too large for any integer.
        static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[-+]?\\d+\\s*$"));
        if (wholeNumber.match(s).hasMatch())
            return textTooLarge(ctx, s, t.type, limits);
        return conversionError(ctx, s, t.type.toLatin1().constData());
    }
    if (*i < limits.min || *i > limits.max)
        return textTooLarge(ctx, s, t.type, limits);
    sqlite3_result_int64(ctx, *i);
}

void toBit(sqlite3_context* ctx, sqlite3_value* v)
{
    if (isNumber(v))
        return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
    const QString s = textOf(v).trimmed();
    if (s.isEmpty()) // as '' converts to 0
        return sqlite3_result_int(ctx, 0);
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return sqlite3_result_int(ctx, 1);
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return sqlite3_result_int(ctx, 0);
    const auto d = tsql::toNumber(s);
    if (!d)
        return conversionError(ctx, s, "bit");
    sqlite3_result_int(ctx, *d != 0 ? 1 : 0);
}

// A text as money: blanks, a sign and a currency sign around the digits,
// commas among them ("$ 1,000.00", "-$5", "1,000."). '' is 0.
std::optional<double> moneyFromText(const QString& text)
{
    static const QRegularExpression money(QStringLiteral(
        "^\\s*([-+]?)\\s*[$\\x{00A2}-\\x{00A5}\\x{20A0}-\\x{20CF}]?\\s*([-+]?)\\s*"
        "((?:\\d|,)*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = money.match(text);
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && !m.captured(2).isEmpty()))
        return std::nullopt;
    QString digits = m.captured(3).remove(QLatin1Char(','));
    const QString fraction = m.captured(4);
    if (digits.isEmpty() && fraction.isEmpty())
        return m.captured(0).trimmed().isEmpty() ? std::optional<double>(0.0) : std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-") || m.captured(2) == QLatin1String("-");
    const double d = QStringLiteral("%1.%2").arg(digits.isEmpty() ? QStringLiteral("0") : digits,
                                                 fraction.isEmpty() ? QStringLiteral("0") : fraction).toDouble();
    return negative ? -d : d;
}

void toNumber(sqlite3_context* ctx, sqlite3_value* v, const Target& t)
{
    const bool money = t.type.endsWith(QLatin1String("money"));
    const bool decimal = t.type == QLatin1String("decimal") || t.type == QLatin1String("numeric");
    double d = 0;
    if (isNumber(v)) {
        d = sqlite3_value_double(v);
    } else if (money) {
        const QString text = textOf(v);
        const auto n = moneyFromText(text);
        if (!n)
            return resultError(ctx, 235, QStringLiteral("Cannot convert a char value to money. The char value has "
                                                        "incorrect syntax."));
        if (!tsql::moneyDigitsInRange(QString(text).remove(QLatin1Char(',')), t.type == QLatin1String("smallmoney")))
            return overflowError(ctx, QStringLiteral("expression"), t.type);
        d = *n;
    } else {
        const QString s = textOf(v);
        const auto n = tsql::toNumber(s, !decimal); // a decimal is written without an exponent
        if (!n && (decimal || !s.trimmed().isEmpty()))
            return resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to %1.")
                                              .arg(decimal ? QStringLiteral("numeric") : t.type));
        d = n.value_or(0.0); // '' is 0 as a float
    }
    if (decimal) {
        // decimal(p, s): p digits in all, s of them after the point (18, 0 by default).
        const int precision = t.length > 0 ? t.length : 18;
        const int places = qBound(0, t.scale, precision);
        d = roundDecimal(d, places);
        if (!(std::fabs(d) < std::pow(10.0, precision - places)))
            return overflowError(ctx, sourceType(v, t.money), QStringLiteral("numeric"));
        if (places == 0 && std::fabs(d) < 9.0e18)
            return sqlite3_result_int64(ctx, qint64(d));
        return sqlite3_result_double(ctx, d);
    }
    if (money) {
        d = roundDecimal(d, 4);
        if (!inMoneyRange(d, t.type == QLatin1String("smallmoney")))
            // Money to money: the result of money's arithmetic.
            return overflowError(ctx, t.money && t.type == QLatin1String("money") ? QStringLiteral("expression")
                                                                                    : sourceType(v, t.money),
                                 t.type);
        sqlite3_result_double(ctx, d);
        sqlite3_result_subtype(ctx, kMoneySubtype);
        return;
    }
    if (t.type == QLatin1String("real") && !(std::fabs(d) <= std::numeric_limits<float>::max()))
        return overflowError(ctx, sourceType(v, t.money), t.type);
    sqlite3_result_double(ctx, d);
}

void toDate(sqlite3_context* ctx, sqlite3_value* v, const Target& t)
{
    QDateTime d;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        bool outOfRange = false;
        const auto parsed = tsql::parseDateTime(textOf(v), t.hasStyle && dayFirstStyle(t.style), &outOfRange);
        if (!parsed && !outOfRange)
            return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from "
                                                        "character string."));
        if (parsed)
            d = *parsed;
        if (!parsed || !inDatetimeRange(d.date()) || (t.type != QLatin1String("date") && !toDatetimeTick(d)))
            return resultError(ctx, 242, QStringLiteral("The conversion of a varchar data type to a datetime data "
                                                        "type resulted in an out-of-range value."));
    } else if (!dateArgument(ctx, v, d)) {
        return;
    }
    if (t.type == QLatin1String("date"))
        return resultText(ctx, d.date().toString(QStringLiteral("yyyy-MM-dd")));
    resultText(ctx, tsql::isoText(d));
}

bool isOneOf(const QString& type, std::initializer_list<const char*> names)
{
    for (const char* n : names) {
        if (type == QLatin1String(n))
            return true;
    }
    return false;
}

void convert(sqlite3_context* ctx, sqlite3_value* v, const Target& t)
{
    // A decimal becomes money only within money's range, judged on the
    // digits it was written as: its double may lie inside where it does not.
    const bool money = t.type == QLatin1String("money") || t.type == QLatin1String("smallmoney");
    if (money && !t.digits.isEmpty() && !tsql::moneyDigitsInRange(t.digits, t.type == QLatin1String("smallmoney")))
        return overflowError(ctx, QStringLiteral("numeric"), t.type);
    if (t.type.endsWith(QLatin1String("char")) || t.type.endsWith(QLatin1String("text")))
        return toText(ctx, v, t);
    if (isOneOf(t.type, {"int", "bigint", "smallint", "tinyint"}))
        return toInteger(ctx, v, t);
    if (t.type == QLatin1String("bit"))
        return toBit(ctx, v);
    if (isOneOf(t.type, {"decimal", "numeric", "money", "smallmoney", "float", "real"}))
        return toNumber(ctx, v, t);
    if (t.type.contains(QLatin1String("date")))
        return toDate(ctx, v, t);
    resultError(ctx, 243, QStringLiteral("Type %1 is not a defined system type.").arg(t.type));
}

} // namespace

void fnConvert(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[3];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    // An integer within an integer type (most checks of arithmetic and of
    // values stored) stays as it is: answered before any text is made.
    if (isInteger(v)) {
        if (const IntegerType* limits = integerTypeNamed(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])))) {
            const qint64 i = sqlite3_value_int64(v);
            if (i >= limits->min && i <= limits->max)
                return sqlite3_result_int64(ctx, i);
        }
    }
    Target t;
    t.type = textOf(argv[0]);
    t.length = int(std::clamp<qint64>(sqlite3_value_int64(argv[1]), kMaxLength, std::numeric_limits<int>::max()));
    t.scale = int(std::clamp<qint64>(sqlite3_value_int64(argv[2]), -1, 38));
    t.hasStyle = !isNull(argv[4]);
    t.style = sqlite3_value_int(argv[4]);
    const QString hint = textOf(argv[5]);
    t.money = hint == QLatin1String("money") || sqlite3_value_subtype(v) == kMoneySubtype;
    t.result = hint == QLatin1String("result");
    t.argument = hint == QLatin1String("argument");
    t.numeric = hint.startsWith(QLatin1String("numeric"));
    if (hint.startsWith(QLatin1String("numeric:")))
        t.digits = hint.mid(8);
    convert(ctx, v, t);
}

void convertValue(sqlite3_context* ctx, sqlite3_value* v, const char* type, int length, int scale)
{
    Target t;
    t.type = QLatin1String(type);
    t.length = length;
    t.scale = scale;
    t.money = sqlite3_value_subtype(v) == kMoneySubtype;
    convert(ctx, v, t);
}

} // namespace db::sqlfn
