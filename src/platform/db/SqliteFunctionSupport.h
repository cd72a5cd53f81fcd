#pragma once
// What the tsql_* functions share: reading SQLite values, answering with
// SQL Server's errors, datetimes within SQL Server's range, and the guard
// that keeps C++ exceptions inside the function that raised them.
// Internal to the embedded backend.
#include "platform/db/StoredTypes.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QString>
#include <cmath>
#include <new>
#include <sqlite3.h>

namespace db::sqlfn {

// Money values carry this subtype so that a later conversion renders them
// with two decimals.
constexpr int kMoneySubtype = 'M';

// The longest text SQL Server's varchar holds (and its text functions give).
constexpr int kMaxTextLength = 8000;

inline QString textOf(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

inline bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

inline bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

inline bool isInteger(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_INTEGER; }

void resultText(sqlite3_context* ctx, const QString& s);

// Fails the statement with SQL Server's number in front of the message
// ("[tsql:8134] Divide by zero error encountered."); never throws.
void resultError(sqlite3_context* ctx, long number, const QString& message) noexcept;

// 8115: "Arithmetic overflow error converting <from> to data type <to>."
void overflowError(sqlite3_context* ctx, const QString& from, const QString& to) noexcept;

// 245: a text that is not a number of the type asked for.
void conversionError(sqlite3_context* ctx, const QString& value, const char* type) noexcept;

// SQL Server's datetime runs from 1753-01-01 to 9999-12-31.
bool inDatetimeRange(const QDate& date);

// A datetime keeps time to the three-hundredth of a second: its milliseconds
// end in 0, 3 or 7 (".999" is the next second). False when that carries the
// value past the range.
bool toDatetimeTick(QDateTime& value);

// d rounded to `places` decimals, half away from zero, as the decimal it was
// written as (1.005 to 1.01, where its nearest double lies below it).
double roundDecimal(double d, int places);

// Money holds ten-thousandths in 64 bits, -922,337,203,685,477.5808 to
// 922,337,203,685,477.5807. A float holds neither end: each is kept as its
// nearest float, and reads back as money; a float past that is no money. A
// number written in digits is judged on them (tsql::moneyDigitsInRange).
inline bool inMoneyRange(double d, bool small)
{
    if (small)
        return d >= -214748.3648 && d <= 214748.3647;
    return std::fabs(d) <= 922337203685477.5807;
}

// A stored datetime text: "2024-07-03 10:15:00[.zzz]".
bool isStoredDateTime(const QString& s);

// A value read as a datetime: a date text, or a number of days since
// 1900-01-01. NotDate for other texts and values; Overflow outside the range.
enum class DateRead { Ok, NotDate, Overflow };
DateRead readDate(sqlite3_value* v, QDateTime& out);

// The same for a function's argument: false after raising SQL Server's error
// (241 for a text that is no date, 242/8115 outside the range).
bool dateArgument(sqlite3_context* ctx, sqlite3_value* v, QDateTime& out);

// Text meeting a number in arithmetic or a comparison converts to the
// number's type (an int when the number is one, else a float); false after
// raising SQL Server's conversion error.
bool numberFromText(sqlite3_context* ctx, sqlite3_value* text, bool integer, double& out);

using SqlFunction = void (*)(sqlite3_context*, int, sqlite3_value**);

// SQLite is C code: an exception unwinding through it ends the program.
// Every registered function runs inside this guard; running out of memory
// becomes SQLite's out-of-memory error, any other exception the statement's
// error.
template <SqlFunction f>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) noexcept
{
    try {
        f(ctx, argc, argv);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const vb::AppError& e) {
        resultError(ctx, e.number(), e.description());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        sqlite3_result_error(ctx, "An internal error stopped the statement.", -1);
    }
}

// CAST and CONVERT (SqliteConvert.cpp); convertValue is CAST(v AS type(length, scale)).
void fnConvert(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void convertValue(sqlite3_context* ctx, sqlite3_value* v, const char* type, int length, int scale);

// A value stored into a column, as the server converts and checks it (SqliteStore.cpp).
void fnStore(sqlite3_context* ctx, int argc, sqlite3_value** argv);
// The value is already as a column of the type keeps it: storing it changes nothing.
bool storedAsIs(StoredType type, int length, int scale, sqlite3_value* v);
int utf8Characters(sqlite3_value* v);

// The arithmetic functions (SqliteArithmetic.cpp).
void fnAdd(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSubtract(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnMultiply(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnModulo(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnDivide(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnNegate(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnCeiling(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnFloor(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnTop(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnTopPercent(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnSingleRow(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnNotNull(sqlite3_context* ctx, int argc, sqlite3_value** argv);

// Money as the program computes it (SqliteMoney.cpp).
void fnMoneyRound(sqlite3_context* ctx, int argc, sqlite3_value** argv);
void fnMoneyQuotient(sqlite3_context* ctx, int argc, sqlite3_value** argv);

} // namespace db::sqlfn
