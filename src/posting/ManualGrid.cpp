#include "posting/ManualGrid.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/Colors.h"
#include "platform/vb/NumberFormat.h"

#include <cmath>

namespace posting {

namespace {

const QString kHeaders = QStringLiteral(
    "<# |<Code |<Product Description |<Dosage Frq. |>Quantity |>Stock |>Amount |<Remarks");

ManualColumns makeOutpatient()
{
    ManualColumns c;
    c.count = 16;
    c.format = kHeaders;
    c.hidden = {8, 9, 10, 11, 12, 13};
    c.narrow = {14, 15};
    c.regularPrice = 12;
    c.gsisOrMark = 9;
    c.discount = 10;
    c.amountBeforeDiscount = 11;
    c.overStock = 13;
    c.fixedCharge = 14;
    c.posted = 15;
    return c;
}

ManualColumns makeInpatient()
{
    ManualColumns c;
    c.count = 15;
    c.format = kHeaders + QStringLiteral(" |< MarkUpIn |< MarkUpOut");
    c.hidden = {8, 9, 12};
    c.narrow = {10, 11, 13, 14};
    c.regularPrice = 9;
    c.markupIn = 10;
    c.markupOut = 11;
    c.overStock = 12;
    c.fixedCharge = 13;
    c.posted = 14;
    return c;
}

void put(ui::FlexGrid& grid, int row, int col, const QString& text)
{
    if (col >= 0)
        grid.setTextMatrix(row, col, text);
}

} // namespace

const ManualColumns& outpatientColumns()
{
    static const ManualColumns c = makeOutpatient();
    return c;
}

const ManualColumns& inpatientColumns()
{
    static const ManualColumns c = makeInpatient();
    return c;
}

QString numberText(const std::optional<double>& value)
{
    return value ? vb::cstr(*value) : QString();
}

QString numberText(const std::optional<vb::Money>& value)
{
    return value ? value->toString() : QString();
}

QString numberText(const std::optional<vb::MoneyFigure>& value)
{
    return value ? value->units().toString() : QString();
}

QString amountText(const std::optional<vb::Money>& value)
{
    return value ? value->text(2) : QString();
}

void setUpEntryGrid(ui::FlexGrid& grid, const ManualColumns& c, int gridWidthTwips)
{
    grid.clearGrid();
    grid.setRows(kManualLineCount + 1);
    grid.setCols(c.count);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setFormatString(c.format);
    const int unit = int(std::lround(gridWidthTwips / 16.0));
    grid.setColWidth(0, 400);
    grid.setColWidth(1, unit + 400);
    grid.setColWidth(2, 5 * unit);
    for (int col = 3; col <= 6; ++col)
        grid.setColWidth(col, 2 * unit);
    grid.setColWidth(7, 5 * unit);
    // A line's code, product name and amount show whole: the three columns
    // keep their widths where the grid is fitted (the other figures' and the
    // remarks' columns give up the room their headings do not use). An
    // amount is typed or priced after the grid is fitted: fitted to its
    // heading, the column cut 10,150.00 short.
    grid.setColKeepsWidth(1);
    grid.setColKeepsWidth(2);
    grid.setColKeepsWidth(6);
    for (int col : c.hidden)
        grid.setColWidth(col, 0);
    for (int col : c.narrow)
        grid.setColWidth(col, 500);
    for (int row = 1; row <= kManualLineCount; ++row)
        grid.setTextMatrix(row, 0, vb::str(row));
}

void showLine(ui::FlexGrid& grid, int row, const ManualLine& l, const ManualColumns& c)
{
    const bool hasItem = !l.code.isEmpty() && l.stock.has_value();
    put(grid, row, 1, l.code);
    put(grid, row, 2, l.description);
    put(grid, row, 3, l.dosage);
    put(grid, row, 4, numberText(l.quantity));
    put(grid, row, 5, numberText(l.stock));
    put(grid, row, 6, amountText(l.amount));
    put(grid, row, 7, l.remarks);
    put(grid, row, c.unitPrice, numberText(l.unitPrice));
    put(grid, row, c.regularPrice, numberText(l.regularPrice));
    put(grid, row, c.gsisOrMark, l.discounted ? QStringLiteral("*") : hasItem ? l.gsisAmount.toString() : QString());
    put(grid, row, c.discount, l.discounted ? l.discount.text(2) : QString());
    put(grid, row, c.amountBeforeDiscount, amountText(l.amountBeforeDiscount));
    put(grid, row, c.markupIn, hasItem ? vb::cstr(l.markupIn) : QString());
    put(grid, row, c.markupOut, hasItem ? vb::cstr(l.markupOut) : QString());
    put(grid, row, c.overStock, l.overStockChoice);
    put(grid, row, c.fixedCharge, hasItem ? l.fixedCharge.toString() : QString());
    put(grid, row, c.listCost, numberText(l.listCost));
    put(grid, row, c.posted, l.posted ? QStringLiteral("P") : QString());

    grid.setCellBackColorAt(row, 1, vb::colorFromBgr(entry::priceMarkColor(hasItem ? l.priceMark
                                                                                   : entry::PriceMark::Regular)));
    for (int col : {1, 2}) {
        grid.setCellFontBoldAt(row, col, l.fontColor.has_value());
        grid.setCellForeColorAt(row, col, vb::colorFromBgr(l.fontColor.value_or(vb::syscolor::WindowText)));
    }
}

} // namespace posting
