#pragma once
// A button not enabled yet may wait only for what a box holds typed: a
// quantity whose line it completes enables Save once it is taken. A click on
// it takes what was typed first (CommandGate.h), and its access key (an Alt
// chord no enabled control took, AltChords.h) does what the click does: what
// the window's boxes hold is taken, and the button, enabled by it, is pressed;
// a refusal of what was typed says why it is not.
//
// A disabled button takes neither a click nor its access key, so whoever
// tries it learns nothing of what keeps it off. A button given a reason here
// answers both while it is disabled and shown: a click on it, or its access
// key, calls the reason, which says what the button waits for. Enabled, it
// works as before.
#include <QChar>
#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

// The reason runs after the event that asked for it, never inside it.
void sayWhyWhenDisabled(QAbstractButton* button, std::function<void()> reason);

// The access key `letter` of a disabled, shown button of `window`: what the
// window's boxes hold is taken, and the button pressed if that enabled it,
// else its reason is called. False when no such button shows.
bool pressDisabledButton(QWidget* window, QChar letter);

} // namespace ui
