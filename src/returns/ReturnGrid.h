#pragma once
// How the return forms' grid shows their lines: thirty line rows under the
// header, the columns of a line, the widths, a line's cell texts, and the
// cell editor's policy (the slip and item come only from the pickers, the
// quantity is a plain number with the spinner).
#include "returns/ReturnFormKind.h"
#include "returns/ReturnLine.h"

#include "platform/ui/EntryGridEditor.h"

namespace ui {
class FlexGrid;
}

namespace returns {

enum ReturnColumn {
    ColChargeSlip = 0,
    ColCode = 1,
    ColDescription = 2,
    ColIssued = 3,
    ColQuantity = 4,
    ColStock = 5,
    ColAmount = 6,
    ColRemarks = 7,
    ColPriceIn = 8,
    ColUnitAmount = 10,
    ColOrigAmount = 12,
};
inline constexpr int kReturnColumns = 13;
inline constexpr int kReturnLineRows = 30;

void layoutReturnGrid(ui::FlexGrid& grid, const ReturnFormKind& kind, int gridWidthTwips);
void showReturnLine(ui::FlexGrid& grid, int row, const ReturnLine& line);
void showReturnLines(ui::FlexGrid& grid, const ReturnLines& lines);

ui::EntryGridPolicy returnEditorPolicy(const ReturnFormKind& kind);

} // namespace returns
