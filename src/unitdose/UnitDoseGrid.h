#pragma once
// How the unit-dose grid shows its lines: the column of each field, the
// grid's shape, the text of a line's cells, and the entry-grid editor's
// policy on it.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/UpDown.h" // EntryGridEditor hands out its spinner
#include "unitdose/UnitDoseRules.h"

#include <QString>

namespace ui {
class FlexGrid;
}

namespace unitdose {

namespace col {
inline constexpr int kNumber = 0;
inline constexpr int kCode = 1;
inline constexpr int kDescription = 2;
inline constexpr int kDosage = 3;      // also the status word
inline constexpr int kRequested = 4;   // hidden
inline constexpr int kQuantity = 5;
inline constexpr int kStock = 6;
inline constexpr int kAmount = 7;
inline constexpr int kRemarks = 8;
inline constexpr int kUnitPrice = 9;   // hidden
inline constexpr int kRequestNumber = 10; // hidden
inline constexpr int kCount = 11;
} // namespace col

// Header, widths and the one empty line of a freshly loaded grid; the
// widths follow the grid's width in twips.
void layoutUnitDoseGrid(ui::FlexGrid& grid, int gridWidthTwips);

// The text a line shows in a column.
QString cellText(const UnitDoseLine& line, int column);
// Writes the line's texts into grid row `row`.
void showLine(ui::FlexGrid& grid, int row, const UnitDoseLine& line);
// Makes the grid one row per line (at least one, blank) and shows them.
void showLines(ui::FlexGrid& grid, const UnitDoseLines& lines);

// The editor on the unit-dose grid: item code and dosage with the picker,
// the quantity with the spinner and only numbers, the remarks as text; a
// line marked "XXX", by-passed or already posted never takes it.
ui::EntryGridPolicy unitDoseEditorPolicy(const UnitDoseLines& lines);

} // namespace unitdose
