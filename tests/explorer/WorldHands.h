#pragma once
// What the world around the pharmacist's hands does to the window, as steps
// of the walk (Hands.h gives the hands' own):
//
//   close by the window manager        its title bar's close button, or Alt+F4
//                                      (the window manager takes the key): a
//                                      spontaneous close event, as the desktop
//                                      sends it
//   click fast twice cmdPrintSave      a command clicked twice within 100 ms,
//                                      the second landing on whatever window
//                                      is under the mouse after the first
//   alt fast twice P                   its access key pressed twice so, the
//                                      second going wherever the first left
//                                      the focus
//
// A figure typed into a cell may also be left by the window manager's close
// ("fill ... then Close": Hands.h).
#include "Steps.h"

#include <QString>
#include <functional>

class QWidget;

namespace explorer {

inline constexpr char kWindowClose[] = "close by the window manager";

// The step as such an action on the window; empty when it offers none.
QString worldActionFor(const Step& step, QWidget& window);
// Does the action when it is one of these (between: after the first of two
// presses, with the form open or gone); false when it is not.
bool performWorld(const QString& action, QWidget& window, const std::function<void()>& between);

bool isFastTwice(const QString& action);

} // namespace explorer
