#pragma once
// The "Previous Orders" grid of the entry forms: the patient's earlier issues
// of the line's item (Drug.ListProfile), under the headers "Trans. Date",
// "Frequency", "Quantity", "Dosage", "Remark"; a grid with no issue keeps its
// headers and is disabled.
#include <QString>

namespace ui {
class FlexGrid;
}

namespace entry {

void showPreviousOrders(ui::FlexGrid& grid, int gridWidthTwips, const QString& patientId, const QString& itemCode);

} // namespace entry
