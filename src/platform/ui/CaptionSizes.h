#pragma once
// Fixed captions placed by position alone take the size of their text when
// their window is first shown, and measuring a text (shaping it in its font)
// is most of what showing a small label costs. A form built afresh at every
// opening measures the same captions each time: here each caption is
// measured once per run and sized at once, so its showing measures nothing.
#include <QPoint>

class QLabel;

namespace ui {

// Moves `label` to `at` and gives it the size of its text, as showing it
// would. For captions whose text and font stay as built; a word-wrapping label is
// only moved (its height depends on its width).
void placeCaption(QLabel* label, QPoint at);

} // namespace ui
