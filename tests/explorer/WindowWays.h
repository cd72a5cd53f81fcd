#pragma once
// What must hold around the world's steps (WorldHands.h) and every step's
// questions, read as a pharmacist reads the window:
// - no question about closing the window comes unless the step asked to
//   close it (Esc, the window manager's close, the window's Exit or Close
//   by a click, its access key, a menu, or Enter while it has the focus, or
//   another pharmacist signing in at the lock, World.h);
// - a command pressed twice fast, whose first press closed its window or
//   showed a box or another window, shows nothing more: the second press was
//   meant for the window that went, or for the one the first press covered,
//   and no window opens that no key of the step asked for;
// - a figure standing typed in a cell, answered or not, is taken (and asked
//   about again) or refused with a word by a command's press: the command
//   never goes on without it (Invariants.h reads it with the other figures).
#include <QString>
#include <QStringList>

class QWidget;

namespace explorer {

namespace rule {
inline constexpr char kCloseQuestion[] = "a question about closing no key of the step asked for";
inline constexpr char kUnaskedWindow[] = "a window no key of the step asked for";
} // namespace rule

class WindowWays {
public:
    // The window before the step: its commands and its ways out.
    void before(const QWidget& window);
    // Whether the step asks the window to close.
    bool asksToClose(const QString& action) const;
    // Whether the step presses one of its commands (a click, an access key,
    // a menu).
    bool pressesCommand(const QString& action) const;

    // The fault of a close question among the step's prompts, or an empty text.
    QString closeQuestionAsked(const QString& action, const QStringList& prompts) const;

private:
    bool wayOutFocused_ = false; // the way out has the focus
    QStringList commandPlaces_;
    QStringList commandKeys_;
    QStringList wayOutPlaces_;
    QStringList wayOutKeys_;
};

// The fault of a fast second press that showed something after its first
// changed the windows, or an empty text. firstChanged: the first press
// closed the form or showed a box or window; secondShowed: the prompts and
// windows the second press showed (how many).
QString secondPressShowed(const QString& action, bool firstChanged, int secondShowed, const QStringList& secondPrompts);

} // namespace explorer
