/*
 * Turns RequestLine values into the cells of a ward request FlexGrid and sets the grid up.
 * cellText maps a column number to a line field through a RequestColumns table. showLine and
 * showLines write those texts, and the lines' pictures, into grid rows. layoutRequestGrid sizes
 * and hides the columns, and requestEditorPolicy tells the entry-grid editor which cells it may
 * edit and how.
 */
#include "requests/RequestGrid.h"

#include "core/EnteredFigures.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "requests/LinePictures.h"

#include "platform/vb/Twips.h"
#include "requests/RequestLine.h"

#include <QStyle>
#include <cmath>

namespace requests {

namespace {

QString mark(bool on)
{
    return on ? QStringLiteral("*") : QString();
}

// Only an unscanned or verified line shows a figure in the scan column; a line with no mark, or
// one still being judged, leaves the cell empty.
QString scanText(ScanMark scan)
{
    switch (scan) {
    case ScanMark::Unscanned:
        return QStringLiteral("0");
    case ScanMark::Verified:
        return QStringLiteral("1");
    case ScanMark::None:
    case ScanMark::Judging:
        break;
    }
    return {};
}

QString lineLabel(const RequestLine& line)
{
    if (line.number == 0)
        return {};
    return QString::number(line.number) + (line.genericPending ? QStringLiteral("+") : QString());
}

} // namespace

QString cellText(const RequestLine& l, const RequestColumns& c, int column)
{
    // Column 0 is the fixed label column. The other columns are matched in this order and the
    // first equal field wins, so a column no field names, such as the discount picture's, stays
    // empty.
    if (column == 0)
        return lineLabel(l);
    if (column == c.code) return l.code;
    if (column == c.description) return l.description;
    if (column == c.dosage) return l.shownDosage();
    if (column == c.requested) return l.requested.text;
    if (column == c.issued) return l.issued.text;
    if (column == c.stock) return l.stock.text;
    if (column == c.amount) return l.amount.text;
    if (column == c.remarks) return l.shownRemarks();
    if (column == c.unitPrice) return l.unitPrice.text;
    if (column == c.requestNumber) return l.requestNumber;
    if (column == c.nurse) return l.nurse;
    if (column == c.requestDate) return l.requestDate;
    if (column == c.discountMark) return mark(l.discounted);
    if (column == c.oldAmount) return l.oldAmount;
    if (column == c.requestedCode) return l.requestedCode;
    if (column == c.genericPending) return mark(l.genericPending);
    if (column == c.genericMark) return mark(l.genericRequest);
    if (column == c.genericName) return l.genericName;
    if (column == c.priceOut) return l.priceOut.text;
    if (column == c.secondPrice) return l.secondPrice.text;
    if (column == c.overStockChoice) return l.overStockChoice;
    if (column == c.fixedCharge) return l.fixedCharge.text;
    if (column == c.postedMark) return l.posted ? kPosted : QString();
    if (column == c.barCode) return l.barCode;
    if (column == c.scanMark) return scanText(l.scan);
    return {};
}

void showLine(ui::FlexGrid& grid, const RequestColumns& c, int row, const RequestLine& line)
{
    for (int col = 0; col < grid.cols(); ++col) {
        const QString text = cellText(line, c, col);
        // Only cells whose text changed are written, so a full refresh leaves unchanged cells
        // alone.
        if (text != grid.textMatrix(row, col))
            grid.setTextMatrix(row, col, text);
    }
    // Pictures are only ever set here, never cleared: a line whose picture went back to None keeps
    // whatever the cell already showed.
    if (line.scanPicture != LinePicture::None)
        grid.setCellPictureAt(row, 0, linePicture(line.scanPicture));
    if (line.discountPicture != LinePicture::None)
        grid.setCellPictureAt(row, c.discountPicture, linePicture(line.discountPicture));
}

void showLines(ui::FlexGrid& grid, const RequestColumns& c, const std::vector<RequestLine>& lines)
{
    // Row 0 is the header, and an empty list still keeps one blank body row. Example: 3 lines make
    // 4 rows, and rows 1 to 3 are filled.
    grid.setRows(std::max<int>(2, int(lines.size()) + 1));
    for (int r = 1; r <= int(lines.size()); ++r)
        showLine(grid, c, r, lines[r - 1]);
}

ui::EntryGridPolicy requestEditorPolicy(const std::vector<RequestLine>& lines, const RequestColumns& c,
                                        const QList<int>& exempt, bool refuseLoneZero)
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
    // The quantity is a number and nothing else: what the cell shows is what posts.
    policy.figureColumns.insert(c.issued, core::figures::quantity());
    policy.refuseLoneZero = refuseLoneZero;
    policy.firstColumn = 1;
    policy.lastMoveColumn = c.issued;
    // The lock reads the caller's vector each time the editor asks. It therefore sees later
    // changes to the lines, but the vector must outlive the policy.
    const std::vector<RequestLine>* all = &lines;
    policy.rowLocked = [all](int row) {
        // The header row and rows past the last line are never locked.
        return row >= 1 && row <= int(all->size()) && (*all)[row - 1].isCancelled();
    };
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
    // Example: a 12000-twip grid with unitDivisor 30 gives u = 400, so columns 2, 8 and 12 get
    // 2000 twips, columns 3 and 7 get 800, columns 4 and 5 get 600, and column 6 gets 300.
    const int u = int(std::lround(double(w) / shape.unitDivisor));
    for (int col = 0; col < shape.columns; ++col)
        g.setColWidth(col, 0);
    g.setColWidth(0, 300);
    for (int col : {2, 8, 12})
        g.setColWidth(col, 5 * u);
    for (int col : {3, 7})
        g.setColWidth(col, 2 * u);
    // The dosage column also shows a line's status word ("CANCELLED",
    // "DELAYED"): never narrower than the longest one in the grid's font.
    const int statusPixels = std::max(g.fontMetrics().horizontalAdvance(kCancelled),
                                      g.fontMetrics().horizontalAdvance(kDelayed))
        + 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1) + 6; // text margins, grid line
    // Column 3 is widened past 2u when the status word needs more room, with the pixel width
    // converted to twips.
    g.setColWidth(3, std::max(2 * u, vb::pixelsToTwips(statusPixels)));
    for (int col : {4, 5})
        g.setColWidth(col, 2 * u - 200);
    g.setColWidth(6, 2 * u - 500);
    // Example: with the same 12000-twip grid, c1 is 1050, so column 11 gets 1350 twips, column 13
    // gets 2100 and column 19 gets 5250.
    const int c1 = int(std::lround(double(w) / 16 + 300));
    g.setColWidth(1, c1);
    g.setColWidth(11, c1 + 300);
    g.setColWidth(13, 2 * c1);
    g.setColWidth(19, 5 * c1);
    g.setColWidth(shape.trailingColumn, 500);
    g.setColWidth(shape.trailingColumn + 1, 500);
    g.setColWidth(shape.trailingColumn + 2, c1);
    // Puts the current cell on the first body row's code column, just past the fixed row and
    // column.
    g.setRow(1);
    g.setCol(1);
}

} // namespace requests
