#pragma once
// A statement that waits and the program's windows. A statement waits for
// another workstation (the embedded database's one writer, held by a save
// there; other workstations' reads holding up this save's commit) or on its
// own work (a sort before its first row, 200,000 rows read). While the hook
// set here is in place, such a statement calls it every few hundredths of a
// second, from inside the statement: the hook keeps the windows painted and
// says what the statement waits for (statementWait()) with Cancel (the
// program's hook: ui/DatabaseWaits.h, and long work's, ui/LongWork.h). A
// hook that returns false stops the statement, which then raises
// vb::WorkCancelled with nothing of it kept. While the hook runs, the
// connection takes no other statement: a handler the hook let run (a timer's
// tick, a queued call) that sends one meanwhile ends there without a word
// (vb::HandlerStopped), to come again later. Once the outermost call of a
// connection during which the hook was called ends, the end hook is told.
// A server's driver gives no such steps: there the hook is called before each
// statement goes out instead, as each is a round trip over the network, so
// that a handler sending many (a save of thirty lines over a slow link) says
// so once it has waited half a second, with Cancel, and the windows paint
// between its statements (a save's statements there wait no longer than its
// lock's wait, db/SaveTransaction.h).
#include <QtGlobal>
#include <functional>

namespace db {

using StatementWaitHook = std::function<bool()>; // false: stop the statement
using StatementEndHook = std::function<void()>;

// Sets the hook (an empty one removes it); returns the one it replaces.
StatementWaitHook setStatementWaitHook(StatementWaitHook hook);
// The hook in place, or nullptr.
const StatementWaitHook* statementWaitHook();
// Sets the end hook; returns the one it replaces.
StatementEndHook setStatementEndHook(StatementEndHook hook);

// What a statement waits for.
enum class WaitingFor {
    Work,    // its own work: reading, sorting, writing
    Writer,  // another workstation's save (the embedded database's one writer)
    Readers, // other workstations' reads, before this save's commit
};

struct StatementWait {
    WaitingFor waitingFor = WaitingFor::Work;
    qint64 rows = 0;     // rows read so far
    bool writes = false; // the statement changes rows
    // Called before the statement went out, between the round trips of a
    // handler's statements to a server: the handler's statements wait as one.
    bool betweenRoundTrips = false;
};

// What the statement calling the hook waits for (read by the hook).
const StatementWait& statementWait();

// For the backends: the statement waits as `wait` says; false once the hook
// said stop. Calls no hook from inside a hook.
bool statementWaits(const StatementWait& wait);

// True while a call that sends statements runs (a StatementScope is held).
bool statementRunning();

// Held by every call that sends statements (each public call of a
// connection): nested calls are one statement to the end hook.
class StatementScope {
public:
    StatementScope();
    ~StatementScope();
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;
};

} // namespace db
