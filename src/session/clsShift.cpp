/*
 * Holds one lazily created clsShift and fills it from the shift procedure. gShift creates the
 * instance on its first call, and releaseShift destroys it, so a later gShift starts again with
 * every member zero. GetShiftTime converts the stored hours and minutes to ints, raising error 94
 * for a NULL, and splits the server time into hour and minute. Any AppError is raised again with
 * this method as its source.
 */
#include "session/clsShift.h"

#include "core/ServerDate.h"
#include "session/SessionQueries.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QLocale>

namespace session {

namespace {
std::unique_ptr<clsShift> shared;

// A stored hour or minute: NULL is an error, as the old conversion raised one.
int whole(const QVariant& v)
{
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
        const std::optional<queries::ShiftTimes> times = queries::shiftTimes();
        if (!times) {
            FirstHour = 7, FirstMin = 0, SecondHour = 15, SecondMin = 0, ThirdHour = 23, ThirdMin = 0;
            // The clock seam: the connection's clock (fixed in tests).
            const QTime now = core::ServerNow().time();
            ServerHour = now.hour();
            ServerMin = now.minute();
            return false;
        }
        FirstHour = whole(times->firstHour);
        FirstMin = whole(times->firstMin);
        SecondHour = whole(times->secondHour);
        SecondMin = whole(times->secondMin);
        ThirdHour = whole(times->thirdHour);
        ThirdMin = whole(times->thirdMin);
        // Hour and minute from the time's "hh:mm" text.
        const QVariant& server = times->serverDate;
        // A server time of 14:05:30 gives "14:05", so ServerHour is 14 and ServerMin is 5.
        const QString hhmm = QLocale::c().toString(server.toDateTime(), QStringLiteral("HH:mm"));
        // A NULL time, or one whose text is shorter than hh:mm, raises the same error 94 as a NULL
        // hour.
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
