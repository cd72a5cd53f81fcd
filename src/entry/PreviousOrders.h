#pragma once
// The "Previous Orders" grid of the entry forms: the patient's earlier issues
// of the line's item (Drug.ListProfile), under the headers "Trans. Date",
// "Frequency", "Quantity", "Dosage", "Remark"; a grid with no issue keeps its
// headers and is disabled.
#include <QString>

namespace db {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace entry {

void showPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, const QString& patientId, const QString& itemCode);

// The pieces of it for a form that reads the issues its own way (the ward
// request forms list every product of a generic, and mark a discontinued
// order under its issues).
//
// The grid emptied to its headers over one blank row, the widths a sixth of
// the grid's each and the remark's two; withProductName adds "Product Name"
// (two sixths) after the date, for the issues of a generic's products.
void layOutPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, bool withProductName = false);
// The issues under the headers, a row each; false (the blank row kept) when
// there is none.
bool fillPreviousOrders(ui::FlexGrid& grid, db::Recordset& issues);

} // namespace entry
