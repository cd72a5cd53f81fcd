#pragma once
// The one way the system shows a message box. Tests replace the presenter
// to script the answers and read what was shown.
#include "platform/vb/BoxStyles.h"
#include "platform/vb/QuestionWatch.h"
#include "platform/vb/WindowInUse.h"

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace vb {

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box and returns the button pressed (a MsgBoxResult).
    virtual int show(const QString& prompt, int buttons, const QString& title) = 0;
};

// Shows a message box; an empty title becomes the application title. The
// prompt is shown as plain text. Icon 80 (critical + information) shows as
// critical. Without a GUI application the prompt goes to the console and the
// answer is that of a box closed unanswered (Cancel, else No, else OK).
int MsgBox(const QString& prompt, int buttons = vbOKOnly, const QString& title = {});

// Asks a question whose Yes (or OK) loses work: unsaved lines thrown away, a
// line or a request deleted, cancelled or revoked, the program ended. Its
// default button is the one that keeps the work (Cancel where the box has
// one, else No), whatever default `buttons` names, so an Enter meant for the
// window behind the box loses nothing. Every such question is asked here.
int askBeforeLosing(const QString& prompt, int buttons, const QString& title = {});

// While one lives, every box shown begins with its line, a blank line
// between them and the prompt: a window closed on another's behalf (the lock
// screen's, for the user signing in) names itself and whose work it holds.
class BoxHeading {
public:
    explicit BoxHeading(const QString& line);
    ~BoxHeading();
    BoxHeading(const BoxHeading&) = delete;
    BoxHeading& operator=(const BoxHeading&) = delete;
};

// The box MsgBox shows, built and placed but not shown: a window of its own
// (no window's style sheet reaches it) kept above the window the user works
// in and centred over it, or over the screen when there is none.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int buttons, const QString& title);
// Replaces the presenter (nullptr restores the real QMessageBox one).
// Returns the previous presenter (nullptr when the real one was in use).
MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter);

} // namespace vb
