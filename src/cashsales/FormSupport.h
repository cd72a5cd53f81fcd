#pragma once
// What the cash forms share in handling their windows: the closing question
// for unsaved lines and the Enter that runs a look-up box.
class QEvent;

namespace cashsales {

// The cash forms' line grid: its width in twips, and the lines it holds to
// type into.
constexpr int kCashGridWidthTwips = 10155;
constexpr int kCashGridLines = 30;

// The closing question of a form with lines not yet saved: true keeps the
// form open. Asked only while the lines hold work (as the form judges it),
// the form has not just saved, and the user is not leaving the program.
bool keepOpenForUnsavedEntry(bool justSaved, bool holdsEntry);

// Enter (either key) pressed in a box.
bool isEnterPress(const QEvent* event);

} // namespace cashsales
