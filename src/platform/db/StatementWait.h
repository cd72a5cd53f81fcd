#pragma once
// A statement that runs long (a report's query sorting the hospital's history
// before its first row) and the program's windows. While the hook set here is
// in place, the embedded database calls it every few thousand steps of a
// running statement, from inside that statement: the hook keeps the windows
// painted and shows the work's progress (ui::LongWork sets it). A hook that
// returns false stops the statement, which then raises vb::WorkCancelled.
// While the hook runs, the connection takes no other statement: one sent
// meanwhile (from a timer the hook let run) is refused with an error.
// A server's driver gives no such steps: there the hook is not called.
#include <functional>

namespace db {

using StatementWaitHook = std::function<bool()>; // false: stop the statement

// Sets the hook (an empty one removes it); returns the one it replaces.
StatementWaitHook setStatementWaitHook(StatementWaitHook hook);
// The hook in place, or nullptr.
const StatementWaitHook* statementWaitHook();

} // namespace db
