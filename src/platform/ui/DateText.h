#pragma once
// A date as a date box shows it while it is typed: "MM/dd/yyyy", the month
// and the day of one or two digits, the year of four. What was typed is a
// date, that date, or it is not, and then says why in words; it is never
// made into another date (a day past the month's last is not moved into the
// next month, a two-digit year is not given a century).
#include <QDate>
#include <QString>

namespace ui {

// The date the text names, or an invalid date when it names none.
QDate dateOfText(const QString& text);

// The text of a date as the box shows it.
QString textOfDate(const QDate& day);

// Why the box refuses the text, in a sentence naming what was typed: not a
// whole date, a month past 12, a day the month has not, a year not of four
// digits, a date before `earliest` or past `latest`. Empty when the text is a
// date the box takes.
QString refusalOfText(const QString& text, const QDate& earliest, const QDate& latest);

// A pasted text read whole as one date: "MM/dd/yyyy" (a month or a day of one
// digit too) or "yyyy-MM-dd", spaces around it ignored. Either the date's
// text as the box shows it, or why it is refused, naming what was pasted
// (quoted: the paste as the refusal names it).
struct PastedDate {
    QString text;
    QString refusal;
    QString quoted;
};
PastedDate readPastedDate(const QString& pasted, const QDate& earliest, const QDate& latest);

} // namespace ui
