#include "platform/ui/BackgroundChecks.h"

#include "platform/db/DocumentBusy.h"
#include "platform/db/StatementWait.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/WorkCancelled.h"

#include <QScopedValueRollback>

namespace ui {

namespace {

bool checking = false;

// A check's statement goes on with its own work and stops at once on a wait
// for another workstation: the windows take no events meanwhile.
bool checkStatementWaits()
{
    return db::statementWait().waitingFor == db::WaitingFor::Work;
}

// The check's hooks, in place of the program's for as long as it runs: its
// statements neither show nor end a window.
class CheckHooks {
public:
    CheckHooks()
        : wait_(db::setStatementWaitHook(&checkStatementWaits))
        , end_(db::setStatementEndHook({}))
    {
    }
    ~CheckHooks()
    {
        db::setStatementWaitHook(std::move(wait_));
        db::setStatementEndHook(std::move(end_));
    }
    CheckHooks(const CheckHooks&) = delete;
    CheckHooks& operator=(const CheckHooks&) = delete;

private:
    db::StatementWaitHook wait_;
    db::StatementEndHook end_;
};

} // namespace

bool runBackgroundCheck(const std::function<void()>& check)
{
    // The connection is another's meanwhile: a pharmacist's long work, or a
    // statement whose wait lets the windows take their events.
    if (checking || longWorkRunning() || db::statementRunning())
        return false;
    const QScopedValueRollback<bool> running(checking, true);
    const CheckHooks hooks;
    try {
        check();
        return true;
    } catch (const vb::WorkCancelled&) {
        // The database was busy: the next tick tries again.
    } catch (const db::DocumentBusy&) {
    } catch (const db::WaitRanOut&) {
    } catch (...) {
        showUncaughtError(std::current_exception());
    }
    return false;
}

bool backgroundCheckRunning()
{
    return checking;
}

} // namespace ui
