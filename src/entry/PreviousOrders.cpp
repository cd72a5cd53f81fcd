#include "entry/PreviousOrders.h"

#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/GridHelpers.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Text.h"

#include <cmath>

namespace entry {

void layOutPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, bool withProductName)
{
    grid.clearGrid();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRows(2);
    const int w = int(std::lround(gridWidthTwips / 6.0));
    // The date and time of an issue take half as much again as the other
    // narrow columns; the remark gives up that half.
    const int dateWidth = w + w / 2;
    const int remarkWidth = 2 * w - w / 2;
    if (withProductName) {
        grid.setCols(6);
        grid.setFormatString(QStringLiteral("<Trans. Date |<Product Name |<Frequency |<Quantity |<Dosage |<Remark"));
        for (int col = 0; col < 6; ++col)
            grid.setColWidth(col, col == 0 ? dateWidth : col == 1 ? 2 * w : col == 5 ? remarkWidth : w);
    } else {
        grid.setCols(5);
        grid.setFormatString(QStringLiteral("<Trans. Date |<Frequency |<Quantity |<Dosage |<Remark"));
        for (int col = 0; col < 5; ++col)
            grid.setColWidth(col, col == 0 ? dateWidth : col == 4 ? remarkWidth : w);
    }
    // Laid out afresh, the list starts at its first cell, whatever cell an
    // earlier list was left on.
    grid.setCurrentCellRC(1, 0);
}

bool fillPreviousOrders(ui::FlexGrid& grid, db::Recordset& issues)
{
    if (issues.recordCount() <= 0)
        return false;
    grid.setRows(1 + int(issues.recordCount()));
    int r = 1;
    for (issues.moveFirst(); !issues.eof(); issues.moveNext(), ++r)
        for (int col = 0; col < grid.cols() && col < issues.fieldCount(); ++col)
            grid.setTextMatrix(r, col, core::field::textOr(issues, col));
    return true;
}

void showPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, const QString& patientId, const QString& itemCode)
{
    grid.setRedraw(false);
    layOutPreviousOrders(grid, gridWidthTwips);
    db::Recordset list;
    if (!vb::trim(itemCode).isEmpty())
        list = gDrug->Drug().ListProfile(vb::trim(patientId), vb::trim(itemCode));
    grid.setEnabled(fillPreviousOrders(grid, list));
    core::SetGridCellColors(grid, true);
    grid.setRedraw(true);
}

} // namespace entry
