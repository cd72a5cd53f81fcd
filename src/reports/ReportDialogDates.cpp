#include "reports/ReportDialogDates.h"

#include "core/ServerDate.h"
#include "platform/vb/AppError.h"

#include <QLocale>

namespace reports {

QDateTime DialogNow()
{
    try {
        return core::ServerNow();
    } catch (const vb::AppError&) {
        return QDateTime::currentDateTime();
    }
}

QString MonthDayYear(const QDate& day)
{
    return QLocale::c().toString(day, QStringLiteral("MM/dd/yyyy"));
}

QString DayStart(const QDate& day)
{
    return MonthDayYear(day) + QStringLiteral(" 00:00:00");
}

QString DayEnd(const QDate& day)
{
    return MonthDayYear(day) + QStringLiteral(" 23:59:59");
}

} // namespace reports
