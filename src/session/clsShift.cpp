#include "session/clsShift.h"

#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QLocale>

namespace session {

namespace {
std::unique_ptr<clsShift> shared;

// A stored hour or minute: NULL is an error, as the old conversion raised one.
int whole(const db::Recordset& rs, const char* column)
{
    const QVariant v = rs.field(QString::fromLatin1(column));
    if (v.isNull())
        throw vb::AppError(94, QStringLiteral("Invalid use of Null"));
    return v.toInt();
}
} // namespace

clsShift& gShift()
{
    if (!shared)
        shared = std::make_unique<clsShift>();
    return *shared;
}

void releaseShift()
{
    shared.reset();
}

bool clsShift::GetShiftTime()
{
    try {
        const db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetShift"));
        if (rs.recordCount() == 0) {
            FirstHour = 7, FirstMin = 0, SecondHour = 15, SecondMin = 0, ThirdHour = 23, ThirdMin = 0;
            // The clock seam: the connection's clock (fixed in tests).
            const QTime now = core::ServerNow().time();
            ServerHour = now.hour();
            ServerMin = now.minute();
            return false;
        }
        FirstHour = whole(rs, "FirstHr");
        FirstMin = whole(rs, "FirstMin");
        SecondHour = whole(rs, "SecondHr");
        SecondMin = whole(rs, "SecondMin");
        ThirdHour = whole(rs, "ThirdHr");
        ThirdMin = whole(rs, "ThirdMin");
        // Hour and minute from the time's "hh:mm" text.
        const QVariant server = rs.field(QStringLiteral("ServerDate"));
        const QString hhmm = QLocale::c().toString(server.toDateTime(), QStringLiteral("HH:mm"));
        if (server.isNull() || hhmm.size() < 5)
            throw vb::AppError(94, QStringLiteral("Invalid use of Null"));
        ServerHour = hhmm.mid(0, 2).toInt();
        ServerMin = hhmm.mid(3, 2).toInt();
        return true;
    } catch (const vb::AppError& error) {
        throw vb::AppError(error.number(), error.description(), QStringLiteral("clsShift.GetShiftTime"));
    }
}

} // namespace session
