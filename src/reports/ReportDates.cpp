#include "reports/ReportDates.h"

#include "platform/db/TextValues.h"
#include "platform/vb/Dates.h"

namespace reports {

QString DayText(const QDateTime& date)
{
    return vb::formatDate(date.isValid() ? date : vb::zeroDate(), u"MM/dd/yyyy");
}

QString DayText(const QDate& day)
{
    return DayText(QDateTime(day, QTime(0, 0)));
}

QString RewrittenDay(const QString& text)
{
    if (const auto date = db::dateFromText(text))
        return DayText(*date);
    return text;
}

QString DayStart(const QDate& day)
{
    return DayText(day) + QStringLiteral(" 00:00:00");
}

QString DayEnd(const QDate& day)
{
    return DayText(day) + QStringLiteral(" 23:59:59");
}

} // namespace reports
