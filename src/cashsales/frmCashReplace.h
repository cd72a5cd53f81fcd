#pragma once
// "Replace Medicine": the items of a paid cash receipt exchanged for other
// items of equal or lesser value. The pharmacist looks the receipt up by its
// OR number, enters the new items and their quantities (each priced at the
// item's out-patient price, its amount rounded up to the next quarter) and
// saves: every line of the receipt is reversed and the new lines written,
// all under the receipt's number, and Print then prints the replacement slip.
//
// The form keeps the receipt as looked up and its new lines in
// ReplacementLine records (the grids show them). Its members are defined in
// frmCashReplace.cpp (window, look-up, lines, editor, closing) and
// frmCashReplace_Save.cpp (the save and the slip).
#include "cashsales/CashSaleQueries.h"
#include "cashsales/ReplacementLine.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace ui {
class EntryGridEditor;
}

namespace cashsales {

namespace replacecol {
inline constexpr int kNumber = 0;
inline constexpr int kCode = 1;
inline constexpr int kDescription = 2;
inline constexpr int kUnitPrice = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kStock = 5;
inline constexpr int kAmount = 6;
inline constexpr int kRemarks = 7;
inline constexpr int kPriceWhenTaken = 8;
inline constexpr int kCount = 16;
} // namespace replacecol

class frmCashReplace : public ui::Form {
    Q_OBJECT
public:
    frmCashReplace();
    ~frmCashReplace() override;

    // Controls (valid while loaded).
    QPointer<QGroupBox> Frame4;
    QPointer<QLineEdit> txtORNumber;
    QPointer<QPushButton> cmdORNumber;
    QPointer<ui::BoundGrid> flexGrdReplace;
    QPointer<QLabel> lblTotalReplace;
    QPointer<QLineEdit> txtPatName;
    QPointer<QGroupBox> Frame1;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QGroupBox> Frame3;
    QPointer<QLabel> lblTotal;
    QPointer<QLabel> lblDiscount;
    QPointer<QPushButton> cmdClearRow;
    QPointer<QPushButton> cmdClearAll;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdClose;

    ui::EntryGridEditor* editor() const { return editor_; }
    const ReplacementLines& lines() const { return lines_; }
    // The receipt looked up last (none after a failed look-up).
    const std::optional<ReceiptToReplace>& receipt() const { return receipt_; }

    bool canSave() const;
    QString TotalCharges() const;
    void ClearAll(bool clearTotal);

    // Handlers.
    void cmdORNumber_Click();   // the receipt look-up
    void cmdEntry_Click();      // item entry
    void txtEntry_DblClick();   // the commit of the edited cell
    void flexMSEntry_DblClick(); // the price change
    void cmdClearRow_Click();
    void cmdSave_Click();
    void cmdPrintSave_Click();
    void cmdClose_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildReceipt(ui::FormWindow& window);
    void buildLines(ui::FormWindow& window);
    void buildButtons(ui::FormWindow& window);
    void connectControls();
    void layOutLines();
    // No receipt, as the form opens: none stays on the screen to be
    // reversed, its lines, total and payer gone.
    void clearReceipt();
    void showRow(int row);
    void showRows();
    void refreshTotal();
    void updateClearRow();
    ReplacementLine* lineAt(int row);
    bool isDuplicate(const QString& code, int row) const;
    void commitQuantity(int row);
    void keepEditing();
    // The save; true when the replacement was written.
    bool SaveReplacement();
    void PrintReplacementOR(const QString& refnum);

    ui::EntryGridEditor* editor_ = nullptr;
    ReplacementLines lines_;
    std::optional<ReceiptToReplace> receipt_;
    bool saved_ = false; // the save closes the form without the question
};

} // namespace cashsales
