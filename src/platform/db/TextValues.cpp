/*
 * Dates are trimmed here before tsql parses them; numbers are passed to tsql::toNumber untrimmed.
 */
#include "platform/db/TextValues.h"

#include "platform/db/TsqlValues.h"

namespace db {

std::optional<QDateTime> dateFromText(QStringView text)
{
    return tsql::parseDateTime(text.trimmed());
}

std::optional<double> numberFromText(QStringView text)
{
    return tsql::toNumber(text);
}

} // namespace db
