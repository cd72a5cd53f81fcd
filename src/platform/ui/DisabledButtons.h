#pragma once
// A disabled button takes neither a click nor its access key, so whoever
// tries it learns nothing of what keeps it off. A button given a reason here
// answers both while it is disabled and shown: a click on it, or its access
// key (an Alt chord no enabled control took, AltChords.h), calls the reason,
// which says what the button waits for. Enabled, it works as before.
#include <QChar>
#include <functional>

class QAbstractButton;
class QWidget;

namespace ui {

// The reason runs after the event that asked for it, never inside it.
void sayWhyWhenDisabled(QAbstractButton* button, std::function<void()> reason);

// Calls the reason of a disabled, shown button of `window` whose access key
// is `letter`; false when no such button has one.
bool pressDisabledButton(QWidget* window, QChar letter);

} // namespace ui
