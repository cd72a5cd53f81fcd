#include "core/GridHelpers.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/db/BoundList.h"

#include <QApplication>
#include <QPalette>

using core::SQLConnection;

namespace core {

namespace {

// Whether any of the items is a dangerous drug: one question for them all.
bool anyDangerousDrug(const QStringList& itemIds)
{
    for (const db::BoundPart& part : db::boundParts(itemIds)) {
        if (core::field::hasRow(SQLConnection().execute(
                QStringLiteral("Select b.* from inventory..tbinvmaster a  inner join inventory..tbinvclassification b "
                               "on a.itemclassificationid = b.itemclassificationid  where a.itemid in (%1)  and "
                               "b.itemclassificationname like '%Dangerous Drug%'")
                    .arg(part.marks),
                part.values)))
            return true;
    }
    return false;
}

bool hasValidS2Licence(const QString& doctorId)
{
    return core::field::hasRow(SQLConnection().execute(
        QStringLiteral(" Select * from build_file..tbcodoctor  where doctorid = ?  and isnull(s2number,'') <> ''  and "
                       "s2expiry > getdate() "),
        {doctorId}));
}

} // namespace

bool IsDuplicateInColumn(const ui::FlexGrid& grid, int column, const QString& value, int firstRow)
{
    const QString wanted = value.trimmed();
    for (int row = firstRow; row < grid.rows(); ++row)
        if (row != grid.row() && grid.textMatrix(row, column).trimmed() == wanted)
            return true;
    return false;
}

double SumGridColumn(const ui::FlexGrid& grid, int column, int firstRow)
{
    double total = 0;
    for (int row = firstRow; row < grid.rows(); ++row) {
        const QString cell = grid.textMatrix(row, column);
        if (vb::isNumeric(cell))
            total += vb::cdbl(cell);
    }
    return total;
}

void SetGridCellColors(ui::FlexGrid& grid, bool highlight)
{
    // A grid with only its heading (a search that found nobody) has no
    // current cell to colour.
    if (grid.rows() <= grid.fixedRows() || grid.row() < grid.fixedRows() || grid.row() >= grid.rows()
        || grid.col() >= grid.cols())
        return;
    const QPalette palette = QApplication::palette();
    grid.setCellBackColor(palette.color(highlight ? QPalette::ToolTipBase : QPalette::Base));
    grid.setCellForeColor(palette.color(QPalette::Text));
}

bool CheckDangerousDrugPrescriber(const QString& doctorId, const ui::FlexGrid& grid, int itemColumn)
{
    QStringList items;
    for (int row = 1; row < grid.rows(); ++row)
        items << grid.textMatrix(row, itemColumn);
    return CheckDangerousDrugPrescriber(doctorId, items);
}

bool CheckDangerousDrugPrescriber(const QString& doctorId, const QStringList& itemIds)
{
    QStringList items;
    for (const QString& itemId : itemIds)
        if (!itemId.isEmpty() && !items.contains(itemId))
            items << itemId;
    // The licence does not depend on the item: any dangerous drug asks for it.
    return !anyDangerousDrug(items) || hasValidS2Licence(doctorId);
}

} // namespace core
