#include "platform/db/StatementWait.h"

namespace db {

namespace {
StatementWaitHook current;
}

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

} // namespace db
