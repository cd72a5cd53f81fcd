#pragma once
// Controls laid side by side in a row (one parent, one top, one height) take
// Tab from left to right, as they read, whatever order the form made them in:
// a button added to a row of commands later (a site's own) takes Tab in its
// place, not after every other control of the window.
class QWidget;

namespace ui {

// Reorders the Tab chain of the window's rows; the rest of the chain keeps
// its order. A control that is part of another (a spin box's or a combo box's
// line edit) stays with it.
void orderRowsForTab(QWidget& window);

// Whether a control is one Tab stops on by itself (not a part of another).
bool standsAloneForTab(const QWidget& control);

} // namespace ui
