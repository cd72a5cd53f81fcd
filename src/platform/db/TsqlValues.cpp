#include "platform/db/TsqlValues.h"

#include "platform/db/TsqlChars.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace db::tsql {

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Reads 1..maxDigits digits at pos; -1 when none.
int readNumber(QStringView s, qsizetype& pos, int maxDigits, int* digitsRead = nullptr)
{
    int value = 0;
    int n = 0;
    while (pos < s.size() && n < maxDigits && isAsciiDigit(s.at(pos))) {
        value = value * 10 + (s.at(pos).unicode() - '0');
        ++pos;
        ++n;
    }
    if (digitsRead)
        *digitsRead = n;
    return n == 0 ? -1 : value;
}

QStringView trimmed(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// "HH:mm[:ss[.fff]][ AM|PM]" from pos to the end.
bool readTime(QStringView s, qsizetype pos, QTime& out)
{
    while (pos < s.size() && isBlank(s.at(pos)))
        ++pos;
    if (pos >= s.size()) {
        out = QTime(0, 0);
        return true;
    }
    int hour = readNumber(s, pos, 2);
    if (hour < 0 || pos >= s.size() || s.at(pos) != QLatin1Char(':'))
        return false;
    ++pos;
    int minute = readNumber(s, pos, 2);
    if (minute < 0)
        return false;
    int second = 0, msec = 0;
    if (pos < s.size() && s.at(pos) == QLatin1Char(':')) {
        ++pos;
        second = readNumber(s, pos, 2);
        if (second < 0)
            return false;
        if (pos < s.size() && (s.at(pos) == QLatin1Char('.') || s.at(pos) == QLatin1Char(':'))) {
            ++pos;
            int digits = 0;
            const qsizetype start = pos;
            int fraction = readNumber(s, pos, 3, &digits);
            if (fraction < 0)
                return false;
            while (digits < 3) {
                fraction *= 10;
                ++digits;
            }
            msec = fraction;
            while (pos < s.size() && isAsciiDigit(s.at(pos)))
                ++pos; // finer digits are dropped
            Q_UNUSED(start);
        }
    }
    while (pos < s.size() && isBlank(s.at(pos)))
        ++pos;
    if (pos < s.size()) {
        const QStringView rest = s.mid(pos);
        const bool am = rest.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
        const bool pm = rest.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        if (!am && !pm)
            return false;
        if (hour < 1 || hour > 12)
            return false;
        if (am && hour == 12)
            hour = 0;
        if (pm && hour != 12)
            hour += 12;
    }
    out = QTime(hour, minute, second, msec);
    return out.isValid();
}

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

} // namespace

QStringView rightTrimmed(QStringView text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.left(e);
}

QString isoText(const QDateTime& value)
{
    const QTime t = value.time();
    return value.toString(t.msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                   : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool looksLikeDate(QStringView s)
{
    if (s.size() < 8 || s.size() > 40 || !isAsciiDigit(s.at(0)))
        return false;
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && s.at(7) == QLatin1Char('-'))
        return true;
    // m/d/yyyy or mm/dd/yyyy
    const qsizetype slash = s.indexOf(QLatin1Char('/'));
    return (slash == 1 || slash == 2) && s.indexOf(QLatin1Char('/'), slash + 1) > slash;
}

namespace {

// January to December by their English names, whole or their first three
// letters; 0 for any other word.
int monthNamed(QStringView word)
{
    static const char* const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    for (int i = 0; i < 12; ++i) {
        const QLatin1StringView name(names[i]);
        if (word.compare(name, Qt::CaseInsensitive) == 0 || word.compare(name.left(3), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

struct Alphabetic {
    int year = -1;
    int month = 0;
    int day = 1;
    qsizetype end = 0; // where the time may begin
};

// A date with its month named: "Dec 31 2026", "31 Dec 2026", "December 31,
// 2026", "Dec 2026" (its first day), "31 Dec 26", "2026 Dec 31". A number of
// four digits is the year; of two short numbers the first is the day and the
// second the year, of the century as a slashed date's two digits take it.
std::optional<Alphabetic> alphabeticDate(QStringView s)
{
    Alphabetic found;
    QList<std::pair<int, int>> numbers; // value, digits
    qsizetype pos = 0;
    while (pos < s.size() && numbers.size() + (found.month ? 1 : 0) < 3) {
        const qsizetype start = pos;
        if (isAsciiDigit(s.at(pos))) {
            int digits = 0;
            const int value = readNumber(s, pos, 4, &digits);
            if (pos < s.size() && (isAsciiDigit(s.at(pos)) || s.at(pos) == QLatin1Char(':')))
                break; // a longer number, or the time
            numbers.append({value, digits});
        } else if (s.at(pos).isLetter()) {
            while (pos < s.size() && s.at(pos).isLetter())
                ++pos;
            const int month = monthNamed(s.mid(start, pos - start));
            if (!month || found.month)
                return std::nullopt;
            found.month = month;
        } else {
            return std::nullopt;
        }
        found.end = pos;
        if (pos < s.size() && s.at(pos) == QLatin1Char(','))
            ++pos;
        if (pos < s.size() && !isBlank(s.at(pos)) && pos == found.end)
            return std::nullopt;
        while (pos < s.size() && isBlank(s.at(pos)))
            ++pos;
    }
    if (!found.month || numbers.isEmpty())
        return std::nullopt;
    const auto year = [](const std::pair<int, int>& n) {
        return n.second == 4 ? n.first : n.second <= 2 ? n.first + (n.first < 50 ? 2000 : 1900) : -1;
    };
    if (numbers.size() == 1) {
        if (numbers[0].second != 4)
            return std::nullopt;
        found.year = numbers[0].first;
    } else {
        const bool yearFirst = numbers[0].second == 4;
        const std::pair<int, int> day = yearFirst ? numbers[1] : numbers[0];
        if (day.second > 2)
            return std::nullopt;
        found.day = day.first;
        found.year = year(yearFirst ? numbers[0] : numbers[1]);
    }
    if (found.year < 0)
        return std::nullopt;
    return found;
}

} // namespace

std::optional<DateParts> parseDateParts(QStringView text, bool dayFirst, bool* outOfRange)
{
    const QStringView s = trimmed(text);
    if (s.isEmpty())
        return std::nullopt;
    if (const std::optional<Alphabetic> named = alphabeticDate(s)) {
        const QDate date(named->year, named->month, named->day);
        QTime time;
        if (!date.isValid()) {
            if (outOfRange)
                *outOfRange = true;
            return std::nullopt;
        }
        if (!readTime(s, named->end, time))
            return std::nullopt;
        return DateParts{date, time};
    }
    if (!isAsciiDigit(s.at(0)))
        return std::nullopt;
    qsizetype pos = 0;
    int year = -1, month = -1, day = -1;
    int digits = 0;
    const int first = readNumber(s, pos, 8, &digits);
    if (digits == 4 && pos < s.size() && (s.at(pos) == QLatin1Char('-') || s.at(pos) == QLatin1Char('/')
                                          || s.at(pos) == QLatin1Char('.'))) {
        const QChar sep = s.at(pos);
        year = first;
        ++pos;
        month = readNumber(s, pos, 2);
        if (month < 0 || pos >= s.size() || s.at(pos) != sep)
            return std::nullopt;
        ++pos;
        day = readNumber(s, pos, 2);
        if (pos < s.size() && s.at(pos) == QLatin1Char('T'))
            ++pos;
    } else if (digits == 8) {
        year = first / 10000;
        month = first / 100 % 100;
        day = first % 100;
    } else if (digits <= 2 && pos < s.size()
               && (s.at(pos) == QLatin1Char('/') || s.at(pos) == QLatin1Char('-')
                   || s.at(pos) == QLatin1Char('.'))) {
        const QChar sep = s.at(pos);
        ++pos;
        const int second = readNumber(s, pos, 2);
        if (second < 0 || pos >= s.size() || s.at(pos) != sep)
            return std::nullopt;
        ++pos;
        int yearDigits = 0;
        year = readNumber(s, pos, 4, &yearDigits);
        if (yearDigits == 2)
            year += year < 50 ? 2000 : 1900;
        else if (yearDigits != 4)
            return std::nullopt;
        month = dayFirst ? second : first;
        day = dayFirst ? first : second;
    } else {
        return std::nullopt;
    }
    if (day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    QTime time;
    if (pos < s.size() && !isBlank(s.at(pos)) && s.at(pos - 1) != QLatin1Char('T'))
        return std::nullopt;
    if (!readTime(s, pos, time))
        return std::nullopt;
    return DateParts{date, time};
}

std::optional<QDateTime> parseDateTime(QStringView text, bool dayFirst, bool* outOfRange)
{
    const auto parts = parseDateParts(text, dayFirst, outOfRange);
    if (!parts)
        return std::nullopt;
    return QDateTime(parts->date, parts->time);
}

bool isNumeric(QStringView text)
{
    QStringView s = trimmed(text);
    if (s.isEmpty())
        return false;
    qsizetype i = 0;
    auto sign = [&] {
        if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            ++i;
    };
    auto currency = [&] {
        if (i < s.size()) {
            const QChar c = s.at(i);
            if (c == QLatin1Char('$') || c.category() == QChar::Symbol_Currency)
                ++i;
        }
    };
    sign();
    currency();
    sign();
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    int mantissaDigits = 0;
    bool point = false;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isAsciiDigit(c))
            ++mantissaDigits;
        else if (c == QLatin1Char(',') && !point)
            ;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
        ++i;
    }
    if (i < s.size() && mantissaDigits > 0
        && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('d')
            || s.at(i) == QLatin1Char('D'))) {
        ++i;
        sign();
        int expDigits = 0;
        while (i < s.size() && isAsciiDigit(s.at(i))) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

bool moneyDigitsInRange(QStringView text, bool small)
{
    static const QRegularExpression written(QStringLiteral("^\\s*([-+]?)0*(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = written.match(text.toString());
    if (!m.hasMatch())
        return true;
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.size() > 15)
        return false;
    // Ten-thousandths, rounded half away from zero: below 10^19, within 64 bits unsigned.
    quint64 units = whole.toULongLong() * 10000 + fraction.left(4).leftJustified(4, QLatin1Char('0')).toULongLong();
    if (fraction.size() > 4 && fraction.at(4) >= QLatin1Char('5'))
        ++units;
    const bool negative = m.captured(1) == QLatin1String("-");
    const quint64 limit = small ? 2147483647ULL : 9223372036854775807ULL;
    return units <= limit + (negative ? 1 : 0);
}

namespace {

// The digits of a number as the server reads a text it converts: an optional
// sign, digits with at most one point (at least one digit), and, where
// allowed, an exponent. No thousands separator, no currency sign.
bool isPlainNumber(QStringView s, bool exponent)
{
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isAsciiDigit(c))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    if (digits == 0)
        return false;
    if (exponent && i < s.size() && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            ++i;
        const qsizetype first = i;
        while (i < s.size() && isAsciiDigit(s.at(i)))
            ++i;
        if (i == first)
            return false;
    }
    return i == s.size();
}

} // namespace

std::optional<double> toNumber(QStringView text, bool exponent)
{
    const QStringView s = trimmed(text);
    if (s.isEmpty() || !isPlainNumber(s, exponent))
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> toInteger(QStringView text)
{
    const QStringView s = trimmed(text);
    // SQL Server converts '' to 0, and a sign alone too.
    if (s.isEmpty() || s == QLatin1String("-") || s == QLatin1String("+"))
        return qint64(0);
    qsizetype i = s.at(0) == QLatin1Char('+') || s.at(0) == QLatin1Char('-') ? 1 : 0;
    if (i == s.size())
        return std::nullopt;
    for (qsizetype k = i; k < s.size(); ++k)
        if (!isAsciiDigit(s.at(k)))
            return std::nullopt;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QString> formatDate(const QDateTime& value, int style)
{
    const QDate d = value.date();
    const QTime t = value.time();
    const QString yyyy = QString::number(d.year());
    const QString yy = two(d.year() % 100);
    const QString mm = two(d.month()), dd = two(d.day());
    const QString mon = QLatin1String(kMonths[d.month() - 1]);
    const QString hms = two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
    const QString ms = QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    auto ampm = [&](bool withSeconds) {
        int h = t.hour() % 12;
        if (h == 0)
            h = 12;
        QString s = QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char(' ')).arg(two(t.minute()));
        if (withSeconds)
            s += QLatin1Char(':') + two(t.second()) + QLatin1Char(':') + ms;
        return s + (t.hour() < 12 ? QLatin1String("AM") : QLatin1String("PM"));
    };
    const QString monDdYyyy = mon + QStringLiteral(" %1 ").arg(d.day(), 2, 10, QLatin1Char(' ')) + yyyy;
    switch (style) {
    case 0: case 100: return monDdYyyy + QLatin1Char(' ') + ampm(false);
    case 9: case 109: return monDdYyyy + QLatin1Char(' ') + ampm(true);
    case 1: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yy;
    case 101: return mm + QLatin1Char('/') + dd + QLatin1Char('/') + yyyy;
    case 2: return yy + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 102: return yyyy + QLatin1Char('.') + mm + QLatin1Char('.') + dd;
    case 3: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yy;
    case 103: return dd + QLatin1Char('/') + mm + QLatin1Char('/') + yyyy;
    case 4: return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yy;
    case 104: return dd + QLatin1Char('.') + mm + QLatin1Char('.') + yyyy;
    case 5: return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yy;
    case 105: return dd + QLatin1Char('-') + mm + QLatin1Char('-') + yyyy;
    case 6: return dd + QLatin1Char(' ') + mon + QLatin1Char(' ') + yy;
    case 106: return dd + QLatin1Char(' ') + mon + QLatin1Char(' ') + yyyy;
    case 7: return mon + QLatin1Char(' ') + dd + QStringLiteral(", ") + yy;
    case 107: return mon + QLatin1Char(' ') + dd + QStringLiteral(", ") + yyyy;
    case 8: case 24: case 108: return hms;
    case 10: return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yy;
    case 110: return mm + QLatin1Char('-') + dd + QLatin1Char('-') + yyyy;
    case 11: return yy + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 111: return yyyy + QLatin1Char('/') + mm + QLatin1Char('/') + dd;
    case 12: return yy + mm + dd;
    case 112: return yyyy + mm + dd;
    case 20: case 120: return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hms;
    case 21: case 25: case 121:
        return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char(' ') + hms + QLatin1Char('.') + ms;
    case 23: return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd;
    case 126: return yyyy + QLatin1Char('-') + mm + QLatin1Char('-') + dd + QLatin1Char('T') + hms + QLatin1Char('.') + ms;
    default: return std::nullopt;
    }
}

QString integerText(qint64 value) { return QString::number(value); }

QString floatText(double value)
{
    QString s = QString::number(value, 'g', 6);
    // SQL Server writes three exponent digits: 1.23457e+006.
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        QString exponent = s.mid(e + 2);
        while (exponent.size() < 3)
            exponent.prepend(QLatin1Char('0'));
        s = s.left(e + 2) + exponent;
    }
    return s;
}

QString decimalText(const QString& digits)
{
    static const QRegularExpression written(QStringLiteral("^\\s*([-+]?)0*(\\d*)(\\.\\d*)?\\s*$"));
    const QRegularExpressionMatch m = written.match(digits);
    if (!m.hasMatch())
        return digits;
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    const QString fraction = m.captured(3) == QLatin1String(".") ? QString() : m.captured(3);
    return (m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString fixedText(double value, int scale)
{
    const double factor = std::pow(10.0, scale);
    const double rounded = std::round(value * factor) / factor; // half away from zero
    return QString::number(rounded, 'f', scale);
}

} // namespace db::tsql
