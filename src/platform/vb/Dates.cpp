#include "platform/vb/Dates.h"

#include "platform/vb/AppError.h"

#include <QFile>
#include <QRegularExpression>
#include <ctime>
#include <optional>
#include <vector>

namespace vb {

namespace {

// Names in the C locale, never the workstation's language.
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

enum class Part { Literal, Year, Month, Day, Hour, Minute, Second, Marker };

struct Token {
    Part part = Part::Literal;
    int width = 0;  // letters in the run ("mm" = 2)
    QString text;   // literal text, or the marker pattern ("AM/PM", "AMPM")
};

bool startsWithCi(QStringView s, qsizetype i, QLatin1StringView word)
{
    return s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

std::vector<Token> tokenize(QStringView pattern)
{
    std::vector<Token> tokens;
    auto literal = [&tokens](QStringView text) {
        if (!tokens.empty() && tokens.back().part == Part::Literal)
            tokens.back().text += text;
        else
            tokens.push_back({Part::Literal, 0, text.toString()});
    };
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            if (i + 1 < n)
                literal(pattern.mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (c == u'"') {
            const qsizetype close = pattern.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            literal(pattern.mid(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        bool marker = false;
        for (QLatin1StringView word : {QLatin1StringView("am/pm"), QLatin1StringView("ampm"), QLatin1StringView("a/p")}) {
            if (startsWithCi(pattern, i, word)) {
                tokens.push_back({Part::Marker, 0, pattern.mid(i, word.size()).toString()});
                i += word.size();
                marker = true;
                break;
            }
        }
        if (marker)
            continue;
        Part part = Part::Literal;
        switch (c.toLower().unicode()) {
        case u'y': part = Part::Year; break;
        case u'm': part = Part::Month; break;
        case u'd': part = Part::Day; break;
        case u'h': part = Part::Hour; break;
        case u'n': part = Part::Minute; break;
        case u's': part = Part::Second; break;
        default: break;
        }
        if (part == Part::Literal) {
            literal(pattern.mid(i, 1));
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && pattern[j].toLower() == c.toLower())
            ++j;
        tokens.push_back({part, int(j - i), {}});
        i = j;
    }
    // "m" or "mm" right after an hour or right before seconds is minutes.
    const auto neighbour = [&tokens](std::size_t from, int step) -> const Token* {
        for (long k = long(from) + step; k >= 0 && k < long(tokens.size()); k += step)
            if (tokens[std::size_t(k)].part != Part::Literal)
                return &tokens[std::size_t(k)];
        return nullptr;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.part != Part::Month || t.width > 2)
            continue;
        const Token* before = neighbour(k, -1);
        const Token* after = neighbour(k, +1);
        if ((before && before->part == Part::Hour) || (after && after->part == Part::Second))
            t.part = Part::Minute;
    }
    return tokens;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }
QString number(int v, int width) { return width >= 2 ? twoDigits(v) : QString::number(v); }

QString markerText(const QString& pattern, bool pm)
{
    if (pattern.compare(QLatin1StringView("ampm"), Qt::CaseInsensitive) == 0)
        return pm ? QStringLiteral("PM") : QStringLiteral("AM");
    const qsizetype slash = pattern.indexOf(u'/');
    return pm ? pattern.mid(slash + 1) : pattern.left(slash);
}

} // namespace

QDateTime zeroDate()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString formatDate(const QDateTime& value, QStringView pattern)
{
    const QDateTime v = value.isValid() ? value : zeroDate();
    const QDate date = v.date();
    const QTime time = v.time();
    const auto tokens = tokenize(pattern);
    bool twelveHour = false;
    for (const Token& t : tokens)
        twelveHour = twelveHour || t.part == Part::Marker;

    QString out;
    for (const Token& t : tokens) {
        switch (t.part) {
        case Part::Literal: out += t.text; break;
        case Part::Year:
            if (t.width >= 3)
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            else if (t.width == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.dayOfYear());
            break;
        case Part::Month:
            if (t.width >= 4)
                out += QLatin1StringView(kMonthNames[date.month() - 1]);
            else if (t.width == 3)
                out += QLatin1StringView(kMonthNames[date.month() - 1]).left(3);
            else
                out += number(date.month(), t.width);
            break;
        case Part::Day:
            if (t.width >= 4)
                out += QLatin1StringView(kDayNames[date.dayOfWeek() - 1]);
            else if (t.width == 3)
                out += QLatin1StringView(kDayNames[date.dayOfWeek() - 1]).left(3);
            else
                out += number(date.day(), t.width);
            break;
        case Part::Hour: {
            int h = time.hour();
            if (twelveHour)
                h = h % 12 == 0 ? 12 : h % 12;
            out += number(h, t.width);
            break;
        }
        case Part::Minute: out += number(time.minute(), t.width); break;
        case Part::Second: out += number(time.second(), t.width); break;
        case Part::Marker: out += markerText(t.text, time.hour() >= 12); break;
        }
    }
    return out;
}

QString dateText(const QDateTime& value)
{
    const QDateTime v = value.isValid() ? value : zeroDate();
    const bool noTime = v.time() == QTime(0, 0);
    if (v.date() == zeroDate().date() && !noTime)
        return formatDate(v, u"hh:nn:ss");
    return noTime ? formatDate(v, u"mm/dd/yyyy") : formatDate(v, u"mm/dd/yyyy hh:nn:ss");
}

namespace {

std::optional<QDateTime> parseDate(QStringView text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(?:(?:(\d{1,2})/(\d{1,2})/(\d{4}|\d{2})|(\d{4})-(\d{1,2})-(\d{1,2}))(?:(?:\s+|T)(?=\d))?)?)"
        R"((?:(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?(?:\s*([AaPp][Mm]))?)?\s*$)"));
    const QString subject = text.toString();
    const auto m = re.match(subject);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hasDate = m.hasCaptured(3) || m.hasCaptured(4);
    const bool hasTime = m.hasCaptured(7);
    if (!hasDate && !hasTime)
        return std::nullopt;

    QDate date = zeroDate().date();
    if (m.hasCaptured(3)) {
        int year = m.capturedView(3).toInt();
        if (m.capturedView(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        date = QDate(year, m.capturedView(1).toInt(), m.capturedView(2).toInt());
    } else if (m.hasCaptured(4)) {
        date = QDate(m.capturedView(4).toInt(), m.capturedView(5).toInt(), m.capturedView(6).toInt());
    }
    if (!date.isValid())
        return std::nullopt;

    QTime time(0, 0);
    if (hasTime) {
        int hour = m.capturedView(7).toInt();
        if (m.hasCaptured(11)) {
            if (hour < 1 || hour > 12)
                return std::nullopt;
            const bool pm = m.capturedView(11).front().toUpper() == u'P';
            hour = hour % 12 + (pm ? 12 : 0);
        }
        QString fraction = m.captured(10);
        fraction = fraction.leftJustified(3, u'0');
        time = QTime(hour, m.capturedView(8).toInt(), m.capturedView(9).toInt(), fraction.toInt());
        if (!time.isValid())
            return std::nullopt;
    }
    return QDateTime(date, time);
}

} // namespace

QDateTime cdate(QStringView text)
{
    const auto parsed = parseDate(text);
    if (!parsed)
        throw runtimeError(err::TypeMismatch);
    return *parsed;
}

QDateTime cdate(const QVariant& value)
{
    if (value.isNull())
        throw runtimeError(err::InvalidUseOfNull);
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime();
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: return cdate(QStringView(value.toString()));
    default: throw runtimeError(err::TypeMismatch);
    }
}

bool isDate(QStringView text)
{
    return parseDate(text).has_value();
}

void settleLocalTimeZone()
{
    if (qEnvironmentVariableIsEmpty("TZ") && QFile::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
}

} // namespace vb
