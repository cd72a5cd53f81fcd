#pragma once
// Small keyboard and focus rules of the dialogs' boxes, attached to a widget.
#include <QString>
#include <functional>

#include <QLineEdit>
class QWidget;

namespace dialogs {

// Runs action when Enter (or the keypad's Enter) is pressed in widget; the
// key goes no further.
void onEnter(QWidget* widget, std::function<void()> action);

// Runs action for a key pressed in widget; the action returns true when it
// took the key (it then goes no further).
void onKeyPress(QWidget* widget, std::function<bool(int key, const QString& text)> action);
// The same when the key is released.
void onKeyRelease(QWidget* widget, std::function<bool(int key, const QString& text)> action);

// Runs action whenever widget gets the focus.
void onFocusIn(QWidget* widget, std::function<void()> action);

// The box selects its whole text whenever it gets the focus.
void selectAllOnFocus(QLineEdit* box);

// Every character typed into (or pasted in) the box is upper-cased.
void upperCaseInput(QLineEdit* box);

} // namespace dialogs
