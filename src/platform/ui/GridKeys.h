#pragma once
// The keys every grid of the program shares with the desktop's own lists.
// Tab and Shift+Tab leave a grid for the next or previous control (the grids
// switch Qt's Tab-between-cells off when made); Enter on the current row of
// a picker's list presses the window's choosing button (Select, OK).
class QAbstractButton;
class QAbstractItemView;

namespace ui {

// Tab and Shift+Tab move the focus on instead of from cell to cell.
void tabLeavesGrid(QAbstractItemView& grid);

// Enter (or the keypad's Enter) pressed while the list has the focus and a
// row is current presses the button when it is shown and enabled; the key
// goes no further either way.
void enterPresses(QAbstractItemView& list, QAbstractButton& button);

} // namespace ui
