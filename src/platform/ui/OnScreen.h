#pragma once
// Every window of the program stands wholly on its screen's available area
// (the desktop less its panels): a window the program places itself (a
// character, a splash, a window given a position) is moved in where it would
// reach past an edge, as it is shown, and a shown window that grows past an
// edge comes back in. A window larger than the area keeps its top left
// corner in it. Where the window manager places a window as it opens, it
// stays where it was put.
#include <QRect>

class QWidget;

namespace ui {

// frame moved the least so that it lies within area; one larger than area
// across or down starts at area's left or top edge.
QRect wholeOnScreen(const QRect& frame, const QRect& area);

// Moves a top-level window (not maximised, full screen or a pop-up) wholly
// onto its screen's available area.
void keepOnScreen(QWidget* window);

// Watches every window from now on, as it is shown (later calls do nothing).
void installOnScreenPlacement();

} // namespace ui
