#pragma once
// What the user typed into a window's boxes and kept nowhere yet: each box
// the keys changed since the program last filled it (a password never),
// named by its caption, with its text ("New Price: 1500"). Read before a
// window is closed on someone else's behalf, so that the one who typed it
// can be told what went with it.
#include <QStringList>

class QWidget;

namespace ui {

QStringList typedIn(const QWidget& window);

} // namespace ui
