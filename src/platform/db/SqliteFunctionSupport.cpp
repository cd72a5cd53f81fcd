#include "platform/db/SqliteFunctionSupport.h"

#include "platform/db/TsqlValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace db::sqlfn {

void resultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void resultError(sqlite3_context* ctx, long number, const QString& message) noexcept
{
    try {
        const QByteArray utf8 = QStringLiteral("[tsql:%1] %2").arg(number).arg(message).toUtf8();
        sqlite3_result_error(ctx, utf8.constData(), utf8.size());
    } catch (...) {
        sqlite3_result_error_nomem(ctx);
    }
}

void overflowError(sqlite3_context* ctx, const QString& from, const QString& to) noexcept
{
    try {
        resultError(ctx, 8115, QStringLiteral("Arithmetic overflow error converting %1 to data type %2.").arg(from, to));
    } catch (...) {
        sqlite3_result_error_nomem(ctx);
    }
}

void conversionError(sqlite3_context* ctx, const QString& value, const char* type) noexcept
{
    try {
        resultError(ctx, 245, QStringLiteral("Conversion failed when converting the varchar value '%1' to data type %2.")
                                  .arg(value, QLatin1String(type)));
    } catch (...) {
        sqlite3_result_error_nomem(ctx);
    }
}

bool inDatetimeRange(const QDate& date)
{
    return date.isValid() && date >= QDate(1753, 1, 1) && date <= QDate(9999, 12, 31);
}

bool toDatetimeTick(QDateTime& value)
{
    const int ms = value.time().msec();
    const int ticks = (ms * 3 + 5) / 10; // of 1/300 second, the nearest
    const int kept = (ticks * 10 + 1) / 3;
    if (kept != ms)
        value = value.addMSecs(kept - ms);
    return inDatetimeRange(value.date());
}

double roundDecimal(double d, int places)
{
    if (!std::isfinite(d) || places < 0 || places > 15)
        return d;
    // The shortest text that reads back as d: the number as it was written.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, d, std::chars_format::fixed);
    if (written.ec != std::errc())
        return d;
    char* const end = written.ptr;
    char* point = std::find(text, end, '.');
    if (point == end || end - point - 1 <= places)
        return d;
    char* last = point + places; // the last digit kept
    const bool up = last[1] >= '5';
    char* stop = places == 0 ? point : last + 1;
    std::string kept(text, stop);
    if (up) {
        // Add one at the last kept digit, carrying leftwards.
        qsizetype i = qsizetype(kept.size()) - 1;
        for (; i >= 0; --i) {
            char& c = kept[size_t(i)];
            if (c == '.' )
                continue;
            if (c < '0' || c > '9')
                break;
            if (c == '9') {
                c = '0';
                continue;
            }
            ++c;
            break;
        }
        if (i < 0 || kept[size_t(i)] < '0' || kept[size_t(i)] > '9')
            kept.insert(size_t(i + 1), 1, '1');
    }
    double out = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), out);
    return out;
}

bool isStoredDateTime(const QString& s)
{
    return (s.size() == 19 || s.size() == 23) && s.at(4) == QLatin1Char('-') && s.at(10) == QLatin1Char(' ')
        && s.at(13) == QLatin1Char(':') && tsql::parseDateParts(s).has_value();
}

DateRead readDate(sqlite3_value* v, QDateTime& out)
{
    if (isNumber(v)) {
        // Days since 1900-01-01; the range is 1753-01-01 (-53690) to the end of 9999.
        const double days = sqlite3_value_double(v);
        if (!(days >= -53690.0 && days < 2958464.0))
            return DateRead::Overflow;
        out = QDateTime(QDate(1900, 1, 1), QTime(0, 0)).addMSecs(qint64(std::llround(days * 86400000.0)));
        return DateRead::Ok;
    }
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return DateRead::NotDate;
    bool outOfRange = false;
    const auto d = tsql::parseDateTime(textOf(v), false, &outOfRange);
    if (!d)
        return outOfRange ? DateRead::Overflow : DateRead::NotDate;
    if (!inDatetimeRange(d->date()))
        return DateRead::Overflow;
    out = *d;
    return DateRead::Ok;
}

bool dateArgument(sqlite3_context* ctx, sqlite3_value* v, QDateTime& out)
{
    switch (readDate(v, out)) {
    case DateRead::Ok: return true;
    case DateRead::NotDate:
        resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from character string."));
        return false;
    case DateRead::Overflow:
        if (isNumber(v))
            overflowError(ctx, QStringLiteral("expression"), QStringLiteral("datetime"));
        else
            resultError(ctx, 242, QStringLiteral("The conversion of a varchar data type to a datetime data type "
                                                 "resulted in an out-of-range value."));
        return false;
    }
    return false;
}

bool numberFromText(sqlite3_context* ctx, sqlite3_value* text, bool integer, double& out)
{
    const QString s = textOf(text);
    if (integer) {
        if (const auto i = tsql::toInteger(s)) {
            out = double(*i);
            return true;
        }
        conversionError(ctx, s, "int");
        return false;
    }
    if (const auto d = tsql::toNumber(s)) {
        out = *d;
        return true;
    }
    resultError(ctx, 8114, QStringLiteral("Error converting data type varchar to float."));
    return false;
}

} // namespace db::sqlfn
