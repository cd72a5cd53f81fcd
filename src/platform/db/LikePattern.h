#pragma once
// User text placed inside a LIKE pattern: its own '%', '_' and '[' must match
// themselves, not act as wildcards. The form ("[%]") is the one both SQL
// Server and the embedded database read.
#include <QString>

namespace db {

// "50%_off" -> "50[%][_]off"
QString likeLiteral(const QString& text);

// The patterns the system builds: "begins with" and "contains".
inline QString likeBeginsWith(const QString& text) { return likeLiteral(text) + QLatin1Char('%'); }
inline QString likeContains(const QString& text)
{
    return QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%');
}

} // namespace db
