#include "requests/RequestLines.h"

#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

#include <cmath>

namespace requests {

namespace {
bool emptyCell(const QString& text)
{
    return vb::trim(text).isEmpty();
}
} // namespace

bool RequestLines::BlankRow(int row) const
{
    for (int col = 1; col < grid_.cols(); ++col) {
        if (!emptyCell(grid_.textMatrix(row, col)))
            return false;
    }
    return true;
}

bool RequestLines::CanSaveRow(int row) const
{
    if (BlankRow(row))
        return false;
    if (vb::trim(grid_.textMatrix(row, c_.issued)) == kNotCharged)
        return true;
    const bool complete = !emptyCell(grid_.textMatrix(row, c_.dosage)) && !emptyCell(grid_.textMatrix(row, c_.code))
        && vb::val(grid_.textMatrix(row, c_.issued)) > 0 && vb::val(grid_.textMatrix(row, c_.amount)) > 0
        && grid_.textMatrix(row, c_.genericPending) != QLatin1String("*");
    if (!complete)
        return false;
    if (!barcode_)
        return true;
    const QString mark = grid_.textMatrix(row, c_.scanMark);
    return c_.scanMarkByValue ? vb::val(mark) == 1 : mark == QLatin1String("1");
}

bool RequestLines::canSave() const
{
    bool anyLine = false;
    for (int r = 1; r < grid_.rows() && !anyLine; ++r)
        anyLine = !BlankRow(r);
    if (!anyLine)
        return true;
    bool all = true;
    for (int r = 1; r < grid_.rows(); ++r)
        all = CanSaveRow(r) && all;
    return all;
}

QString RequestLines::TotalCharges() const
{
    double sum = 0;
    for (int r = 1; r < grid_.rows(); ++r)
        sum += vb::val(grid_.textMatrix(r, c_.amount));
    return vb::format(sum, u"###0.00");
}

bool RequestLines::CheckUnPrinted() const
{
    for (int r = 1; r < grid_.rows(); ++r) {
        if (!grid_.textMatrix(r, c_.code).isEmpty() && grid_.textMatrix(r, c_.postedMark).isEmpty()
            && !isSetAside(r))
            return true;
    }
    return false;
}

QString RequestLines::status(int row) const
{
    return vb::trim(grid_.textMatrix(row, c_.dosage));
}

bool RequestLines::isChargedLine(int row) const
{
    return grid_.textMatrix(row, c_.amount) != kNotCharged && !grid_.textMatrix(row, c_.code).isEmpty();
}

void markSetAside(ui::FlexGrid& grid, const RequestColumns& c, int row, const QString& word)
{
    grid.setTextMatrix(row, c.dosage, word);
    grid.setTextMatrix(row, c.remarks, word);
    for (int col : {c.requested, c.issued, c.stock, c.amount})
        grid.setTextMatrix(row, col, kNotCharged);
}

ui::EntryGridPolicy requestEditorPolicy(const ui::FlexGrid& grid, const RequestColumns& c, const QList<int>& exempt,
                                        bool refuseLoneZero)
{
    ui::EntryGridPolicy policy;
    for (int col : exempt)
        policy.exemptColumns.insert(col);
    // Columns past the form's tables (bar code, scan mark) take no editor.
    policy.exemptColumns.insert(c.barCode);
    policy.exemptColumns.insert(c.scanMark);
    policy.noEditorColumns.insert(c.discountPicture);
    policy.kinds.insert(c.code, ui::EditorKind::Picker);
    policy.kinds.insert(c.dosage, ui::EditorKind::Picker);
    policy.kinds.insert(c.issued, ui::EditorKind::Spinner);
    policy.maxLengths.insert(c.dosage, 8);
    policy.refuseLoneZero = refuseLoneZero;
    policy.firstColumn = 1;
    policy.lastMoveColumn = c.issued;
    const ui::FlexGrid* g = &grid;
    const int dosage = c.dosage;
    policy.rowLocked = [g, dosage](int row) { return g->textMatrix(row, dosage) == kCancelled; };
    return policy;
}

void layoutRequestGrid(ui::FlexGrid& g, const RequestGridShape& shape)
{
    g.setCols(shape.columns);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setFormatString(shape.format);
    const int w = shape.gridWidthTwips;
    const int u = int(std::lround(double(w) / shape.unitDivisor));
    for (int col = 0; col < shape.columns; ++col)
        g.setColWidth(col, 0);
    g.setColWidth(0, 300);
    for (int col : {2, 8, 12})
        g.setColWidth(col, 5 * u);
    for (int col : {3, 7})
        g.setColWidth(col, 2 * u);
    for (int col : {4, 5})
        g.setColWidth(col, 2 * u - 200);
    g.setColWidth(6, 2 * u - 500);
    const int c1 = int(std::lround(double(w) / 16 + 300));
    g.setColWidth(1, c1);
    g.setColWidth(11, c1 + 300);
    g.setColWidth(13, 2 * c1);
    g.setColWidth(19, 5 * c1);
    g.setColWidth(shape.trailingColumn, 500);
    g.setColWidth(shape.trailingColumn + 1, 500);
    g.setColWidth(shape.trailingColumn + 2, c1);
    g.setRow(1);
    g.setCol(1);
}

} // namespace requests
