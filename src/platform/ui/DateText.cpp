#include "platform/ui/DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace ui {

namespace {

const QString kFormat = QStringLiteral("MM/dd/yyyy");

bool allDigits(const QString& part)
{
    for (const QChar c : part)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The three parts, each of digits only and not too long; empty when the
// text is not of that shape.
QStringList partsOf(const QString& text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    const int widest[] = {2, 2, 4};
    for (int i = 0; i < 3; ++i)
        if (parts[i].isEmpty() || parts[i].size() > widest[i] || !allDigits(parts[i]))
            return {};
    return parts;
}

} // namespace

QDate dateOfText(const QString& text)
{
    const QStringList parts = partsOf(text);
    if (parts.isEmpty() || parts[2].size() != 4)
        return {};
    // QDate has no year 0: "0000" names no date.
    return QDate(parts[2].toInt(), parts[0].toInt(), parts[1].toInt());
}

QString textOfDate(const QDate& day)
{
    return day.toString(kFormat);
}

DateRefusal refusalOfText(const QString& text, const QDate& earliest, const QDate& latest)
{
    const QStringList parts = partsOf(text);
    if (parts.isEmpty())
        return {QStringLiteral("%1 is not a whole date: type the month, the day and the year (MM/DD/YYYY).").arg(text),
                {text}};
    if (parts[2].size() != 4)
        return {QStringLiteral("%1 is not a date this box takes: type the year in four digits.").arg(text), {text}};
    const int month = parts[0].toInt();
    const int year = parts[2].toInt();
    if (month < 1 || month > 12)
        return {QStringLiteral("%1 is not a date: a month is 01 to 12.").arg(text), {text}};
    const QDate day = dateOfText(text);
    if (!day.isValid() && year > 0) {
        const QDate first(year, month, 1);
        const QString monthOfYear = QLocale::c().monthName(month) + u' ' + parts[2];
        return {QStringLiteral("%1 is not a date: %2 has %3 days.").arg(text, monthOfYear).arg(first.daysInMonth()),
                {text, monthOfYear}};
    }
    if (!day.isValid() || day < earliest)
        return {QStringLiteral("%1 is before the earliest date this box takes (%2).").arg(text, textOfDate(earliest)),
                {text}};
    if (day > latest)
        return {QStringLiteral("%1 is past the latest date this box takes (%2).").arg(text, textOfDate(latest)),
                {text}};
    return {};
}

PastedDate readPastedDate(const QString& pasted, const QDate& earliest, const QDate& latest)
{
    const QString text = pasted.trimmed();
    static const QRegularExpression monthFirst(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    const auto twoDigits = [](const QString& part) { return part.rightJustified(2, u'0'); };
    QString shown;
    if (const QRegularExpressionMatch m = monthFirst.match(text); m.hasMatch())
        shown = twoDigits(m.captured(1)) + u'/' + twoDigits(m.captured(2)) + u'/' + m.captured(3);
    else if (const QRegularExpressionMatch m = yearFirst.match(text); m.hasMatch())
        shown = twoDigits(m.captured(2)) + u'/' + twoDigits(m.captured(3)) + u'/' + m.captured(1);
    if (shown.isEmpty()) {
        constexpr int kNamed = 40; // of a long paste, its beginning names it
        const QString named = text.size() > kNamed ? text.left(kNamed) + QStringLiteral("...") : text;
        return {{}, QStringLiteral("\"%1\" is not a date this box takes: paste a date as MM/DD/YYYY or YYYY-MM-DD.")
                        .arg(named.simplified()),
                {named.simplified()}};
    }
    DateRefusal refusal = refusalOfText(shown, earliest, latest);
    if (refusal.sentence.isEmpty())
        return {shown, {}, {}};
    // Each refusal begins with the date it refuses: the one pasted.
    refusal.sentence.replace(0, shown.size(), text);
    refusal.quoted.replace(0, text);
    return {{}, refusal.sentence, refusal.quoted};
}

} // namespace ui
