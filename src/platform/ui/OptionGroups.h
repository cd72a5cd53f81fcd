#pragma once
// A group of option buttons is one Tab stop, as on the desktop: Tab reaches
// the group at its chosen option, or at its first option shown when none is
// chosen or the chosen one is hidden (a form may choose an option it never
// shows); the arrows move within the group. Left to Qt, the group's one stop
// was the option the focus was in last, or a hidden one, and Tab passed the
// options by.
class QWidget;

namespace ui {

// Gives each group of option buttons of the window its one Tab stop: the
// option the focus is in, else the chosen option, else the first shown.
void giveOptionGroupsTheirTabStop(QWidget& window);

// The same now, and again whenever an option of the window is chosen.
void keepOptionGroupsTabStops(QWidget& window);

} // namespace ui
