/*
 * Maps CashSaleLine values onto FlexGrid rows of col::kCount columns, sets the grid's header and
 * widths, and builds the entry-grid editor's policy. showLines sizes the grid to one header row
 * plus at least one line row, and showLine writes every column of a row from cellText. Many
 * columns carry a line's prices, marks and state at zero width, so the grid holds them without
 * showing them.
 */
#include "cashsales/CashSaleGrid.h"

#include "core/EnteredFigures.h"
#include "cashsales/CashSaleRules.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <cmath>

namespace cashsales {

void layoutCashSaleGrid(ui::FlexGrid& grid, int w)
{
    grid.clearGrid();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCols(col::kCount);
    // One "|"-separated caption per column; the leading "<" or ">" sets each column's alignment.
    grid.setFormatString(QStringLiteral("<# |<Code |<Product Description |>Unit Price |>Quantity |>Stock |>Amount "
                                        "|<Remarks |<OldUnitPrice |<OldAmount |<IP Price  | | | | | | | |<Dosage "
                                        "|<Remarks |<Mark"));
    // u is a sixteenth of the grid width, rounded. For w = 16000, u = 1000, giving code 1400,
    // description 5200, each figure column 2000 and remarks 7200.
    const int u = int(std::lround(double(w) / 16));
    grid.setColWidth(col::kNumber, 400);
    grid.setColWidth(col::kCode, u + 400);
    grid.setColWidth(col::kDescription, 5 * u + 200);
    for (int c : {col::kUnitPrice, col::kQuantity, col::kStock, col::kAmount, col::kDosage})
        grid.setColWidth(c, 2 * u);
    // Columns 7 to 17 are hidden. kDosage is column 18, outside this range, so its width set above
    // stands.
    for (int c = 7; c <= 17; ++c)
        grid.setColWidth(c, 0);
    grid.setColWidth(col::kRemarks, 5 * (u + 400) + 200);
    // The columns after the remarks hold the line's state, never shown.
    for (int c = col::kAwaiting; c < col::kCount; ++c)
        grid.setColWidth(c, 0);
    // A line's code and product name, typed after the grid shows, are whole.
    grid.setColKeepsWidth(col::kCode);
    grid.setColKeepsWidth(col::kDescription);
}

QString cellText(const CashSaleLine& line, int row, int column)
{
    // The number column shows the row with a leading space, even for a filler line.
    if (column == col::kNumber)
        return QStringLiteral(" ") + QString::number(row);
    if (line.isEmpty)
        return {};
    // While a line awaits its product, the product's stock, prices, cost, senior mark and class
    // stay blank.
    const bool product = !line.awaitingProduct;
    const bool priced = line.pricedAmount.has_value();
    switch (column) {
    case col::kCode:
        return line.code;
    case col::kDescription:
        return line.description;
    case col::kUnitPrice:
        // Unit price and amount show only once the line is priced and the figure is above zero.
        return priced && line.unitPrice > vb::Money() ? vb::unitPriceText(line.unitPrice) : QString();
    case col::kQuantity:
        return line.quantityText;
    case col::kStock:
        return product ? vb::cstr(line.stock) : QString();
    case col::kAmount:
        return priced && line.amount > vb::Money() ? amountText(line.amount) : QString();
    case col::kPriceIn:
        return product ? line.priceIn.toString() : QString();
    case col::kPriceOut:
        return product ? line.priceOut.toString() : QString();
    case col::kUnitCost:
        return product ? line.unitCost.toString() : QString();
    case col::kSenior:
        return product && line.seniorDiscounted ? QStringLiteral("*") : QString();
    case col::kDiscountMark:
        return line.discounted ? QStringLiteral("*") : QString();
    case col::kClass:
        return product ? line.classification : QString();
    case col::kDosage:
        return line.dosage;
    case col::kRemarks:
        return line.remarks;
    case col::kAwaiting:
        return line.awaitingProduct ? QStringLiteral("*") : QString();
    case col::kRequest:
        return line.requestNumber;
    case col::kPriced:
        return priced ? amountText(*line.pricedAmount) : QString();
    case col::kBeforeDiscount:
        // kPriced holds the priced amount of any priced line. kBeforeDiscount repeats it only for
        // discounted lines.
        return line.discounted && priced ? amountText(*line.pricedAmount) : QString();
    case col::kDiscount:
        return line.discounted ? amountText(line.discount) : QString();
    default:
        return {};
    }
}

void showLine(ui::FlexGrid& grid, int row, const CashSaleLine& line)
{
    for (int c = 0; c < col::kCount; ++c)
        grid.setTextMatrix(row, c, cellText(line, row, c));
}

void showLines(ui::FlexGrid& grid, const CashSaleLines& lines)
{
    // With no lines the grid still gets one row below the header, which this loop does not fill.
    grid.setRows(1 + std::max<int>(1, int(lines.size())));
    for (std::size_t i = 0; i < lines.size(); ++i)
        showLine(grid, int(i) + 1, lines[i]);
}

ui::EntryGridPolicy cashSaleEditorPolicy()
{
    ui::EntryGridPolicy p;
    // Every column but the code and the quantity is exempt, so the editor visits only those two.
    for (int c = 0; c < col::kCount; ++c)
        if (c != col::kCode && c != col::kQuantity)
            p.exemptColumns.insert(c);
    p.kinds = {{col::kCode, ui::EditorKind::Picker}, {col::kQuantity, ui::EditorKind::Spinner}};
    // At most 10 characters for a code and 5 for a quantity.
    p.maxLengths = {{col::kCode, 10}, {col::kQuantity, 5}};
    p.figureColumns = {{col::kQuantity, core::figures::quantity()}};
    p.firstColumn = col::kCode;
    p.lastMoveColumn = col::kQuantity;
    return p;
}

} // namespace cashsales
