#pragma once
// The idle lock of the main window and the Log-Off command: after
// PHCSRIdleTime seconds without keyboard or mouse input (59 when unset) the
// lock screen frmLogOff opens; whoever signs in there becomes the acting user
// of the whole program.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QTimer;
class QWidget;

namespace session {

class frmLogOff;

class IdleLock : public QObject {
    Q_OBJECT
public:
    // Milliseconds since the last input on the desktop.
    using IdleSource = std::function<qint64()>;

    // owner: the main window (its menus and toolbar follow the user's
    // rights). Without an idle source the platform's desktop idle time is used.
    explicit IdleLock(QWidget* owner = nullptr, IdleSource idle = {});

    // Read once when the main window loads.
    static long GetIdleTimeLimit();
    long IdleTimeLimit = 59;

    // The main window's load: reads the limit and starts TimerAutoLock,
    // except at site SIVKA.
    void startAtLoad();

    // Whole idle seconds (halves away from zero) of an idle time in ms.
    static qint64 idleSeconds(qint64 milliseconds);

    // Each TimerAutoLock tick: opens the lock screen once the idle time is
    // over the limit, and waits until it closes.
    void TimerAutoLock_Timer();
    // The time to the next TimerAutoLock tick after one that found `idleMs`:
    // whole seconds on the tick's one-second beat, none of them a tick at
    // which the idle time could yet be over the limit, so that the lock comes
    // at the tick it would come at were the timer ticking every second.
    qint64 nextTickMs(qint64 idleMs) const;
    // The menu command "&Log-Off".
    void mnuLogOff_Click();

    QTimer* TimerAutoLock() const { return timer_; }

    // Runs after a sign-in made another employee the acting user, once the
    // rights and menus follow them (the main window shows the new name).
    std::function<void()> userChanged;
    // Runs each time the lock screen has closed, after a sign-in or Exit
    // (the main window activates again).
    std::function<void()> screenClosed;

private:
    // Shows the lock screen; after a sign-in makes the signed-in user the
    // user everywhere.
    void lock();
    // After a sign-in: the rights and menus follow the user.
    void takeOver(frmLogOff& screen, const QString& before);
    static frmLogOff& defaultForm();
    // After a tick: the timer set for the next tick, unless it was stopped.
    void sleepUntilNextTick();

    QPointer<QWidget> owner_;
    IdleSource idle_;
    QTimer* timer_ = nullptr;
    bool locked_ = false;
    // The idle time the last tick read, when it locked nothing.
    std::optional<qint64> idleAtTick_;
};

} // namespace session
