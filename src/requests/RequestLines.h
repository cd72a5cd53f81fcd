#pragma once
// The lines of a ward request grid and the rules every request entry form
// applies to them: which line is blank, complete, cancelled or delayed, the
// amount total, what is still to post, and the entry-grid editor's policy.
// The in-patient and out-patient forms (and the later entry forms that share
// the request grid's layout) differ only in a few column numbers, which
// RequestColumns names.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/UpDown.h"

#include <QString>

namespace ui {
class FlexGrid;
}

namespace requests {

inline const QString kCancelled = QStringLiteral("CANCELLED");
inline const QString kDelayed = QStringLiteral("DELAYED");
inline const QString kNotCharged = QStringLiteral("XXX"); // filler of a set-aside line
inline const QString kPosted = QStringLiteral("P");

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
    bool scanMarkByValue = false; // out-patient: 1.0 counts as scanned
};

// The in-patient request grid (28 columns) and the out-patient one (27).
inline constexpr RequestColumns kInpatientColumns{};
inline constexpr RequestColumns kOutpatientColumns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                   17, 18, 19, 20, 21, 22, 23, 24, 25, 26, true};

class RequestLines {
public:
    RequestLines(const ui::FlexGrid& grid, const RequestColumns& columns, bool barcodeMode)
        : grid_(grid), c_(columns), barcode_(barcodeMode)
    {
    }

    const RequestColumns& columns() const { return c_; }

    // Every cell from column 1 on is blank (column 0 is the line number).
    bool BlankRow(int row) const;
    // Complete (item, dosage, quantity and amount above 0, no open generic,
    // scanned in barcode mode) or set aside ("XXX" issued).
    bool CanSaveRow(int row) const;
    // True when no line is filled in, or every line can be saved.
    bool canSave() const;
    // The amount total, "###0.00".
    QString TotalCharges() const;
    // A line with a code, no posted mark and not set aside.
    bool CheckUnPrinted() const;

    QString status(int row) const;
    bool isCancelled(int row) const { return status(row) == kCancelled; }
    bool isSetAside(int row) const { return status(row) == kCancelled || status(row) == kDelayed; }
    // Rows whose amount and code say they are charged (not "XXX", code set).
    bool isChargedLine(int row) const;

private:
    const ui::FlexGrid& grid_;
    RequestColumns c_;
    bool barcode_;
};

// Writes the status word into the dosage and remarks cells and "XXX" into
// the requested, issued, stock and amount cells.
void markSetAside(ui::FlexGrid& grid, const RequestColumns& columns, int row, const QString& word);

// The editor policy of the ward request forms: the item code and dosage get
// the picker, the issued quantity the spinner, the dosage at most 8
// characters; cancelled lines never get the editor; the "S.C. Discount" cell
// is a toggle, not an editor cell. exempt lists the form's exempt columns.
ui::EntryGridPolicy requestEditorPolicy(const ui::FlexGrid& grid, const RequestColumns& columns,
                                        const QList<int>& exempt, bool refuseLoneZero);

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

} // namespace requests
