#pragma once
// The entry grids of the manual posting forms: 31 rows (the header and 30
// lines) with the line number in column 0, laid out from the grid's width,
// and how a ManualLine shows in its row. The out-patient grid has 16 columns,
// the in-patient grid 15; they differ in their hidden columns.
#include "posting/ManualLine.h"

#include <QList>
#include <QString>

namespace ui {
class FlexGrid;
}

namespace posting {

struct ManualColumns {
    int count = 0;
    QString format;           // the headers of columns 0 to 7 (or 9)
    QList<int> hidden;        // width 0
    QList<int> narrow;        // 500 twips, no header
    int unitPrice = 8;
    int regularPrice = -1;
    int gsisOrMark = -1;      // the GSIS amount, "*" once discounted
    int discount = -1;
    int amountBeforeDiscount = -1;
    int markupIn = -1;
    int markupOut = -1;
    int overStock = -1;
    int fixedCharge = -1;
    int listCost = -1;
    int posted = -1;
};

// "Manual Posting ( OUT-PATIENT )": ... 8 unit price, 9 GSIS amount or "*",
// 10 discount, 11 amount before discount, 12 regular price, 13 over-stock
// choice, 14 fixed charge, 15 "P".
const ManualColumns& outpatientColumns();
// "Manual Posting ( IN-PATIENT )": ... 8 unit price, 9 base price, 10 and 11
// the item's mark-ups, 12 over-stock choice, 13 fixed charge, 14 "P".
const ManualColumns& inpatientColumns();

// SetupEntryGrid: empties the grid, sets its headers and widths and numbers
// the lines " 1" to "30".
void setUpEntryGrid(ui::FlexGrid& grid, const ManualColumns& columns, int gridWidthTwips);

// Writes a line into its row (1-based), with the Code cell's colour and the
// antibiotic font colour.
void showLine(ui::FlexGrid& grid, int row, const ManualLine& line, const ManualColumns& columns);

// Texts of the cells.
QString numberText(const std::optional<double>& value);     // plain, "" when none
QString numberText(const std::optional<vb::Money>& value);  // plain ("12.5"), "" when none
// An exact price as its four-place column keeps it, plain; "" when none.
QString numberText(const std::optional<vb::MoneyFigure>& value);
QString amountText(const std::optional<vb::Money>& value);  // to the cent, "" when none

} // namespace posting
