#pragma once
// The dates of the report dialogs: the day they start with and the text
// forms they hand the viewer, always month first and in the C locale.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace reports {

// Today by the server's clock, as every posting dates its lines; the
// workstation's day when the server cannot be read, so a dialog still opens.
QDateTime DialogNow();

// "07/03/2024".
QString MonthDayYear(const QDate& day);
// "07/03/2024 00:00:00" and "07/03/2024 23:59:59": the first and the last
// moment of a day.
QString DayStart(const QDate& day);
QString DayEnd(const QDate& day);

} // namespace reports
