#include "platform/vb/NestedLoop.h"

#include <exception>

namespace vb {

namespace {

int running = 0;
unsigned long answersAskedSoFar = 0;
HandlerStoppedCheck stoppedCheck = nullptr;
NestedLoopBeginHook beginHook = nullptr;

bool handlerStopped()
{
    return stoppedCheck && stoppedCheck();
}

} // namespace

NestedLoop::NestedLoop(Waits waits)
{
    if (handlerStopped()) {
        // Throwing while an exception unwinds would end the program.
        if (std::uncaught_exceptions() > 0) {
            skipped_ = true;
            return;
        }
        throw HandlerStopped();
    }
    if (beginHook)
        beginHook();
    ++running;
    if (waits == Waits::ForAnAnswer)
        ++answersAskedSoFar;
}

NestedLoop::~NestedLoop()
{
    if (!skipped_)
        --running;
}

void NestedLoop::returned() const
{
    if (!skipped_ && handlerStopped())
        throw HandlerStopped();
}

int NestedLoop::depth()
{
    return running;
}

unsigned long NestedLoop::answersAsked()
{
    return answersAskedSoFar;
}

void setHandlerStoppedCheck(HandlerStoppedCheck check)
{
    stoppedCheck = check;
}

void setNestedLoopBeginHook(NestedLoopBeginHook hook)
{
    beginHook = hook;
}

} // namespace vb
