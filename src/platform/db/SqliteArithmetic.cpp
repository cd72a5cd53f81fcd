// The arithmetic of the embedded backend: +, -, *, /, %, unary minus,
// round, ceiling and floor as SQL Server computes them. Integers stay exact
// and raise SQL Server's overflow error (8115) instead of wrapping or turning
// into reals; text meets numbers by SQL Server's conversions.
#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/TsqlValues.h"

#include <cmath>
#include <limits>
#include <optional>

namespace db::sqlfn {

namespace {

const QString kBigint = QStringLiteral("bigint");
const QString kFloat = QStringLiteral("float");
const QString kExpression = QStringLiteral("expression");

// One operand after SQL Server's conversions.
struct Operand {
    bool integer = false;
    qint64 i = 0;
    double d = 0;
};

enum class Op { Add, Subtract, Multiply, Modulo, Divide };

// A text operand: a whole number stays an integer ('7' - 2 is 5), any other
// number reads as a float; anything else fails as SQL Server fails converting
// it to the other operand's type.
bool textOperand(sqlite3_context* ctx, sqlite3_value* v, bool otherInteger, Operand& o)
{
    const QString s = textOf(v);
    if (const auto i = tsql::toInteger(s)) {
        o.integer = true;
        o.i = *i;
        o.d = double(*i);
        return true;
    }
    if (const auto d = tsql::toNumber(s)) {
        o.d = *d;
        return true;
    }
    if (otherInteger)
        conversionError(ctx, s, "int");
    else
        resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to float."));
    return false;
}

bool readOperands(sqlite3_context* ctx, sqlite3_value** argv, Operand& a, Operand& b)
{
    Operand* out[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
        sqlite3_value* v = argv[k];
        Operand& o = *out[k];
        if (isInteger(v)) {
            o.integer = true;
            o.i = sqlite3_value_int64(v);
            o.d = double(o.i);
        } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
            o.d = sqlite3_value_double(v);
        } else if (!textOperand(ctx, v, isInteger(argv[1 - k]), o)) {
            return false;
        }
    }
    return true;
}

void resultReal(sqlite3_context* ctx, double r)
{
    if (!std::isfinite(r))
        return overflowError(ctx, kExpression, kFloat);
    sqlite3_result_double(ctx, r);
}

void integerResult(sqlite3_context* ctx, Op op, qint64 x, qint64 y)
{
    qint64 r = 0;
    bool overflow = false;
    switch (op) {
    case Op::Add: overflow = __builtin_add_overflow(x, y, &r); break;
    case Op::Subtract: overflow = __builtin_sub_overflow(x, y, &r); break;
    case Op::Multiply: overflow = __builtin_mul_overflow(x, y, &r); break;
    case Op::Modulo:
        if (y == 0)
            return resultError(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        r = y == -1 ? 0 : x % y; // the smallest bigint % -1 would trap
        break;
    case Op::Divide:
        if (y == 0)
            return resultError(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        overflow = x == std::numeric_limits<qint64>::min() && y == -1;
        if (!overflow)
            r = x / y;
        break;
    }
    if (overflow)
        return overflowError(ctx, kExpression, kBigint);
    sqlite3_result_int64(ctx, r);
}

void realResult(sqlite3_context* ctx, Op op, double x, double y)
{
    switch (op) {
    case Op::Add: return resultReal(ctx, x + y);
    case Op::Subtract: return resultReal(ctx, x - y);
    case Op::Multiply: return resultReal(ctx, x * y);
    case Op::Modulo:
        if (y == 0)
            return resultError(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        return resultReal(ctx, std::fmod(x, y));
    case Op::Divide:
        if (y == 0)
            return resultError(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
        return resultReal(ctx, x / y);
    }
}

// datetime + n and datetime - n move by days.
bool dateArithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b)
{
    if ((op != Op::Add && op != Op::Subtract) || sqlite3_value_type(a) != SQLITE_TEXT || !isNumber(b)) {
        if (op != Op::Add || sqlite3_value_type(b) != SQLITE_TEXT || !isNumber(a))
            return false;
        std::swap(a, b); // n + datetime
    }
    const QString s = textOf(a);
    if (!isStoredDateTime(s))
        return false;
    const auto d = tsql::parseDateTime(s);
    const double days = sqlite3_value_double(b) * (op == Op::Subtract ? -1 : 1);
    // Further than the whole datetime range can only overflow.
    const QDateTime r = std::fabs(days) < 3.7e6 ? d->addMSecs(qint64(std::llround(days * 86400000.0))) : QDateTime();
    if (!r.isValid() || !inDatetimeRange(r.date()))
        overflowError(ctx, kExpression, QStringLiteral("datetime"));
    else
        resultText(ctx, tsql::isoText(r));
    return true;
}

void binary(sqlite3_context* ctx, sqlite3_value** argv, Op op)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    if (dateArithmetic(ctx, op, argv[0], argv[1]))
        return;
    Operand a, b;
    if (!readOperands(ctx, argv, a, b))
        return;
    if (a.integer && b.integer)
        return integerResult(ctx, op, a.i, b.i);
    realResult(ctx, op, a.d, b.d);
}

// A value for round/ceiling/floor: numbers as they are, text as a float.
bool numericArgument(sqlite3_context* ctx, sqlite3_value* v, Operand& out)
{
    if (isInteger(v)) {
        out.integer = true;
        out.i = sqlite3_value_int64(v);
        return true;
    }
    if (sqlite3_value_type(v) == SQLITE_FLOAT) {
        out.d = sqlite3_value_double(v);
    } else if (!numberFromText(ctx, v, false, out.d)) {
        return false;
    }
    if (!std::isfinite(out.d)) {
        overflowError(ctx, kExpression, kFloat);
        return false;
    }
    return true;
}

// A whole real as an integer when it fits (the callers read integers back),
// else as the real SQL Server's float result is.
void wholeResult(sqlite3_context* ctx, double whole)
{
    if (std::fabs(whole) < 9.2e18)
        return sqlite3_result_int64(ctx, qint64(whole));
    sqlite3_result_double(ctx, whole);
}

// ceiling and floor: an integer stays as it is.
void toWhole(sqlite3_context* ctx, sqlite3_value* value, double (*rounding)(double))
{
    if (isNull(value))
        return sqlite3_result_null(ctx);
    Operand v;
    if (!numericArgument(ctx, value, v))
        return;
    if (v.integer)
        return sqlite3_result_int64(ctx, v.i);
    wholeResult(ctx, rounding(v.d));
}

// round(integer, -p): to a multiple of 10^p, half away from zero, exactly.
void roundInteger(sqlite3_context* ctx, qint64 x, qint64 places, bool truncate)
{
    if (places >= 0)
        return sqlite3_result_int64(ctx, x);
    if (places < -38)
        return sqlite3_result_int64(ctx, 0);
    __int128 factor = 1;
    for (qint64 k = 0; k < -places; ++k)
        factor *= 10;
    __int128 q = x / factor;
    const __int128 rest = x % factor;
    if (!truncate && (rest < 0 ? -rest : rest) * 2 >= factor)
        q += x < 0 ? -1 : 1;
    const __int128 r = q * factor;
    if (r > std::numeric_limits<qint64>::max() || r < std::numeric_limits<qint64>::min())
        return overflowError(ctx, kExpression, kBigint);
    sqlite3_result_int64(ctx, qint64(r));
}

void roundReal(sqlite3_context* ctx, double x, qint64 places, bool truncate)
{
    auto cut = [truncate](double v) { return truncate ? std::trunc(v) : std::round(v); };
    if (places >= 0) {
        const double factor = std::pow(10.0, double(std::min<qint64>(places, 400)));
        const double scaled = x * factor;
        // Finer than a double holds: nothing to round.
        if (!std::isfinite(factor) || !std::isfinite(scaled) || std::fabs(scaled) >= 9.0e15)
            return sqlite3_result_double(ctx, x);
        return sqlite3_result_double(ctx, cut(scaled) / factor);
    }
    const double factor = std::pow(10.0, double(std::min<qint64>(-places, 400)));
    if (!std::isfinite(factor))
        return sqlite3_result_double(ctx, 0);
    resultReal(ctx, cut(x / factor) * factor);
}

} // namespace

void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    if (!isNumber(a) && !isNumber(b)) {
        const QByteArray joined = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(a)), sqlite3_value_bytes(a))
            + QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(b)), sqlite3_value_bytes(b));
        return sqlite3_result_text(ctx, joined.constData(), joined.size(), SQLITE_TRANSIENT);
    }
    binary(ctx, argv, Op::Add);
}

void fnSubtract(sqlite3_context* ctx, int, sqlite3_value** argv) { binary(ctx, argv, Op::Subtract); }
void fnMultiply(sqlite3_context* ctx, int, sqlite3_value** argv) { binary(ctx, argv, Op::Multiply); }
void fnModulo(sqlite3_context* ctx, int, sqlite3_value** argv) { binary(ctx, argv, Op::Modulo); }
void fnDivide(sqlite3_context* ctx, int, sqlite3_value** argv) { binary(ctx, argv, Op::Divide); }

void fnNegate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    Operand v;
    if (!numericArgument(ctx, argv[0], v))
        return;
    if (!v.integer)
        return sqlite3_result_double(ctx, -v.d);
    if (v.i == std::numeric_limits<qint64>::min())
        return overflowError(ctx, kExpression, kBigint);
    sqlite3_result_int64(ctx, -v.i);
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 places = sqlite3_value_int64(argv[1]);
    const bool truncate = argc > 2 && sqlite3_value_int64(argv[2]) != 0;
    Operand v;
    if (!numericArgument(ctx, argv[0], v))
        return;
    if (v.integer)
        return roundInteger(ctx, v.i, places, truncate);
    roundReal(ctx, v.d, places, truncate);
}

void fnCeiling(sqlite3_context* ctx, int, sqlite3_value** argv) { toWhole(ctx, argv[0], std::ceil); }
void fnFloor(sqlite3_context* ctx, int, sqlite3_value** argv) { toWhole(ctx, argv[0], std::floor); }

namespace {

void invalidTop(sqlite3_context* ctx)
{
    resultError(ctx, 1014, QStringLiteral("A TOP or FETCH clause contains an invalid value."));
}

} // namespace

// TOP (n): a whole number of rows, none below zero (SQLite would read a
// negative LIMIT as no limit at all).
void fnTop(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    std::optional<qint64> rows;
    if (isInteger(v))
        rows = sqlite3_value_int64(v);
    else if (sqlite3_value_type(v) == SQLITE_TEXT)
        rows = tsql::toInteger(textOf(v));
    else if (isNull(v))
        return invalidTop(ctx);
    if (!rows)
        return resultError(ctx, 1060, QStringLiteral("The number of rows provided for a TOP or FETCH clauses row count "
                                                     "parameter must be an integer."));
    if (*rows < 0)
        return invalidTop(ctx);
    sqlite3_result_int64(ctx, *rows);
}

// TOP (p) PERCENT of a result of `rows` rows: the rows up to the percentage,
// a part of a row counting as a whole one.
void fnTopPercent(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double percent = 0;
    if (isNull(argv[0]))
        return invalidTop(ctx);
    if (isNumber(argv[0])) {
        percent = sqlite3_value_double(argv[0]);
    } else if (const auto n = tsql::toNumber(textOf(argv[0]))) {
        percent = *n;
    } else {
        return resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to float."));
    }
    if (percent < 0)
        return invalidTop(ctx);
    if (percent > 100)
        return resultError(ctx, 1031, QStringLiteral("Percent values must be between 0 and 100."));
    const double rows = double(sqlite3_value_int64(argv[1]));
    // 50 % of 3 rows is 1.5 rows: 2 come back.
    sqlite3_result_int64(ctx, qint64(std::ceil(rows * percent / 100.0 - 1e-9)));
}

// A subquery used as a value, by its number of rows: true for one, false
// for none, the server's refusal for more.
void fnSingleRow(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const qint64 rows = sqlite3_value_int64(argv[0]);
    if (rows > 1)
        return resultError(ctx, 512, QStringLiteral("Subquery returned more than 1 value. This is not permitted when "
                                                    "the subquery follows =, !=, <, <= , >, >= or when the subquery "
                                                    "is used as an expression."));
    sqlite3_result_int(ctx, rows == 1);
}

// tsql_not_null(value, message): the value a column that takes no NULL is
// given, or the server's refusal of a NULL there.
void fnNotNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return resultError(ctx, 515, textOf(argv[1]));
    sqlite3_result_value(ctx, argv[0]);
}

} // namespace db::sqlfn
