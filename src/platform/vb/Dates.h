#pragma once
// Dates as the runtime writes and reads them, always in the C locale so that
// a date written to the database or a file never depends on the
// workstation's regional settings.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vb {

// The runtime's date zero, 12/30/1899 00:00:00: what an unset date holds.
QDateTime zeroDate();

// Format with a date pattern. Letters are case-insensitive: "yyyy"/"yy"
// year, "mm"/"m" month (or minutes right after an hour or right before
// seconds), "mmm"/"mmmm" month name, "dd"/"d" day, "ddd"/"dddd" weekday name,
// "hh"/"h" hour, "nn"/"n" minutes, "ss"/"s" seconds; "AMPM" writes "AM" or
// "PM" and "AM/PM", "am/pm", "A/P", "a/p" the marker in their own case, and
// any of them puts the hours on the 12-hour clock (otherwise 00-23). "\x"
// and "quoted" text are copied as they are, as is every other character.
// "mm/dd/yyyy hh:mm:ss" of 3 July 2024 14:05:09 -> "07/03/2024 14:05:09".
// A null value formats as the date zero.
QString formatDate(const QDateTime& value, QStringView pattern);

// The fixed text form a date takes where the runtime would use the
// workstation's short date and long time: "MM/dd/yyyy HH:mm:ss", the date
// alone at midnight and the time alone on the date zero.
QString dateText(const QDateTime& value);

// CDate on text: reads "M/d/yyyy" (two-digit years 30-99 are 1900s, 00-29
// 2000s) and ISO "yyyy-MM-dd", each with an optional time "H:mm[:ss[.fff]]"
// and "AM"/"PM"; or a time alone (on the date zero). Blanks around are
// ignored. Anything else raises 13 (Type mismatch); a Null value 94.
QDateTime cdate(QStringView text);
QDateTime cdate(const QVariant& value);
inline QDateTime cdate(const QString& text) { return cdate(QStringView(text)); }

// IsDate: cdate would succeed.
bool isDate(QStringView text);

// Call once at start, before any thread starts: names the system's time zone
// file in TZ when TZ is unset, so that the C library reads the zone once
// instead of at every local-time conversion (every date read from the
// database is one).
void settleLocalTimeZone();

} // namespace vb
