#pragma once
// "Pharmacy Cash Sales": a patient's transcribed prescription sold for cash.
// For every requested generic the pharmacist chooses the product, sets the
// quantity, may discount the lines (type A or B), takes the tendered cash and
// prints: the sale is numbered, written to the stock card and its receipt
// printed.
//
// The main window sets IDNum and RoomID (the transcription's patient and
// room) and shows the form modally; it reloads its list when EntrySaved.
//
// The form computes with its lines (CashSaleLine records in a vector it
// owns; the grid shows them). Its members are defined in frmEntryCash.cpp
// (window, opening, lines, editor, totals, closing) and frmEntryCash_Save.cpp
// (the save and the receipt).
#include "cashsales/CashSaleLine.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/UpDown.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace ui {
class EntryGridEditor;
}
namespace entry {
class TypeABPanel;
}

namespace cashsales {

class frmEntryCash : public ui::Form {
    Q_OBJECT
public:
    frmEntryCash();
    ~frmEntryCash() override;

    // Properties set by the caller (they survive closing).
    QString IDNum;
    QString RoomID;
    bool EntrySaved = false; // a sale was saved; false at every opening

    // Controls (valid while loaded).
    QPointer<QGroupBox> Frame1;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    QPointer<QLabel> lblCSSlip;
    QPointer<QGroupBox> Frame2;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QGroupBox> Frame3;
    QPointer<QLineEdit> txtCash;
    QPointer<QLabel> lblTotal;
    QPointer<QLabel> lblChange;
    QPointer<QLabel> lblDiscountTitle;
    QPointer<QLabel> lblDiscount;
    QPointer<QGroupBox> Frame4;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdClose;

    ui::EntryGridEditor* editor() const { return editor_; }
    entry::TypeABPanel* discountPanel() const { return panel_; }
    const CashSaleLines& lines() const { return lines_; }

    // Checks and totals.
    bool canSave() const;
    QString NoSaveRows() const;
    QString TotalCharges();
    void ComputeChange();
    void ClearAll(bool clearTotals);
    void OtherDiscountItems();

    // Handlers.
    void cmdEntry_Click();    // item entry
    void txtEntry_DblClick(); // the commit of the edited cell
    void txtCash_KeyPress(int& keyAscii);
    // The cash tendered: the box's figure when its rule takes one above 0.
    std::optional<vb::Money> tenderedCash() const;
    void cmdPrintSave_Click();
    void cmdClose_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(ui::FormWindow& window);
    void buildLines(ui::FormWindow& window);
    void buildCash(ui::FormWindow& window);
    void connectControls();

    void loadLines();
    void showRow(int row);
    void refreshTotals();
    void updatePrintButton();
    CashSaleLine* lineAt(int row);
    bool isDuplicate(const QString& code, int row) const;
    // Fills the line from the item snapshot just searched.
    void takeProduct(CashSaleLine& line, bool withClass);
    void commitQuantity(int row);
    void keepEditing();
    void printReceipt();

    QPointer<QLabel> nameCaption_;
    QPointer<QLabel> doctorCaption_;
    ui::EntryGridEditor* editor_ = nullptr;
    entry::TypeABPanel* panel_ = nullptr;
    CashSaleLines lines_;
    bool cleared_ = false;
    bool firstActivation_ = false;
    bool saved_ = false; // the save closes the form without the question
};

} // namespace cashsales
