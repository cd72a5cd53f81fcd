#include "session/IdleLock.h"

#include "core/Globals.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/ui/IdleTime.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Rounding.h"
#include "session/frmLogOff.h"
#include "session/SessionQueries.h"
#include "session/UntrappedErrors.h"
#include "session/UserRights.h"

#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace session {

namespace {

// The beat the lock is checked on, and the longest the check sleeps.
constexpr qint64 kTickMs = 1000;
constexpr qint64 kLongestSleepMs = 60 * kTickMs;

} // namespace

IdleLock::IdleLock(QWidget* owner, IdleSource idle)
    : QObject(owner)
    , owner_(owner)
    , idle_(std::move(idle))
{
    if (!idle_) {
        auto* source = new ui::IdleTime(this);
        idle_ = [source] { return source->idleMilliseconds(); };
    }
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("TimerAutoLock"));
    timer_->setInterval(kTickMs);
    // A wait of a minute is due to the millisecond, as the lock would be.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Nobody is idle while the progress of long work is shown.
        if (!ui::longWorkRunning())
            RunTrapped([this] { TimerAutoLock_Timer(); });
        sleepUntilNextTick();
    });
}

long IdleLock::GetIdleTimeLimit()
{
    return queries::idleTimeLimit();
}

void IdleLock::startAtLoad()
{
    IdleTimeLimit = GetIdleTimeLimit();
    if (gClientName != QLatin1String("SIVKA"))
        timer_->start();
}

qint64 IdleLock::idleSeconds(qint64 milliseconds)
{
    return qint64(vb::roundHalfAway(double(milliseconds) / 1000.0));
}

void IdleLock::TimerAutoLock_Timer()
{
    // One lock screen at a time, whichever way it was opened.
    if (locked_)
        return;
    const qint64 idle = idle_();
    if (idleSeconds(idle) > IdleTimeLimit) {
        lock();
        return;
    }
    idleAtTick_ = idle;
}

qint64 IdleLock::nextTickMs(qint64 idleMs) const
{
    // The idle time at which idleSeconds() first passes the limit (held
    // within a century, where milliseconds cannot overflow).
    const qint64 limit = std::clamp<qint64>(IdleTimeLimit, -1, qint64(100) * 366 * 24 * 3600);
    const qint64 locksAt = std::max<qint64>(0, limit * 1000 + 500);
    // Idle time grows no faster than the clock: until it can reach that,
    // every tick would find it under the limit.
    const qint64 left = locksAt - idleMs;
    const qint64 ticks = left <= 0 ? 1 : (left + kTickMs - 1) / kTickMs;
    return std::min(ticks * kTickMs, kLongestSleepMs);
}

void IdleLock::sleepUntilNextTick()
{
    if (!timer_->isActive())
        return; // stopped meanwhile (the main window closing)
    // While a lock screen is up, or long work shows its progress, the next
    // tick is a second away, as before.
    const std::optional<qint64> idle = std::exchange(idleAtTick_, std::nullopt);
    const bool waiting = locked_ || ui::longWorkRunning();
    timer_->setInterval(int(waiting ? kTickMs : nextTickMs(idle ? *idle : idle_())));
}

void IdleLock::mnuLogOff_Click()
{
    if (locked_)
        return;
    defaultForm().Entered = false;
    lock();
}

frmLogOff& IdleLock::defaultForm()
{
    return ui::defaultForm<frmLogOff>();
}

void IdleLock::lock()
{
    QScopedValueRollback<bool> guard(locked_, true);
    frmLogOff& screen = ui::defaultForm<frmLogOff>();
    const QString before = gEmployeeCode;
    screen.showModal(nullptr);
    // Another user signed in and the windows of the one before closed: what
    // that user left waiting on a box or a window ends there, rather than go
    // on under the new user's name.
    if (screen.Entered && gEmployeeCode != before)
        ui::stopWaitingHandlers();
    if (screen.Entered) {
        takeOver(screen, before);
        // Whoever signed in hears what another's sign-in closed of theirs
        // meanwhile, and what they had typed there.
        if (const QString closed = screen.closedWindows().take(gEmployeeCode); !closed.isEmpty())
            vb::MsgBox(closed, vb::vbInformation, QStringLiteral("MESSAGE"));
    }
    // Exit included: the main window closes itself when it activates.
    if (screenClosed)
        screenClosed();
}

void IdleLock::takeOver(frmLogOff& screen, const QString& before)
{
    // The signed-in user is the user everywhere: their rights and menus.
    LoadUserSettings(owner_, gEmployeeCode);
    if (owner_) {
        QAction* income = nullptr;
        if (auto* menu = owner_->findChild<QMenu*>(QStringLiteral("mnuIncomeSummary")))
            income = menu->menuAction();
        else
            income = owner_->findChild<QAction*>(QStringLiteral("mnuIncomeSummary"));
        if (income)
            income->setVisible(screen.Rights.contains(QLatin1Char('S')));
    }
    // The shift and the checker chosen at the start stay.
    if (gEmployeeCode != before && userChanged)
        userChanged();
}

} // namespace session
