/*
 * Runs a handler and passes any exception it throws to ui::showUncaughtError.
 */
#include "session/UntrappedErrors.h"

#include "platform/ui/EventGuard.h"

namespace session {

void RunTrapped(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        ui::showUncaughtError(std::current_exception());
    }
}

} // namespace session
