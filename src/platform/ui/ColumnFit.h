#pragma once
// A grid's columns, sized from what they show. No shown column is narrower
// than its heading or its widest figure (a number cut short reads as another
// number). Where the widths a form set add up to more than the grid shows,
// and the room their texts do not use is enough, the columns give it up, the
// most spare room first, so that the last columns and their headings are not
// cut at the grid's edge; no column goes narrower than its heading and its
// texts, and the widths set come back once there is room. A grid whose texts
// need more than it shows scrolls as the form laid it out. The form's widths
// stay what it set: only the drawn widths change.
#include <Qt>

class QTableView;

namespace ui {

// A horizontal header role: true for a column whose texts are typed in after
// the grid shows (an entry grid's Code, Product Description, ...). The fitter
// cannot see those texts coming, so the column keeps the width the form set:
// the widest text it takes is never cut to give the grid's last columns room.
constexpr int kKeepsWidthRole = Qt::UserRole + 0x4b57;

// Keeps the view's columns fitted from now on: as it shows, resizes, and as
// its headings, widths and shape change, and, with `followTexts`, its texts.
// (An entry grid keeps its columns still while lines are typed into it: a
// cell moving under the pointer would take the next click elsewhere.) Texts
// are looked at in the first rows only, enough to size a column.
void fitColumnsToView(QTableView& view, bool followTexts = true);

} // namespace ui
