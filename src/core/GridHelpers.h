#pragma once
// Routines the entry and list screens run on their flexible grids (row 0 the
// header, one line per row after it): duplicate tests, a column total, the
// current cell's colours, and the prescriber check for dangerous drugs.
#include <QString>
#include <QStringList>

namespace ui {
class FlexGrid;
}

namespace core {

// True when a row from firstRow on, other than the grid's current row, holds
// the value in the column (both trimmed; case counts).
bool IsDuplicateInColumn(const ui::FlexGrid& grid, int column, const QString& value, int firstRow);

// The sum of the column's numeric cells from firstRow on; other cells
// ("XXX", "n/a", empty) are skipped.
double SumGridColumn(const ui::FlexGrid& grid, int column, int firstRow);

// The current cell in the tooltip colour (highlight) or the window colour,
// its text in the window-text colour; nothing on a grid without lines.
void SetGridCellColors(ui::FlexGrid& grid, bool highlight);

// True unless the grid holds a dangerous drug and the doctor has no S2
// licence valid now (server time). Asks one classification question for all
// the lines, then at most one licence question.
bool CheckDangerousDrugPrescriber(const QString& doctorId, const ui::FlexGrid& grid, int itemColumn);
// The same over the items of the lines in order (empty items are passed over).
bool CheckDangerousDrugPrescriber(const QString& doctorId, const QStringList& itemIds);

} // namespace core
