// tsql_store(type, length, scale, value), type a StoredType: a value written into a column of
// the type, as the server stores it. A text longer than its column is
// refused (8152) where SQLite would keep it whole; a text that is no number,
// a number beyond the type, convert as CAST does (8114, 235, 245, 8115, 232,
// 220); an infinite float is no float (168); a text that is no date or a
// date outside the server's range is refused (241, 242). Money keeps four
// decimals, a bit 0 or 1, a datetime its 1/300 second.
// Values already of the type, the usual case, pass without a conversion.
#include "platform/db/SqliteFunctionSupport.h"
#include "platform/db/StoredTypes.h"
#include "platform/db/TsqlValues.h"

#include <QDate>
#include <cmath>
#include <iterator>
#include <limits>

namespace db::sqlfn {

namespace {

// A text is cut to the column only where what is cut is blanks, as the
// server does; a char column is filled with blanks.
void storeText(sqlite3_context* ctx, sqlite3_value* v, StoredType type, int length)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        if (sqlite3_value_type(v) == SQLITE_BLOB)
            return sqlite3_result_value(ctx, v);
        // A number written as CAST writes it.
        return convertValue(ctx, v, kStoredTypeNames[int(type)], length, -1);
    }
    const bool fixed = type == StoredType::Char || type == StoredType::NChar;
    const auto* text = reinterpret_cast<const unsigned char*>(sqlite3_value_text(v));
    const int bytes = sqlite3_value_bytes(v);
    if (bytes <= length && !fixed)
        return sqlite3_result_value(ctx, v);
    // Characters, not bytes: a continuation byte of UTF-8 starts none.
    int characters = 0;
    int cut = bytes;
    for (int i = 0; i < bytes; ++i) {
        if ((text[i] & 0xC0) != 0x80) {
            if (characters == length)
                cut = i;
            ++characters;
        }
    }
    if (characters > length) {
        for (int i = cut; i < bytes; ++i) {
            if (text[i] != ' ')
                return resultError(ctx, 8152, QStringLiteral("String or binary data would be truncated."));
        }
        return sqlite3_result_text(ctx, reinterpret_cast<const char*>(text), cut, SQLITE_TRANSIENT);
    }
    if (fixed && characters < length) {
        QByteArray padded(reinterpret_cast<const char*>(text), bytes);
        padded.append(QByteArray(length - characters, ' '));
        return sqlite3_result_text(ctx, padded.constData(), int(padded.size()), SQLITE_TRANSIENT);
    }
    sqlite3_result_value(ctx, v);
}

void infiniteFloat(sqlite3_context* ctx, double d, int bytes)
{
    resultError(ctx, 168, QStringLiteral("The floating point value '%1' is out of the range of computer "
                                         "representation (%2 bytes).")
                              .arg(QString::number(d))
                              .arg(bytes));
}

int digitsAt(const unsigned char* t, int from, int count)
{
    int n = 0;
    for (int i = from; i < from + count; ++i) {
        if (t[i] < '0' || t[i] > '9')
            return -1;
        n = n * 10 + (t[i] - '0');
    }
    return n;
}

// A datetime as it is stored: "yyyy-MM-dd HH:mm:ss[.zzz]", a day that
// exists within the server's range, milliseconds on the datetime's tick.
bool isStoredDatetimeText(sqlite3_value* v)
{
    const int bytes = sqlite3_value_bytes(v);
    if (bytes != 19 && bytes != 23)
        return false;
    const auto* t = sqlite3_value_text(v);
    if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    const int year = digitsAt(t, 0, 4), month = digitsAt(t, 5, 2), day = digitsAt(t, 8, 2);
    const int hour = digitsAt(t, 11, 2), minute = digitsAt(t, 14, 2), second = digitsAt(t, 17, 2);
    if (year < 1753 || month < 1 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59 || !QDate::isValid(year, month, day))
        return false;
    if (bytes == 19)
        return true;
    const int ms = digitsAt(t, 20, 3);
    return t[19] == '.' && ms >= 0 && (ms % 10 == 0 || ms % 10 == 3 || ms % 10 == 7);
}

// A value written into a datetime column: stored as ISO text on the
// datetime's tick; a text that is no date is refused (241), one outside the
// range too (242), as CAST refuses them.
void storeDatetime(sqlite3_context* ctx, sqlite3_value* v)
{
    QDateTime d;
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const QString text = textOf(v);
        if (tsql::rightTrimmed(text).isEmpty())
            return resultText(ctx, QStringLiteral("1900-01-01 00:00:00"));
        bool outOfRange = false;
        const auto parsed = tsql::parseDateTime(text, false, &outOfRange);
        if (!parsed && !outOfRange)
            return resultError(ctx, 241, QStringLiteral("Conversion failed when converting date and/or time from "
                                                        "character string."));
        d = parsed.value_or(QDateTime());
        if (!parsed || !inDatetimeRange(d.date()) || !toDatetimeTick(d))
            return resultError(ctx, 242, QStringLiteral("The conversion of a varchar data type to a datetime data "
                                                        "type resulted in an out-of-range value."));
    } else {
        if (!dateArgument(ctx, v, d))
            return;
        if (!toDatetimeTick(d))
            return overflowError(ctx, QStringLiteral("expression"), QStringLiteral("datetime"));
    }
    resultText(ctx, tsql::isoText(d));
}

qint64 integerLimit(StoredType type)
{
    switch (type) {
    case StoredType::TinyInt: return 255;
    case StoredType::SmallInt: return 32767;
    case StoredType::Int: return std::numeric_limits<qint32>::max();
    default: return std::numeric_limits<qint64>::max();
    }
}

qint64 integerFloor(StoredType type)
{
    switch (type) {
    case StoredType::TinyInt: return 0;
    case StoredType::SmallInt: return -32768;
    case StoredType::Int: return std::numeric_limits<qint32>::min();
    default: return std::numeric_limits<qint64>::min();
    }
}

} // namespace

bool storedAsIs(StoredType type, int length, int scale, sqlite3_value* v)
{
    const int kind = sqlite3_value_type(v);
    if (kind == SQLITE_NULL)
        return true;
    switch (type) {
    case StoredType::VarChar:
    case StoredType::NVarChar:
        if (kind == SQLITE_BLOB)
            return true;
        if (kind != SQLITE_TEXT)
            return false;
        if (sqlite3_value_bytes(v) <= length)
            return true;
        return utf8Characters(v) <= length;
    case StoredType::Char:
    case StoredType::NChar:
        return kind == SQLITE_BLOB || (kind == SQLITE_TEXT && utf8Characters(v) == length);
    case StoredType::Float:
        return kind == SQLITE_INTEGER || (kind == SQLITE_FLOAT && std::isfinite(sqlite3_value_double(v)));
    case StoredType::Real:
        return kind == SQLITE_INTEGER
            || (kind == SQLITE_FLOAT && std::fabs(sqlite3_value_double(v)) <= std::numeric_limits<float>::max());
    case StoredType::Bit:
        return kind == SQLITE_INTEGER && (sqlite3_value_int64(v) == 0 || sqlite3_value_int64(v) == 1);
    case StoredType::Money:
    case StoredType::SmallMoney: {
        const bool small = type == StoredType::SmallMoney;
        if (kind == SQLITE_INTEGER)
            return std::llabs(sqlite3_value_int64(v)) <= (small ? 214748LL : 922337203685477LL);
        if (kind != SQLITE_FLOAT)
            return false;
        const double d = sqlite3_value_double(v);
        return inMoneyRange(d, small) && std::round(d * 10000.0) / 10000.0 == d;
    }
    case StoredType::Decimal:
    case StoredType::Numeric: {
        if (kind != SQLITE_INTEGER && kind != SQLITE_FLOAT)
            return false;
        const int precision = length > 0 ? length : 18;
        const int places = qBound(0, scale, precision);
        const double d = sqlite3_value_double(v);
        if (!(std::fabs(d) < std::pow(10.0, precision - places)))
            return false;
        if (kind == SQLITE_INTEGER)
            return true;
        const double factor = std::pow(10.0, places);
        return places > 0 && std::round(d * factor) / factor == d;
    }
    case StoredType::TinyInt:
    case StoredType::SmallInt:
    case StoredType::Int:
    case StoredType::BigInt:
        return kind == SQLITE_INTEGER && sqlite3_value_int64(v) >= integerFloor(type)
            && sqlite3_value_int64(v) <= integerLimit(type);
    case StoredType::DateTime:
    case StoredType::SmallDateTime:
    case StoredType::Date: return kind == SQLITE_TEXT && isStoredDatetimeText(v);
    }
    return true;
}

int utf8Characters(sqlite3_value* v)
{
    const auto* text = sqlite3_value_text(v);
    const int bytes = sqlite3_value_bytes(v);
    int characters = 0;
    for (int i = 0; i < bytes; ++i)
        characters += (text[i] & 0xC0) != 0x80;
    return characters;
}

void fnStore(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[3];
    const int kind = sqlite3_value_type(v);
    if (kind == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int code = sqlite3_value_int(argv[0]);
    if (code < 0 || code >= int(std::size(kStoredTypeNames)))
        return sqlite3_result_value(ctx, v);
    const auto type = StoredType(code);
    const int length = sqlite3_value_int(argv[1]);
    const int scale = sqlite3_value_int(argv[2]);
    // The usual case, answered first: a value already as its column keeps it.
    if (storedAsIs(type, length, scale, v))
        return sqlite3_result_value(ctx, v);
    switch (type) {
    case StoredType::VarChar:
    case StoredType::NVarChar:
    case StoredType::Char:
    case StoredType::NChar: return storeText(ctx, v, type, length);
    case StoredType::Float:
    case StoredType::Real:
        if (kind == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(v);
            if (!std::isfinite(d))
                return infiniteFloat(ctx, d, type == StoredType::Real ? 4 : 8);
        }
        break;
    case StoredType::Money:
    case StoredType::SmallMoney:
        if (kind == SQLITE_FLOAT || kind == SQLITE_INTEGER) {
            // Four decimals of the number as written, within the type's range.
            const bool small = type == StoredType::SmallMoney;
            const double d = roundDecimal(sqlite3_value_double(v), 4);
            if (!inMoneyRange(d, small))
                return overflowError(ctx, kind == SQLITE_FLOAT ? QStringLiteral("float") : QStringLiteral("expression"),
                                     QLatin1String(kStoredTypeNames[code]));
            return sqlite3_result_double(ctx, d);
        }
        break;
    case StoredType::DateTime:
    case StoredType::SmallDateTime:
    case StoredType::Date: return storeDatetime(ctx, v);
    default: break;
    }
    convertValue(ctx, v, kStoredTypeNames[code], length, scale);
}

} // namespace db::sqlfn
