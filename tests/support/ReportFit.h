#pragma once
// The texts of a laid-out report that a reader cannot read whole: a field
// cut short with an ellipsis, a right-aligned text (an amount, a heading)
// wider than its field, which runs into the field on its left, or a text
// printed so close to the next one on its line that the two read as one.
#include "platform/report/Document.h"

#include <QFont>
#include <QStringList>

namespace testsupport {

// The white a reader needs between two texts of one line to see two fields:
// about two blanks of the reports' type.
inline constexpr double kMinimumFieldGap = 6;

// How wide a text prints in a font, measured as the report measures: at 72
// dots per inch, a point a unit.
double printedWidth(const QString& text, const QFont& font);

// One description per such text on the first pages ("page 1: 'Returned' is
// 41 pt wide in a field of 35 pt", "page 1: '14.00' is 4 pt from 'unused'").
QStringList unreadableTexts(const report::Document& document, int pages = 3);

} // namespace testsupport
