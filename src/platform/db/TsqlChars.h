#pragma once
// The characters T-SQL text is read by.
#include <QChar>

namespace db {

// An ASCII digit, 0 to 9: the digits of T-SQL numbers and date texts.
inline bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace db
