#include "entry/PreviousOrders.h"

#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/GridHelpers.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Text.h"

#include <cmath>

namespace entry {

void showPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, const QString& patientId, const QString& itemCode)
{
    grid.setRedraw(false);
    grid.clearGrid();
    grid.setFixedCols(0);
    grid.setFixedRows(1);
    grid.setRows(2);
    grid.setCols(5);
    grid.setFormatString(QStringLiteral("<Trans. Date |<Frequency |<Quantity |<Dosage |<Remark"));
    const int w = int(std::lround(gridWidthTwips / 6.0));
    for (int col = 0; col < 5; ++col)
        grid.setColWidth(col, col == 4 ? 2 * w : w);
    db::Recordset list;
    if (!vb::trim(itemCode).isEmpty())
        list = gDrug->Drug().ListProfile(vb::trim(patientId), vb::trim(itemCode));
    const bool any = list.recordCount() > 0;
    if (any) {
        grid.setRows(1 + int(list.recordCount()));
        int r = 1;
        for (list.moveFirst(); !list.eof(); list.moveNext(), ++r)
            for (int col = 0; col < grid.cols() && col < list.fieldCount(); ++col)
                grid.setTextMatrix(r, col, core::field::textOr(list.field(col)));
    }
    grid.setEnabled(any);
    core::SetGridCellColors(grid, true);
    grid.setRedraw(true);
}

} // namespace entry
