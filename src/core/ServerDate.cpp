#include "core/ServerDate.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"

#include <QLocale>

namespace core {

QDateTime ServerNow()
{
    try {
        const db::Recordset rs = SQLConnection().execute(QStringLiteral("Select GetDate() As CurDate"));
        if (!field::hasRow(rs))
            throw vb::AppError(3021, QStringLiteral("The server did not return its date."));
        return field::toDateTime(rs.field(QStringLiteral("CurDate")));
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("mdlMain.GetServerDate"));
    }
}

QDateTime ServerNowElseWorkstation()
{
    try {
        return ServerNow();
    } catch (const vb::AppError&) {
        return vb::Now();
    }
}

QString serverDateText(const QDateTime& value)
{
    return QLocale::c().toString(value, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
}

} // namespace core

QString GetServerDate()
{
    return core::serverDateText(core::ServerNow());
}

QVariant NullToDefault(const QVariant& value, const QVariant& defaultValue)
{
    return value.isNull() ? defaultValue : value;
}
