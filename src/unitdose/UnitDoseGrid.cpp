#include "unitdose/UnitDoseGrid.h"

#include "core/EnteredFigures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"

#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <cmath>

namespace unitdose {

namespace {

// The width in twips a cell of the grid needs to show the text whole: what
// the style gives a cell holding it, and the grid line.
int cellTwipsFor(const ui::FlexGrid& grid, const QString& text)
{
    QStyleOptionViewItem cell;
    cell.initFrom(&grid);
    cell.font = grid.font();
    cell.fontMetrics = QFontMetrics(cell.font);
    cell.text = text;
    cell.features = QStyleOptionViewItem::HasDisplay;
    const QSize size = grid.style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), &grid);
    return vb::pixelsToTwips(size.width() + 1);
}

} // namespace

void layoutUnitDoseGrid(ui::FlexGrid& grid, int gridWidthTwips)
{
    grid.clearGrid();
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setCols(col::kCount);
    grid.setRows(2);
    // The amounts right-aligned, so that their places line up.
    grid.setFormatString(QStringLiteral("<# |<Code |<Product Description |<Dosage Frq. |<Qty. Requested |"
                                        "<Qty. Issued |<Stock |>Amount |<Remarks"));
    const int u = int(std::lround(double(gridWidthTwips) / 16));
    // The dosage column also shows a line's status word: it is never
    // narrower than the longest one, "DISCONTINUED".
    const int dosage = std::max({2 * u, cellTwipsFor(grid, kDiscontinued), cellTwipsFor(grid, kByPassed)});
    const int widths[col::kCount] = {400, u + 400, 5 * u, dosage, 0, 2 * u, 2 * u, 2 * u, 5 * u, 0, 0};
    for (int c = 0; c < col::kCount; ++c)
        grid.setColWidth(c, widths[c]);
}

namespace {

// A filler of a set-aside line, or none.
std::optional<QString> filler(const UnitDoseLine& line)
{
    switch (line.state) {
    case LineState::NotCharged:
    case LineState::ByPassed:
        return kNotCharged;
    case LineState::Discontinued:
        return kDiscontinuedFiller;
    case LineState::Open:
        break;
    }
    return std::nullopt;
}

} // namespace

QString cellText(const UnitDoseLine& line, int column)
{
    if (isBlank(line))
        return {};
    const std::optional<QString> fill = filler(line);
    switch (column) {
    case col::kNumber:
        return line.number > 0 ? QString::number(line.number) : QString();
    case col::kCode:
        return line.code;
    case col::kDescription:
        return line.description;
    case col::kDosage:
        return line.shownDosage();
    case col::kRequested:
        // A line issued today keeps its empty requested cell.
        if (fill && line.state != LineState::NotCharged)
            return *fill;
        return line.requested ? QString::number(*line.requested) : QString();
    case col::kQuantity:
        return fill ? *fill : line.quantityText;
    case col::kStock:
        return fill ? *fill : vb::cstr(line.stock);
    case col::kAmount:
        return fill ? *fill : line.amountText;
    case col::kRemarks:
        return line.shownRemarks();
    case col::kUnitPrice:
        return line.state == LineState::NotCharged ? kNotCharged : vb::cstr(line.unitPrice);
    case col::kRequestNumber:
        return line.requestNumber;
    default:
        return {};
    }
}

void showLine(ui::FlexGrid& grid, int row, const UnitDoseLine& line)
{
    for (int c = 0; c < col::kCount; ++c)
        grid.setTextMatrix(row, c, cellText(line, c));
}

void showLines(ui::FlexGrid& grid, const UnitDoseLines& lines)
{
    grid.setRows(1 + std::max<int>(1, int(lines.size())));
    if (lines.empty()) {
        for (int c = 0; c < col::kCount; ++c)
            grid.setTextMatrix(1, c, QString());
        return;
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        showLine(grid, int(i) + 1, lines[i]);
}

ui::EntryGridPolicy unitDoseEditorPolicy(const UnitDoseLines& lines)
{
    ui::EntryGridPolicy p;
    p.exemptColumns = {col::kNumber, col::kDescription, col::kRequested, col::kStock, col::kAmount};
    p.kinds = {{col::kCode, ui::EditorKind::Picker},
               {col::kDosage, ui::EditorKind::Picker},
               {col::kQuantity, ui::EditorKind::Spinner}};
    p.maxLengths = {{col::kCode, 10}, {col::kDosage, 8}};
    p.figureColumns = {{col::kQuantity, core::figures::quantity()}};
    p.firstColumn = col::kCode;
    // After the remarks the editor goes on to the next line's code.
    p.lastMoveColumn = col::kRemarks;
    p.rowLocked = [&lines](int row) {
        if (row < 1 || row > int(lines.size()))
            return false;
        // A posted line keeps what went on its slip; a discontinued one
        // takes no dose (its cells show fillers a typed figure would hide under).
        const LineState s = lines[row - 1].state;
        return s == LineState::NotCharged || s == LineState::ByPassed || s == LineState::Discontinued
            || lines[row - 1].posted;
    };
    return p;
}

} // namespace unitdose
