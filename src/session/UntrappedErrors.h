#pragma once
// Timer ticks and indicator clicks run straight from the event loop, which
// cannot carry an error on: an error they raise (a lost connection, say) is
// shown here instead of ending the program.
#include <functional>

namespace session {

// Runs the handler; an error it raises is shown in an untitled box. While one
// such box is open, errors of further ticks are not stacked on top of it.
void RunTrapped(const std::function<void()>& handler);

} // namespace session
