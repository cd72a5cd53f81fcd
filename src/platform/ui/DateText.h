#pragma once
// A date as a date box shows it while it is typed: "MM/dd/yyyy", the month
// and the day of one or two digits, the year of four. What was typed is a
// date, that date, or it is not, and then says why in words; it is never
// made into another date (a day past the month's last is not moved into the
// next month, a two-digit year is not given a century).
#include <QDate>
#include <QString>
#include <QStringList>

namespace ui {

// The date the text names, or an invalid date when it names none.
QDate dateOfText(const QString& text);

// The text of a date as the box shows it.
QString textOfDate(const QDate& day);

// Why the box refuses the text, in a sentence naming what was typed: not a
// whole date, a month past 12, a day the month has not, a year not of four
// digits, a date before `earliest` or past `latest`. The sentence is empty
// when the text is a date the box takes. quoted: what of the sentence came
// from the typing, the text itself and the words made of it ("December
// 5678" of 12/34/5678), which the support log keeps out as the text.
struct DateRefusal {
    QString sentence;
    QStringList quoted;
};
DateRefusal refusalOfText(const QString& text, const QDate& earliest, const QDate& latest);

// A pasted text read whole as one date: "MM/dd/yyyy" (a month or a day of one
// digit too) or "yyyy-MM-dd", spaces around it ignored. Either the date's
// text as the box shows it, or why it is refused, naming what was pasted
// (quoted: the paste as the refusal names it, and the words made of it).
struct PastedDate {
    QString text;
    QString refusal;
    QStringList quoted;
};
PastedDate readPastedDate(const QString& pasted, const QDate& earliest, const QDate& latest);

} // namespace ui
