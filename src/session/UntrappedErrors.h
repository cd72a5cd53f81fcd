#pragma once
// Timer ticks and indicator clicks run straight from the event loop, which
// cannot carry an error on: an error they raise (a lost connection, say) is
// shown here, where the handler ends, instead of unwinding through Qt.
#include <functional>

namespace session {

// Runs the handler; an error it raises is shown as the event boundary shows
// one (ui::showUncaughtError).
void RunTrapped(const std::function<void()>& handler);

} // namespace session
