#pragma once
// The one place every way of running a command passes before the command
// acts: an access key or shortcut (a button's, a menu's, an action's), a
// click on a button or a menu bar, a context menu, and Enter (a default
// button, or a form that acts on Enter). There the window the command
// belongs to settles what its boxes show: its grids' cell editors take what
// was typed into them (EntryGridEditor.h), its date boxes their dates
// (DatePicker.h); a box that refuses keeps the focus, and the key or click
// goes no further, so the command does not run. No command skips it: a
// control marked as not causing validation (FocusValidator.h: a Close or
// Cancel) is spared only the checks of the box it is reached from.
//
// Esc takes what was typed into a cell editor of its window first, as a
// command does: a figure typed is work, which the window's close question
// counts once its cell holds it. A refusal, or a line a code just brought,
// keeps the window open and Esc goes no further; pressed again, it goes on.
// A date box is left as it stands: Esc is never held by a date it refuses.
//
// Every way a window goes passes the same step (Form.h): its close box and
// the window manager's Alt+F4, Esc, a command that closes it, the lock
// screen's sign-in of another user. What was typed is taken as Esc takes it,
// so the window's close question counts it, or refused with a word, and the
// window stays.
//
// A press meant for a window that went, or that another window came over,
// goes nowhere (SecondPress.h): a command pressed twice acts once.
class QObject;
class QWidget;

namespace ui {

// Installs the gate on the application, ahead of the application's other
// filters (each date box, cell editor and form makes sure of it).
void installCommandGate();

// What the gate does before a command of window runs that it did not see
// reached (the access key of a button not enabled yet, DisabledButtons.h):
// false when a box refused what it holds or a line shows what a code
// brought, and the command waits.
bool settleBeforeCommand(QWidget* window, const QObject* through);

// What the gate does before window closes, however it goes: false when a
// box refused what it holds or a line shows what a code brought, and the
// window stays.
bool settleBeforeClosing(QWidget* window);

} // namespace ui
