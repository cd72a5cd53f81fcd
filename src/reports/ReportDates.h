#pragma once
// The date texts of report requests: month first ("07/03/2024"), whatever
// the desktop's regional settings, as the dialogs write them into the viewer
// and the catalogue hands them to the templates.
#include <QDate>
#include <QDateTime>
#include <QString>

namespace reports {

// "07/03/2024"; a date never set writes as the date zero, 12/30/1899.
QString DayText(const QDateTime& date);
QString DayText(const QDate& day);

// A text read as a date and written again as DayText writes it; a text that
// is no date passes as it is, and the report's query refuses it.
QString RewrittenDay(const QString& text);

// "07/03/2024 00:00:00" and "07/03/2024 23:59:59": the first and the last
// moment of a day.
QString DayStart(const QDate& day);
QString DayEnd(const QDate& day);

} // namespace reports
