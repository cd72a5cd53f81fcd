#pragma once
// Values that arrive as text (a field the server sends as varchar, a date a
// caller wrote), read by the server's own rules, so that the system reads
// them exactly as a statement would.
#include <QDateTime>
#include <QStringView>
#include <optional>

namespace db {

// A date text as the server accepts it: ISO ("2024-07-03 10:15:00"), month
// first ("07/03/2024", "7/3/2024 10:15:00 AM") or "20240703"; nullopt when
// the text is no date. Blanks around are ignored.
std::optional<QDateTime> dateFromText(QStringView text);

// A text converted to a number as the server converts varchar to float
// (blanks around allowed); nullopt when it is no number.
std::optional<double> numberFromText(QStringView text);

} // namespace db
