#include "platform/db/SqliteFunctions.h"

#include "platform/db/Procedures.h"
#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/SqliteObjectId.h"
#include "platform/db/TsqlCollation.h"
#include "platform/db/TsqlLike.h"
#include "platform/db/TsqlValues.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace db {

using namespace sqlfn;

namespace {

void resultVariant(sqlite3_context* ctx, const QVariant& v)
{
    if (v.isNull() || !v.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_result_int(ctx, v.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: sqlite3_result_int64(ctx, v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_result_double(ctx, v.toDouble()); return;
    case QMetaType::QDateTime: resultText(ctx, tsql::isoText(v.toDateTime())); return;
    case QMetaType::QDate: resultText(ctx, tsql::isoText(QDateTime(v.toDate(), QTime(0, 0)))); return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_result_blob(ctx, b.constData(), b.size(), SQLITE_TRANSIENT);
        return;
    }
    default: resultText(ctx, v.toString());
    }
}

QVariant variantOf(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    case SQLITE_TEXT: return textOf(v);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default: return QVariant();
    }
}

ProcedureContext* contextOf(sqlite3_context* ctx)
{
    auto* context = static_cast<ProcedureContext*>(sqlite3_user_data(ctx));
    if (!context)
        throw std::logic_error("This connection has no clock, workstation or user functions.");
    return context;
}

// ---- functions ----------------------------------------------------------

void fnGetdate(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, tsql::isoText(contextOf(ctx)->now()));
}

void fnHostId(sqlite3_context* ctx, int, sqlite3_value**)
{
    resultText(ctx, contextOf(ctx)->hostId());
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, tsql::rightTrimmed(textOf(argv[0])).size());
}

void fnDatalength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, sqlite3_value_bytes(argv[0]));
}

// left/right with a negative length fail the statement, as the server's do.
void fnLeftRight(sqlite3_context* ctx, sqlite3_value** argv, bool left)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return resultError(ctx, 536, QStringLiteral("Invalid length parameter passed to the %1 function.")
                                         .arg(left ? QLatin1String("left") : QLatin1String("right")));
    const QString s = textOf(argv[0]);
    resultText(ctx, left ? s.left(n) : s.right(n));
}
void fnLeft(sqlite3_context* ctx, int, sqlite3_value** argv) { fnLeftRight(ctx, argv, true); }
void fnRight(sqlite3_context* ctx, int, sqlite3_value** argv) { fnLeftRight(ctx, argv, false); }

void fnSubstring(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    qint64 start = sqlite3_value_int64(argv[1]);
    qint64 length = sqlite3_value_int64(argv[2]);
    if (length < 0)
        return resultError(ctx, 537, QStringLiteral("Invalid length parameter passed to the substring function."));
    // Positions before 1 use up part of the length, as in SQL Server.
    qint64 end = 0;
    if (__builtin_add_overflow(start, length, &end))
        end = std::numeric_limits<qint64>::max();
    if (start < 1)
        start = 1;
    if (end <= start)
        return resultText(ctx, QString());
    resultText(ctx, s.mid(start - 1, end - start));
}

void fnSpace(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[0]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, QString(qMin<qint64>(n, kMaxTextLength), QLatin1Char(' ')));
}

void fnReplicate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    // SQL Server cuts the result at 8,000 characters.
    const QString unit = textOf(argv[0]);
    if (unit.isEmpty())
        return resultText(ctx, QString());
    const qint64 times = qMin<qint64>(n, kMaxTextLength / unit.size() + 1);
    resultText(ctx, unit.repeated(times).left(kMaxTextLength));
}

void fnCharindex(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    qint64 start = argc > 2 && !isNull(argv[2]) ? sqlite3_value_int64(argv[2]) : 1;
    if (start < 1)
        start = 1;
    const qsizetype found = textOf(argv[1]).indexOf(textOf(argv[0]), start - 1, Qt::CaseInsensitive);
    sqlite3_result_int64(ctx, found < 0 ? 0 : found + 1);
}

void fnIsnumeric(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_int(ctx, 0);
    if (isNumber(argv[0]))
        return sqlite3_result_int(ctx, 1);
    sqlite3_result_int(ctx, tsql::isNumeric(textOf(argv[0])) ? 1 : 0);
}

void fnIsdate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    QDateTime ignored;
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && readDate(argv[0], ignored) == DateRead::Ok);
}

void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const qint64 length = argc > 1 ? sqlite3_value_int64(argv[1]) : 10;
    // A length outside what a varchar holds gives NULL, as a negative one does.
    if (length < 1 || length > kMaxTextLength)
        return sqlite3_result_null(ctx);
    const int decimals = argc > 2 ? int(std::clamp<qint64>(sqlite3_value_int64(argv[2]), 0, 16)) : 0;
    QString s = tsql::fixedText(sqlite3_value_double(argv[0]), decimals);
    if (s.size() > length)
        s = QString(length, QLatin1Char('*'));
    resultText(ctx, s.rightJustified(length, QLatin1Char(' ')));
}

QString canonicalPart(QString p)
{
    p = p.toLower();
    if (p == QLatin1String("yy") || p == QLatin1String("yyyy")) return QStringLiteral("year");
    if (p == QLatin1String("qq") || p == QLatin1String("q")) return QStringLiteral("quarter");
    if (p == QLatin1String("mm") || p == QLatin1String("m")) return QStringLiteral("month");
    if (p == QLatin1String("dy") || p == QLatin1String("y")) return QStringLiteral("dayofyear");
    if (p == QLatin1String("dd") || p == QLatin1String("d")) return QStringLiteral("day");
    if (p == QLatin1String("wk") || p == QLatin1String("ww")) return QStringLiteral("week");
    if (p == QLatin1String("dw") || p == QLatin1String("w")) return QStringLiteral("weekday");
    if (p == QLatin1String("hh")) return QStringLiteral("hour");
    if (p == QLatin1String("mi") || p == QLatin1String("n")) return QStringLiteral("minute");
    if (p == QLatin1String("ss") || p == QLatin1String("s")) return QStringLiteral("second");
    if (p == QLatin1String("ms")) return QStringLiteral("millisecond");
    return p;
}

std::optional<qint64> datePart(const QString& part, const QDateTime& d)
{
    const QString p = canonicalPart(part);
    if (p == QLatin1String("year")) return d.date().year();
    if (p == QLatin1String("quarter")) return (d.date().month() - 1) / 3 + 1;
    if (p == QLatin1String("month")) return d.date().month();
    if (p == QLatin1String("dayofyear")) return d.date().dayOfYear();
    if (p == QLatin1String("day")) return d.date().day();
    if (p == QLatin1String("weekday")) return d.date().dayOfWeek() % 7 + 1; // Sunday = 1
    if (p == QLatin1String("week")) {
        const QDate jan1(d.date().year(), 1, 1);
        return (jan1.dayOfWeek() % 7 + d.date().dayOfYear() - 1) / 7 + 1;
    }
    if (p == QLatin1String("hour")) return d.time().hour();
    if (p == QLatin1String("minute")) return d.time().minute();
    if (p == QLatin1String("second")) return d.time().second();
    if (p == QLatin1String("millisecond")) return d.time().msec();
    return std::nullopt;
}

void fnDatepart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]))
        return sqlite3_result_null(ctx);
    QDateTime d;
    if (!dateArgument(ctx, argv[1], d))
        return;
    const auto v = datePart(textOf(argv[0]), d);
    if (!v)
        return resultError(ctx, 155, QStringLiteral("'%1' is not a recognized datepart option.").arg(textOf(argv[0])));
    sqlite3_result_int64(ctx, *v);
}

void fnYearMonthDay(sqlite3_context* ctx, sqlite3_value** argv, const char* part)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    QDateTime d;
    if (!dateArgument(ctx, argv[0], d))
        return;
    sqlite3_result_int64(ctx, *datePart(QLatin1String(part), d));
}
void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "year"); }
void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "month"); }
void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "day"); }

// Counts the boundaries crossed between two datetimes, as DATEDIFF does.
void fnDatediff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    QDateTime first, second;
    if (!dateArgument(ctx, argv[1], first) || !dateArgument(ctx, argv[2], second))
        return;
    const QDateTime* a = &first;
    const QDateTime* b = &second;
    const QString p = canonicalPart(textOf(argv[0]));
    const qint64 days = a->date().daysTo(b->date());
    qint64 r = 0;
    if (p == QLatin1String("year")) r = b->date().year() - a->date().year();
    else if (p == QLatin1String("quarter"))
        r = (b->date().year() * 4 + (b->date().month() - 1) / 3) - (a->date().year() * 4 + (a->date().month() - 1) / 3);
    else if (p == QLatin1String("month"))
        r = (b->date().year() * 12 + b->date().month()) - (a->date().year() * 12 + a->date().month());
    else if (p == QLatin1String("day") || p == QLatin1String("dayofyear") || p == QLatin1String("weekday")) r = days;
    else if (p == QLatin1String("week")) {
        // Weeks start on Sunday.
        const qint64 sa = a->date().toJulianDay() - a->date().dayOfWeek() % 7;
        const qint64 sb = b->date().toJulianDay() - b->date().dayOfWeek() % 7;
        r = (sb - sa) / 7;
    } else if (p == QLatin1String("hour")) r = days * 24 + b->time().hour() - a->time().hour();
    else if (p == QLatin1String("minute"))
        r = (days * 24 + b->time().hour() - a->time().hour()) * 60 + b->time().minute() - a->time().minute();
    else if (p == QLatin1String("second"))
        r = ((days * 24 + b->time().hour() - a->time().hour()) * 60 + b->time().minute() - a->time().minute()) * 60
            + b->time().second() - a->time().second();
    else if (p == QLatin1String("millisecond")) r = a->msecsTo(*b);
    else
        return resultError(ctx, 155, QStringLiteral("'%1' is not a recognized datediff option.").arg(textOf(argv[0])));
    // DATEDIFF answers an int.
    if (r > std::numeric_limits<qint32>::max() || r < std::numeric_limits<qint32>::min())
        return resultError(ctx, 535, QStringLiteral("The datediff function resulted in an overflow. The number of "
                                                    "dateparts separating two date/time instances is too large. Try "
                                                    "to use datediff with a less precise datepart."));
    sqlite3_result_int64(ctx, r);
}

void fnDateadd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    QDateTime d;
    if (!dateArgument(ctx, argv[2], d))
        return;
    // The number is an int; the result must stay within datetime's range,
    // which no count beyond ten million years' worth of units can.
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n > std::numeric_limits<qint32>::max() || n < std::numeric_limits<qint32>::min())
        return overflowError(ctx, QStringLiteral("expression"), QStringLiteral("int"));
    const QString p = canonicalPart(textOf(argv[0]));
    QDateTime r;
    if (p == QLatin1String("year")) r = n > -10000 && n < 10000 ? d.addYears(int(n)) : QDateTime();
    else if (p == QLatin1String("quarter")) r = n > -40000 && n < 40000 ? d.addMonths(int(n * 3)) : QDateTime();
    else if (p == QLatin1String("month")) r = n > -120000 && n < 120000 ? d.addMonths(int(n)) : QDateTime();
    else if (p == QLatin1String("day") || p == QLatin1String("dayofyear") || p == QLatin1String("weekday")) r = d.addDays(n);
    else if (p == QLatin1String("week")) r = d.addDays(n * 7);
    else if (p == QLatin1String("hour")) r = d.addSecs(n * 3600);
    else if (p == QLatin1String("minute")) r = d.addSecs(n * 60);
    else if (p == QLatin1String("second")) r = d.addSecs(n);
    else if (p == QLatin1String("millisecond")) r = d.addMSecs(n);
    else
        return resultError(ctx, 155, QStringLiteral("'%1' is not a recognized dateadd option.").arg(textOf(argv[0])));
    if (!r.isValid() || !inDatetimeRange(r.date()))
        return resultError(ctx, 517, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
    resultText(ctx, tsql::isoText(r));
}

// -1, 0, 1 (NULL when either side is NULL) with SQL Server's conversions.
void fnCompare(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    const bool an = isNumber(a), bn = isNumber(b);
    double x = 0, y = 0;
    if (an && bn) {
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER) {
            const qint64 i = sqlite3_value_int64(a), j = sqlite3_value_int64(b);
            return sqlite3_result_int(ctx, i < j ? -1 : (i > j ? 1 : 0));
        }
        x = sqlite3_value_double(a);
        y = sqlite3_value_double(b);
    } else if (an || bn) {
        sqlite3_value* number = an ? a : b;
        double converted = 0;
        if (!numberFromText(ctx, an ? b : a, isInteger(number), converted))
            return;
        x = an ? sqlite3_value_double(a) : converted;
        y = an ? converted : sqlite3_value_double(b);
    } else {
        const int c = tsql::compareUtf8(reinterpret_cast<const char*>(sqlite3_value_text(a)), sqlite3_value_bytes(a),
                                        reinterpret_cast<const char*>(sqlite3_value_text(b)), sqlite3_value_bytes(b));
        return sqlite3_result_int(ctx, c < 0 ? -1 : (c > 0 ? 1 : 0));
    }
    sqlite3_result_int(ctx, x < y ? -1 : (x > y ? 1 : 0));
}

// A value written to a datetime column: stored as ISO text.
void fnDatetime(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(v) == SQLITE_TEXT && tsql::rightTrimmed(textOf(v)).isEmpty())
        return resultText(ctx, QStringLiteral("1900-01-01 00:00:00"));
    QDateTime d;
    if (!dateArgument(ctx, v, d))
        return;
    resultText(ctx, tsql::isoText(d));
}

void fnUdf(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    const QString name = textOf(argv[0]);
    const FunctionDefinition* f = ProcedureRegistry::instance().findFunction(name);
    if (!f)
        return resultError(ctx, 4121, QStringLiteral("Cannot find either column \"%1\" or the user-defined function or "
                                                     "aggregate \"%2\", or the name is ambiguous.")
                                          .arg(name.section(QLatin1Char('.'), 0, 0), name));
    QVariantList args;
    for (int i = 1; i < argc; ++i)
        args << variantOf(argv[i]);
    // What the function throws becomes the statement's error (the guard).
    resultVariant(ctx, f->body(*contextOf(ctx), args));
}

void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc > 2 && !isNull(argv[2])) {
        const QString e = textOf(argv[2]);
        if (e.size() != 1)
            return resultError(ctx, 506, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(e));
        escape = e.at(0);
    }
    // The pattern is read once per statement run while it stays the same.
    auto* matcher = static_cast<tsql::LikeMatcher*>(sqlite3_get_auxdata(ctx, 0));
    std::unique_ptr<tsql::LikeMatcher> fresh;
    if (!matcher || matcher->escape() != escape) {
        fresh = std::make_unique<tsql::LikeMatcher>(textOf(argv[0]), escape);
        matcher = fresh.get();
    }
    const bool matched = matcher->matchesUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])),
                                              sqlite3_value_bytes(argv[1]));
    if (fresh)
        sqlite3_set_auxdata(ctx, 0, fresh.release(), [](void* p) { delete static_cast<tsql::LikeMatcher*>(p); });
    sqlite3_result_int(ctx, matched ? 1 : 0);
}

void fnUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

void fnLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

// A comparison that could not finish (out of memory on the general path)
// cannot report an error: it stops the statement instead, and the connection
// asks takeCollationFailure() why it stopped.
thread_local bool collationFailed = false;

[[gnu::noinline]] int collateFully(void* db, int aLength, const void* a, int bLength, const void* b) noexcept
{
    try {
        return tsql::compareUtf8Fully(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
    } catch (...) {
        collationFailed = true;
        sqlite3_interrupt(static_cast<sqlite3*>(db));
        const int n = std::min(aLength, bLength);
        const int c = n > 0 ? std::memcmp(a, b, size_t(n)) : 0;
        return c != 0 ? c : aLength - bLength;
    }
}

// compareUtf8, its quick answer taken here: most of an index search's
// comparisons end in it, without the guard's cost (which only the full
// comparison, the one that can throw, pays).
int collate(void* db, int aLength, const void* a, int bLength, const void* b) noexcept
{
    const int quick = tsql::quickCompareUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
    return quick != tsql::kUndecided ? quick : collateFully(db, aLength, a, bLength, b);
}

struct Registration {
    const char* name;
    int args;
    SqlFunction fn;
    bool deterministic;
    bool subtype = false; // reads its argument's subtype (money)
};

} // namespace

void registerTsqlFunctions(sqlite3* db, ProcedureContext* context)
{
    sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, db, collate, nullptr);
    static const Registration all[] = {
        {"tsql_getdate", 0, guarded<fnGetdate>, false},
        {"tsql_host_id", 0, guarded<fnHostId>, false},
        {"tsql_len", 1, guarded<fnLen>, true},
        {"tsql_datalength", 1, guarded<fnDatalength>, true},
        {"tsql_left", 2, guarded<fnLeft>, true},
        {"tsql_right", 2, guarded<fnRight>, true},
        {"tsql_substring", 3, guarded<fnSubstring>, true},
        {"tsql_space", 1, guarded<fnSpace>, true},
        {"tsql_replicate", 2, guarded<fnReplicate>, true},
        {"tsql_charindex", 2, guarded<fnCharindex>, true},
        {"tsql_charindex", 3, guarded<fnCharindex>, true},
        {"tsql_isnumeric", 1, guarded<fnIsnumeric>, true},
        {"tsql_isdate", 1, guarded<fnIsdate>, true},
        {"tsql_str", 1, guarded<fnStr>, true},
        {"tsql_str", 2, guarded<fnStr>, true},
        {"tsql_str", 3, guarded<fnStr>, true},
        {"tsql_round", 2, guarded<fnRound>, true},
        {"tsql_round", 3, guarded<fnRound>, true},
        {"tsql_ceiling", 1, guarded<fnCeiling>, true},
        {"tsql_floor", 1, guarded<fnFloor>, true},
        {"tsql_top", 1, guarded<fnTop>, true},
        {"tsql_top_percent", 2, guarded<fnTopPercent>, true},
        {"tsql_single_row", 1, guarded<fnSingleRow>, true},
        {"tsql_not_null", 2, guarded<fnNotNull>, true},
        {"tsql_year", 1, guarded<fnYear>, true},
        {"tsql_month", 1, guarded<fnMonth>, true},
        {"tsql_day", 1, guarded<fnDay>, true},
        {"tsql_datepart", 2, guarded<fnDatepart>, true},
        {"tsql_datediff", 3, guarded<fnDatediff>, true},
        {"tsql_dateadd", 3, guarded<fnDateadd>, true},
        {"tsql_convert", 6, guarded<fnConvert>, true, true},
        {"tsql_add", 2, guarded<fnAdd>, true},
        {"tsql_subtract", 2, guarded<fnSubtract>, true},
        {"tsql_multiply", 2, guarded<fnMultiply>, true},
        {"tsql_modulo", 2, guarded<fnModulo>, true},
        {"tsql_negate", 1, guarded<fnNegate>, true},
        {"tsql_divide", 2, guarded<fnDivide>, true},
        {"tsql_compare", 2, guarded<fnCompare>, true},
        {"tsql_datetime", 1, guarded<fnDatetime>, true},
        {"tsql_store", 4, guarded<fnStore>, true, true},
        {"tsql_udf", -1, guarded<fnUdf>, false},
        {"money_round", 2, guarded<fnMoneyRound>, true},
        {"money_quotient", 3, guarded<fnMoneyQuotient>, true},
        {"like", 2, guarded<fnLike>, true},
        {"like", 3, guarded<fnLike>, true},
        {"upper", 1, guarded<fnUpper>, true},
        {"lower", 1, guarded<fnLower>, true},
    };
    for (const Registration& r : all) {
        int flags = SQLITE_UTF8;
        if (r.deterministic)
            flags |= SQLITE_DETERMINISTIC;
        if (r.subtype)
            flags |= SQLITE_SUBTYPE;
        sqlite3_create_function_v2(db, r.name, r.args, flags, context, r.fn, nullptr, nullptr, nullptr);
    }
    registerObjectIdFunction(db);
}

bool takeCollationFailure()
{
    const bool failed = collationFailed;
    collationFailed = false;
    return failed;
}

long takeTsqlErrorNumber(QString& message)
{
    static const QRegularExpression prefix(QStringLiteral("^\\[tsql:(-?\\d+)\\] "));
    const QRegularExpressionMatch m = prefix.match(message);
    if (!m.hasMatch())
        return 0;
    const long number = m.captured(1).toLong();
    message.remove(0, m.capturedLength());
    return number;
}

} // namespace db
