#pragma once
// A handler that shows a message box or a modal window, or lets events run
// during long work, waits in a nested event loop: meanwhile other handlers
// run, and one of them may close the window the waiting handler works in (the
// lock screen closes every window when another user signs in). The waiting
// handler must not go on in a window that is gone, nor under a user who did
// not start it. Every nested loop of the program is bracketed here: before it
// starts and after it returns, the handler running now is asked whether it was
// stopped meanwhile, and HandlerStopped ends it.
//
//   vb::NestedLoop loop;          // throws when the handler was stopped already
//   if (loop.skipped()) return;   // stopped while unwinding: show nothing
//   ... the loop ...
//   loop.returned();              // throws when it was stopped meanwhile
//
// Which handler runs and when it is stopped is the user interface's to say
// (ui/HandlerFrames.h); without it no handler is ever stopped.

namespace vb {

// What ends a stopped handler. No error: it derives from neither AppError nor
// std::exception, so that no handler's own error message names it; what the
// handler had begun unwinds (a transaction rolls back) and the event
// boundary (ui/EventGuard.h) says nothing.
class HandlerStopped final {};

class NestedLoop {
public:
    // What the loop waits for: events to run (long work), or the user's
    // answer to a box.
    enum class Waits { ForEvents, ForAnAnswer };
    explicit NestedLoop(Waits waits = Waits::ForEvents);
    ~NestedLoop();
    NestedLoop(const NestedLoop&) = delete;
    NestedLoop& operator=(const NestedLoop&) = delete;

    // True when the handler was stopped already and is unwinding (a box asked
    // from a destructor): the loop must not run, and nothing is thrown.
    bool skipped() const { return skipped_; }
    // After the loop: throws HandlerStopped when the handler was stopped
    // while it waited.
    void returned() const;

    // How many nested loops are running now.
    static int depth();
    // How many loops waiting for an answer have begun so far: the boxes
    // asked, whoever shows them.
    static unsigned long answersAsked();

private:
    bool skipped_ = false;
};

// Answers whether the handler running now was stopped.
using HandlerStoppedCheck = bool (*)();
void setHandlerStoppedCheck(HandlerStoppedCheck check);

// Told as a nested loop begins (not one skipped), before it runs.
using NestedLoopBeginHook = void (*)();
void setNestedLoopBeginHook(NestedLoopBeginHook hook);

} // namespace vb
