#include "platform/db/StatementWait.h"

namespace db {

namespace {

// The program uses its connections from one thread only.
StatementWaitHook current;
StatementEndHook ending;
StatementWait waitNow;
int scopes = 0;        // StatementScopes open
bool called = false;   // the hook was called in the outermost scope
bool inHook = false;

} // namespace

StatementWaitHook setStatementWaitHook(StatementWaitHook hook)
{
    StatementWaitHook previous = std::move(current);
    current = std::move(hook);
    return previous;
}

const StatementWaitHook* statementWaitHook()
{
    return current ? &current : nullptr;
}

StatementEndHook setStatementEndHook(StatementEndHook hook)
{
    StatementEndHook previous = std::move(ending);
    ending = std::move(hook);
    return previous;
}

const StatementWait& statementWait()
{
    return waitNow;
}

bool statementWaits(const StatementWait& wait)
{
    if (!current || inHook)
        return true;
    called = true;
    inHook = true;
    waitNow = wait;
    bool goOn = true;
    try {
        // A copy: the hook may set another in its place (long work begins).
        const StatementWaitHook hook = current;
        goOn = hook();
    } catch (...) {
        // Nothing may leave the hook into the database; the statement goes on.
    }
    inHook = false;
    return goOn;
}

bool statementRunning()
{
    return scopes > 0;
}

StatementScope::StatementScope()
{
    if (scopes++ == 0)
        called = false;
}

StatementScope::~StatementScope()
{
    if (--scopes > 0 || !called)
        return;
    called = false;
    waitNow = {};
    if (!ending)
        return;
    try {
        ending();
    } catch (...) {
        // Ending a wait's window loses nothing.
    }
}

} // namespace db
