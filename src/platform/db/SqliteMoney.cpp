// Money in the embedded database's own statements: the hospital procedures
// round and divide amounts as the program does (vb::Money), never by the
// binary rounding of SQLite's round().
#include "platform/db/SqliteFunctionSupport.h"

#include "platform/vb/Money.h"

namespace db::sqlfn {

namespace {

vb::Money rounded(const vb::MoneyFigure& figure, qint64 places)
{
    if (places == 2)
        return figure.cents();
    if (places == 4)
        return figure.units();
    throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("Money is kept to 2 or 4 places."));
}

bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

} // namespace

// money_round(x, places): x read as the program reads a number, to 2 or 4
// places, halves away from zero.
void fnMoneyRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const vb::MoneyFigure x = vb::Money::fromUnits(vb::Money::kScale) * sqlite3_value_double(argv[0]);
    sqlite3_result_double(ctx, rounded(x, sqlite3_value_int64(argv[1])).toDouble());
}

// money_quotient(amount, divisor, places): the amount (to its column's four
// places) over the divisor, exact, rounded once to 2 or 4 places; NULL over 0.
void fnMoneyQuotient(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv) || sqlite3_value_double(argv[1]) == 0)
        return sqlite3_result_null(ctx);
    const vb::MoneyFigure q = vb::Money::fromDouble(sqlite3_value_double(argv[0])) / sqlite3_value_double(argv[1]);
    sqlite3_result_double(ctx, rounded(q, sqlite3_value_int64(argv[2])).toDouble());
}

} // namespace db::sqlfn
