#pragma once
// How a ward request grid shows its lines: the column of each field, the
// grid's shape, the text and pictures of a line's cells, and the entry-grid
// editor's policy on it. The in-patient and out-patient grids differ in a few
// column numbers, which RequestColumns names.
#include "platform/ui/EntryGridEditor.h"
#include "requests/RequestLine.h"

#include <QString>
#include <vector>

namespace ui {
class FlexGrid;
}

namespace requests {

struct RequestColumns {
    int code = 1;
    int description = 2;
    int dosage = 3;          // also the status word of a set-aside line
    int requested = 4;
    int issued = 5;
    int stock = 6;
    int amount = 7;
    int remarks = 8;
    int unitPrice = 9;
    int requestNumber = 10;
    int discountPicture = 11;
    int nurse = 12;
    int requestDate = 13;
    int discountMark = 14;
    int oldAmount = 15;
    int requestedCode = 16;
    int genericPending = 17; // "*" while a generic request has no item
    int genericMark = 18;
    int genericName = 19;
    int priceOut = 20;
    int secondPrice = 21;    // where a price override keeps its price
    int overStockChoice = 23;
    int fixedCharge = 24;
    int postedMark = 25;
    int barCode = 26;
    int scanMark = 27;
};

// The in-patient request grid (28 columns) and the out-patient one (27).
inline constexpr RequestColumns kInpatientColumns{};
inline constexpr RequestColumns kOutpatientColumns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// The ward request grids' shape: one fixed row and column, every column
// hidden but the ones shown, widths in twips derived from the grid's width.
// The in-patient and out-patient forms differ in the column count, the width
// unit (gridWidth / unitDivisor) and the three trailing columns shown.
struct RequestGridShape {
    int columns = 0;
    QString format;
    int gridWidthTwips = 0;
    int unitDivisor = 0;
    int trailingColumn = 0; // first of the three trailing columns (500, 500, c1)
};
void layoutRequestGrid(ui::FlexGrid& grid, const RequestGridShape& shape);

// The text a line shows in a column.
QString cellText(const RequestLine& line, const RequestColumns& columns, int column);

// Writes the line's texts into grid row `row` (its pictures too, once it has
// any); colours are the form's.
void showLine(ui::FlexGrid& grid, const RequestColumns& columns, int row, const RequestLine& line);
// Makes the grid one row per line (at least one) and shows every line.
void showLines(ui::FlexGrid& grid, const RequestColumns& columns, const std::vector<RequestLine>& lines);

// The editor policy of the ward request forms: the item code and dosage get
// the picker, the issued quantity the spinner and only numbers, the dosage at
// most 8 characters; cancelled lines never get the editor; the "S.C.
// Discount" cell is a toggle, not an editor cell. exempt lists the form's
// exempt columns.
ui::EntryGridPolicy requestEditorPolicy(const std::vector<RequestLine>& lines, const RequestColumns& columns,
                                        const QList<int>& exempt, bool refuseLoneZero);

} // namespace requests
