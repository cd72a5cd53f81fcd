/*
 * Lays out the return grid for a form kind, writes return lines into its rows, and builds the
 * policy for its cell editor. layoutReturnGrid clears the grid and sets its columns and rows, so
 * it must run before the lines are shown. The grid holds kReturnLineRows line rows below one fixed
 * header row.
 */
#include "returns/ReturnGrid.h"

#include "core/EnteredFigures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"

namespace returns {

void layoutReturnGrid(ui::FlexGrid& grid, const ReturnFormKind& kind, int gridWidthTwips)
{
    grid.clearGrid();
    grid.setCols(kReturnColumns);
    grid.setRows(kReturnLineRows + 1);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setFormatString(kind.gridHeader);
    // Overrides the header cell from the kind's format string, so both kinds read "Orig Amount"
    // where the in-patient header says "Orig. Amount".
    grid.setTextMatrix(0, ColOrigAmount, QStringLiteral("Orig Amount"));
    // Example: a width of 9600 with divisor 12 gives a unit of 800, so the wide columns are 1600
    // and the description 4000. With divisor 16 the unit is 600, the wide columns 1200 and the
    // description 3000.
    const int unit = gridWidthTwips / kind.unitDivisor;
    const int wide = 2 * unit;
    for (int c : {ColChargeSlip, ColIssued, ColQuantity, ColStock, ColAmount})
        grid.setColWidth(c, wide);
    grid.setColWidth(ColDescription, 5 * unit);
    // The code width ignores the kind's divisor. For example, 9600 / 16 + 400 = 1000 for the code
    // column, and the original amount column gets 1400.
    const int code = gridWidthTwips / 16 + 400;
    grid.setColWidth(ColCode, code);
    // Every column from ColRemarks through index 11 gets zero width and so stays hidden.
    for (int c = ColRemarks; c <= 11; ++c)
        grid.setColWidth(c, 0);
    grid.setColWidth(ColOrigAmount, code + 400);
}

void showReturnLine(ui::FlexGrid& grid, int row, const ReturnLine& line)
{
    grid.setTextMatrix(row, ColChargeSlip, line.chargeSlip);
    grid.setTextMatrix(row, ColCode, line.code);
    grid.setTextMatrix(row, ColDescription, line.description);
    grid.setTextMatrix(row, ColIssued, line.issuedText);
    grid.setTextMatrix(row, ColQuantity, line.quantityText);
    grid.setTextMatrix(row, ColStock, line.stockText);
    grid.setTextMatrix(row, ColAmount, line.amountText);
    grid.setTextMatrix(row, ColPriceIn, line.priceInText);
    grid.setTextMatrix(row, ColUnitAmount, line.unitAmountText);
    // The shown original amount is the line's amount.
    grid.setTextMatrix(row, ColOrigAmount, line.amountText);
}

void showReturnLines(ui::FlexGrid& grid, const ReturnLines& lines)
{
    // Line i goes to row i + 1, below the header. Rows beyond the last line keep whatever they
    // held.
    for (size_t i = 0; i < lines.size(); ++i)
        showReturnLine(grid, int(i) + 1, lines[i]);
}

ui::EntryGridPolicy returnEditorPolicy(const ReturnFormKind& kind)
{
    ui::EntryGridPolicy p;
    p.exemptColumns = {ColDescription, ColIssued, ColStock, ColAmount, ColRemarks, ColPriceIn, 9, ColUnitAmount, 11,
                       ColOrigAmount};
    p.kinds = {{ColChargeSlip, ui::EditorKind::Picker}, {ColCode, ui::EditorKind::Picker},
               {ColQuantity, ui::EditorKind::Spinner}};
    // The code is typed or picked: no length limit, so a picked code shows whole.
    p.maxLengths = {{ColIssued, 8}, {ColQuantity, 5}};
    p.figureColumns = {{ColQuantity, core::figures::quantity()}};
    // On the out-patient form the charge slip cell can only be filled through its picker.
    if (kind.slipPickOnly)
        p.pickOnlyColumns.insert(ColChargeSlip);
    p.upperCase = true;
    p.refuseLoneZero = false;
    p.firstColumn = kind.firstEditorColumn;
    p.lastMoveColumn = ColQuantity;
    p.nextLineColumn = ColCode;
    return p;
}

} // namespace returns
