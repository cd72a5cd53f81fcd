#pragma once
// Which handler runs now, and whether it may go on after a nested event loop
// (vb/NestedLoop.h). The application object opens a frame for every event it
// delivers; the frame knows the form window its receiver belongs to (one of
// its controls, a dialog it owns, a timer of its form) and how many nested
// loops were running when it began. A handler is stopped
//  - when its window is let go while it waits in a nested loop (closed by a
//    handler that ran meanwhile; a handler that closes its own window goes
//    on with what it does after that),
//  - when it begins in a window already let go (a focus change while the
//    window is taken down), and
//  - when another user takes over the workstation while it waits.
// A stopped handler meets vb::HandlerStopped at its next nested loop, before
// the loop or after it, and ends silently at the event boundary
// (ui/EventGuard.h).
class QObject;
class QWidget;

namespace ui {

class HandlerFrame {
public:
    explicit HandlerFrame(QObject* receiver);
    ~HandlerFrame();
    HandlerFrame(const HandlerFrame&) = delete;
    HandlerFrame& operator=(const HandlerFrame&) = delete;

private:
    bool counted_ = true;
};

// Every handler waiting in a nested loop now is stopped; the handler that
// calls this goes on. Another user signed in: nothing the one before started
// goes on under their name.
void stopWaitingHandlers();

// A form let its window go (ui/Form.h): the handlers of that window waiting
// in a nested loop are stopped.
void windowLetGo(const QWidget* window);

// Whether the handler running now was stopped (what vb::NestedLoop asks once
// the application object has installed it).
bool currentHandlerStopped();

// How many handlers run now, one inside another (0 outside any).
int handlerDepth();

// The form window whose handler runs now (the innermost handler that
// belongs to one), while it is there; nullptr otherwise.
QWidget* currentHandlerWindow();

} // namespace ui
