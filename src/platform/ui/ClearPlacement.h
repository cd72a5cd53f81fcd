#pragma once
// Where to open a small floating window (an animated character, a notice) so
// that it hides nothing the user works with: buttons, boxes, the rows of lists
// and trees, the texts of labels, menus and status bars. Empty parts of a list
// or a frame may be covered.
#include <QList>
#include <QRect>
#include <QRegion>
#include <QSize>

class QWidget;

namespace ui {

// What the user needs of a window, in global coordinates.
QList<QRect> neededAreas(const QWidget* window);

// The top-left corner for a window of this size, wholly within area, whose
// shape (its drawn part, in its own coordinates) overlaps needed the least;
// among equals, the one nearest the lower right corner of area. What
// neededMost holds (the controls of the window the user works in) is hidden
// only where nothing else can be.
QPoint placeClearOf(const QRegion& shape, const QSize& window, const QRect& area, const QList<QRect>& needed,
                    const QList<QRect>& neededMost = {});

} // namespace ui
