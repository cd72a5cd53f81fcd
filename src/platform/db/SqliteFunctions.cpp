#include "platform/db/SqliteFunctions.h"

#include "platform/db/Procedures.h"
#include "platform/db/SqliteObjectId.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace db {

namespace {

constexpr int kMoneySubtype = 'M';

QString textOf(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, long number, const QString& message)
{
    const QByteArray utf8 = QStringLiteral("[tsql:%1] %2").arg(number).arg(message).toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), utf8.size());
}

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
    return static_cast<ProcedureContext*>(sqlite3_user_data(ctx));
}

// A value read as a datetime: date texts, or a number of days since 1900-01-01.
std::optional<QDateTime> dateOf(sqlite3_value* v)
{
    if (isNumber(v)) {
        const double days = sqlite3_value_double(v);
        return QDateTime(QDate(1900, 1, 1), QTime(0, 0)).addMSecs(qint64(std::llround(days * 86400000.0)));
    }
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return tsql::parseDateTime(textOf(v));
    return std::nullopt;
}

// "2024-07-03 10:15:00[.zzz]": the form datetimes are stored in.
bool isStoredDateTime(const QString& s)
{
    return (s.size() == 19 || s.size() == 23) && s.at(4) == QLatin1Char('-') && s.at(10) == QLatin1Char(' ')
        && s.at(13) == QLatin1Char(':') && tsql::parseDateParts(s).has_value();
}

void conversionError(sqlite3_context* ctx, const QString& value, const char* type)
{
    resultError(ctx, 245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                              .arg(value, QLatin1String(type)));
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

// left/right with a negative length give NULL (SQL Server raises 536 and fails
// the whole statement, e.g. on a one-character reference number).
void fnLeftRight(sqlite3_context* ctx, sqlite3_value** argv, bool left)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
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
    qint64 end = start + length;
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
    resultText(ctx, QString(qMin<qint64>(n, 8000), QLatin1Char(' ')));
}

void fnReplicate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const qint64 n = sqlite3_value_int64(argv[1]);
    if (n < 0)
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).repeated(qMin<qint64>(n, 8000)));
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
    sqlite3_result_int(ctx, sqlite3_value_type(argv[0]) == SQLITE_TEXT && dateOf(argv[0]) ? 1 : 0);
}

void fnStr(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const int length = argc > 1 ? sqlite3_value_int(argv[1]) : 10;
    const int decimals = argc > 2 ? qBound(0, sqlite3_value_int(argv[2]), 16) : 0;
    QString s = tsql::fixedText(sqlite3_value_double(argv[0]), decimals);
    if (s.size() > length)
        s = QString(length, QLatin1Char('*'));
    resultText(ctx, s.rightJustified(length, QLatin1Char(' ')));
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    const int places = sqlite3_value_int(argv[1]);
    const bool truncate = argc > 2 && sqlite3_value_int(argv[2]) != 0;
    const double factor = std::pow(10.0, places);
    const double v = sqlite3_value_double(argv[0]) * factor;
    const double r = (truncate ? std::trunc(v) : std::round(v)) / factor;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(ctx, qint64(r));
    sqlite3_result_double(ctx, r);
}

void fnCeiling(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, qint64(std::ceil(sqlite3_value_double(argv[0]))));
}

void fnFloor(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, qint64(std::floor(sqlite3_value_double(argv[0]))));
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
    const auto d = dateOf(argv[1]);
    if (!d)
        return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    const auto v = datePart(textOf(argv[0]), *d);
    if (!v)
        return resultError(ctx, 155, QStringLiteral("'%1' is not a recognized datepart option.").arg(textOf(argv[0])));
    sqlite3_result_int64(ctx, *v);
}

void fnYearMonthDay(sqlite3_context* ctx, sqlite3_value** argv, const char* part)
{
    if (isNull(argv[0]))
        return sqlite3_result_null(ctx);
    const auto d = dateOf(argv[0]);
    if (!d)
        return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    sqlite3_result_int64(ctx, *datePart(QLatin1String(part), *d));
}
void fnYear(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "year"); }
void fnMonth(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "month"); }
void fnDay(sqlite3_context* ctx, int, sqlite3_value** argv) { fnYearMonthDay(ctx, argv, "day"); }

// Counts the boundaries crossed between two datetimes, as DATEDIFF does.
void fnDatediff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto a = dateOf(argv[1]);
    const auto b = dateOf(argv[2]);
    if (!a || !b)
        return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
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
    sqlite3_result_int64(ctx, r);
}

void fnDateadd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[1]) || isNull(argv[2]))
        return sqlite3_result_null(ctx);
    const auto d = dateOf(argv[2]);
    if (!d)
        return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString p = canonicalPart(textOf(argv[0]));
    QDateTime r;
    if (p == QLatin1String("year")) r = d->addYears(int(n));
    else if (p == QLatin1String("quarter")) r = d->addMonths(int(n * 3));
    else if (p == QLatin1String("month")) r = d->addMonths(int(n));
    else if (p == QLatin1String("day") || p == QLatin1String("dayofyear") || p == QLatin1String("weekday")) r = d->addDays(n);
    else if (p == QLatin1String("week")) r = d->addDays(n * 7);
    else if (p == QLatin1String("hour")) r = d->addSecs(n * 3600);
    else if (p == QLatin1String("minute")) r = d->addSecs(n * 60);
    else if (p == QLatin1String("second")) r = d->addSecs(n);
    else if (p == QLatin1String("millisecond")) r = d->addMSecs(n);
    else
        return resultError(ctx, 155, QStringLiteral("'%1' is not a recognized dateadd option.").arg(textOf(argv[0])));
    resultText(ctx, tsql::isoText(r));
}

bool dayFirstStyle(int style)
{
    return style == 3 || style == 103 || style == 4 || style == 104 || style == 5 || style == 105;
}

// tsql_convert(type, length, scale, value, style, hint): CAST and CONVERT.
void fnConvert(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[3];
    if (isNull(v))
        return sqlite3_result_null(ctx);
    const QString type = textOf(argv[0]);
    int length = sqlite3_value_int(argv[1]);
    const int scale = sqlite3_value_int(argv[2]);
    const bool hasStyle = !isNull(argv[4]);
    const int style = sqlite3_value_int(argv[4]);
    const bool money = textOf(argv[5]) == QLatin1String("money") || sqlite3_value_subtype(v) == kMoneySubtype;
    const int vt = sqlite3_value_type(v);

    if (type.endsWith(QLatin1String("char")) || type.endsWith(QLatin1String("text"))) {
        const bool unlimited = type.endsWith(QLatin1String("text"));
        if (length < 0)
            length = 30;
        QString s;
        if (vt == SQLITE_INTEGER && !money) {
            s = tsql::integerText(sqlite3_value_int64(v));
            if (!unlimited && s.size() > length)
                return resultText(ctx, QStringLiteral("*"));
        } else if (vt == SQLITE_FLOAT || vt == SQLITE_INTEGER) {
            const double d = sqlite3_value_double(v);
            s = money ? tsql::fixedText(d, 2) : tsql::floatText(d);
            if (!unlimited && s.size() > length)
                return resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting %1 to data type varchar.")
                                                  .arg(money ? QStringLiteral("money") : QStringLiteral("float")));
        } else {
            s = textOf(v);
            // A stored datetime (or any date text with a style) renders as a date.
            if ((hasStyle && tsql::looksLikeDate(s)) || isStoredDateTime(s)) {
                if (const auto d = tsql::parseDateTime(s)) {
                    const auto f = tsql::formatDate(*d, hasStyle ? style : 0);
                    if (!f)
                        return resultError(ctx, 281, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
                    s = *f;
                }
            }
        }
        if (!unlimited && s.size() > length)
            s.truncate(length);
        if (type == QLatin1String("char") || type == QLatin1String("nchar"))
            s = s.leftJustified(length, QLatin1Char(' '));
        return resultText(ctx, s);
    }
    if (type == QLatin1String("int") || type == QLatin1String("bigint") || type == QLatin1String("smallint")
        || type == QLatin1String("tinyint")) {
        if (vt == SQLITE_INTEGER)
            return sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        if (vt == SQLITE_FLOAT)
            return sqlite3_result_int64(ctx, qint64(std::trunc(sqlite3_value_double(v))));
        const QString s = textOf(v);
        const auto i = tsql::toInteger(s);
        if (!i)
            return conversionError(ctx, s, "int");
        return sqlite3_result_int64(ctx, *i);
    }
    if (type == QLatin1String("bit")) {
        if (isNumber(v))
            return sqlite3_result_int(ctx, sqlite3_value_double(v) != 0 ? 1 : 0);
        const QString s = textOf(v).trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, 1);
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return sqlite3_result_int(ctx, 0);
        const auto d = tsql::toNumber(s);
        if (!d)
            return conversionError(ctx, s, "bit");
        return sqlite3_result_int(ctx, *d != 0 ? 1 : 0);
    }
    if (type == QLatin1String("decimal") || type == QLatin1String("numeric") || type == QLatin1String("money")
        || type == QLatin1String("smallmoney") || type == QLatin1String("float") || type == QLatin1String("real")) {
        double d = 0;
        if (isNumber(v)) {
            d = sqlite3_value_double(v);
        } else {
            const QString s = textOf(v);
            const auto n = tsql::toNumber(s);
            if (!n)
                return resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to %1.").arg(type));
            d = *n;
        }
        if (type == QLatin1String("decimal") || type == QLatin1String("numeric")) {
            const int places = scale < 0 ? 0 : scale;
            const double factor = std::pow(10.0, places);
            d = std::round(d * factor) / factor;
            if (places == 0 && std::fabs(d) < 9.0e18)
                return sqlite3_result_int64(ctx, qint64(d));
            return sqlite3_result_double(ctx, d);
        }
        if (type.endsWith(QLatin1String("money"))) {
            sqlite3_result_double(ctx, std::round(d * 10000.0) / 10000.0);
            sqlite3_result_subtype(ctx, kMoneySubtype);
            return;
        }
        return sqlite3_result_double(ctx, d);
    }
    if (type.contains(QLatin1String("date"))) {
        std::optional<QDateTime> d;
        if (vt == SQLITE_TEXT)
            d = tsql::parseDateTime(textOf(v), hasStyle && dayFirstStyle(style));
        else
            d = dateOf(v);
        if (!d)
            return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        if (type == QLatin1String("date"))
            return resultText(ctx, d->date().toString(QStringLiteral("yyyy-MM-dd")));
        return resultText(ctx, tsql::isoText(*d));
    }
    resultError(ctx, 243, QStringLiteral("Type %1 is not a defined system type.").arg(type));
}

// Text meets a number: the text converts to the number's type.
std::optional<double> numberFromText(sqlite3_context* ctx, sqlite3_value* text, bool integer)
{
    const QString s = textOf(text);
    if (integer) {
        if (const auto i = tsql::toInteger(s))
            return double(*i);
        conversionError(ctx, s, "int");
        return std::nullopt;
    }
    if (const auto d = tsql::toNumber(s))
        return *d;
    resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to float."));
    return std::nullopt;
}

void fnAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* a = argv[0];
    sqlite3_value* b = argv[1];
    if (isNull(a) || isNull(b))
        return sqlite3_result_null(ctx);
    const bool an = isNumber(a), bn = isNumber(b);
    if (!an && !bn) {
        const QByteArray joined = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(a)), sqlite3_value_bytes(a))
            + QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(b)), sqlite3_value_bytes(b));
        return sqlite3_result_text(ctx, joined.constData(), joined.size(), SQLITE_TRANSIENT);
    }
    if (an && bn) {
        if (sqlite3_value_type(a) == SQLITE_INTEGER && sqlite3_value_type(b) == SQLITE_INTEGER)
            return sqlite3_result_int64(ctx, sqlite3_value_int64(a) + sqlite3_value_int64(b));
        return sqlite3_result_double(ctx, sqlite3_value_double(a) + sqlite3_value_double(b));
    }
    sqlite3_value* text = an ? b : a;
    sqlite3_value* number = an ? a : b;
    // datetime + n adds days.
    const QString s = textOf(text);
    if (isStoredDateTime(s)) {
        const auto d = tsql::parseDateTime(s);
        const double days = sqlite3_value_double(number);
        return resultText(ctx, tsql::isoText(d->addMSecs(qint64(std::llround(days * 86400000.0)))));
    }
    const bool integer = sqlite3_value_type(number) == SQLITE_INTEGER;
    const auto converted = numberFromText(ctx, text, integer);
    if (!converted)
        return;
    if (integer)
        return sqlite3_result_int64(ctx, qint64(*converted) + sqlite3_value_int64(number));
    sqlite3_result_double(ctx, *converted + sqlite3_value_double(number));
}

void fnDivide(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0]) || isNull(argv[1]))
        return sqlite3_result_null(ctx);
    double x[2];
    bool integer[2];
    for (int i = 0; i < 2; ++i) {
        integer[i] = sqlite3_value_type(argv[i]) == SQLITE_INTEGER;
        if (isNumber(argv[i])) {
            x[i] = sqlite3_value_double(argv[i]);
        } else {
            const auto n = numberFromText(ctx, argv[i], false);
            if (!n)
                return;
            x[i] = *n;
        }
    }
    if (x[1] == 0)
        return resultError(ctx, 8134, QStringLiteral("Divide by zero error encountered."));
    if (integer[0] && integer[1])
        return sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]) / sqlite3_value_int64(argv[1]));
    sqlite3_result_double(ctx, x[0] / x[1]);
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
        const auto converted = numberFromText(ctx, an ? b : a, sqlite3_value_type(number) == SQLITE_INTEGER);
        if (!converted)
            return;
        x = an ? sqlite3_value_double(a) : *converted;
        y = an ? *converted : sqlite3_value_double(b);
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
    const auto d = dateOf(v);
    if (!d)
        return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
    resultText(ctx, tsql::isoText(*d));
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
    try {
        resultVariant(ctx, f->body(*contextOf(ctx), args));
    } catch (const vb::AppError& e) {
        resultError(ctx, e.number(), e.description());
    } catch (const std::exception& e) {
        resultError(ctx, 0, QString::fromUtf8(e.what()));
    }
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
    sqlite3_result_int(ctx, tsql::like(textOf(argv[1]), textOf(argv[0]), escape) ? 1 : 0);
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

int collate(void*, int aLength, const void* a, int bLength, const void* b)
{
    return tsql::compareUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b), bLength);
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

struct Registration {
    const char* name;
    int args;
    Fn fn;
    bool deterministic;
};

} // namespace

void registerTsqlFunctions(sqlite3* db, ProcedureContext* context)
{
    sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, nullptr, collate, nullptr);
    static const Registration all[] = {
        {"tsql_getdate", 0, fnGetdate, false},
        {"tsql_host_id", 0, fnHostId, false},
        {"tsql_len", 1, fnLen, true},
        {"tsql_datalength", 1, fnDatalength, true},
        {"tsql_left", 2, fnLeft, true},
        {"tsql_right", 2, fnRight, true},
        {"tsql_substring", 3, fnSubstring, true},
        {"tsql_space", 1, fnSpace, true},
        {"tsql_replicate", 2, fnReplicate, true},
        {"tsql_charindex", 2, fnCharindex, true},
        {"tsql_charindex", 3, fnCharindex, true},
        {"tsql_isnumeric", 1, fnIsnumeric, true},
        {"tsql_isdate", 1, fnIsdate, true},
        {"tsql_str", 1, fnStr, true},
        {"tsql_str", 2, fnStr, true},
        {"tsql_str", 3, fnStr, true},
        {"tsql_round", 2, fnRound, true},
        {"tsql_round", 3, fnRound, true},
        {"tsql_ceiling", 1, fnCeiling, true},
        {"tsql_floor", 1, fnFloor, true},
        {"tsql_year", 1, fnYear, true},
        {"tsql_month", 1, fnMonth, true},
        {"tsql_day", 1, fnDay, true},
        {"tsql_datepart", 2, fnDatepart, true},
        {"tsql_datediff", 3, fnDatediff, true},
        {"tsql_dateadd", 3, fnDateadd, true},
        {"tsql_convert", 6, fnConvert, true},
        {"tsql_add", 2, fnAdd, true},
        {"tsql_divide", 2, fnDivide, true},
        {"tsql_compare", 2, fnCompare, true},
        {"tsql_datetime", 1, fnDatetime, true},
        {"tsql_udf", -1, fnUdf, false},
        {"like", 2, fnLike, true},
        {"like", 3, fnLike, true},
        {"upper", 1, fnUpper, true},
        {"lower", 1, fnLower, true},
    };
    for (const Registration& r : all) {
        int flags = SQLITE_UTF8;
        if (r.deterministic)
            flags |= SQLITE_DETERMINISTIC;
        if (r.fn == fnConvert)
            flags |= SQLITE_SUBTYPE;
        sqlite3_create_function_v2(db, r.name, r.args, flags, context, r.fn, nullptr, nullptr, nullptr);
    }
    registerObjectIdFunction(db);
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
