#pragma once
// The one way the system shows a message box. Tests replace the presenter
// to script the answers and read what was shown.
#include <QString>

namespace vb {

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The application title an untitled box shows.
inline constexpr const char* kApplicationTitle = "Tolbrane";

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

// Replaces the presenter (nullptr restores the real QMessageBox one).
// Returns the previous presenter (nullptr when the real one was in use).
MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter);

} // namespace vb
