#pragma once
// The boundary between the program's handlers and Qt's event loop. No error
// may leave a handler into Qt: the application object catches whatever
// escapes an event, a timer or a queued call, shows it in the program's
// message box and goes on running. Handlers that can recover do so first;
// this is the net under them. It also opens the frame of every handler
// (ui/HandlerFrames.h): a handler stopped after a nested loop because its
// window went meanwhile ends here without a word.
#include <QApplication>
#include <exception>

namespace ui {

class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    ~GuardedApplication() override;
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an error no handler caught: its description in the program's
// message box (a stopped handler, vb::HandlerStopped, and work the user
// cancelled, vb::WorkCancelled, show nothing). While one such box is open,
// further errors (of timers that keep ticking behind it) are not stacked on
// top of it. A busy pointer left by the failed handler is taken back.
void showUncaughtError(std::exception_ptr error);

} // namespace ui
