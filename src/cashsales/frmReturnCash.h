#pragma once
// "Credit Advise": lines of a paid cash receipt taken back. The pharmacist
// looks the receipt up by its OR number, picks its lines (frmPostedOR), types
// the quantity taken back of each, and saves: the advice is written whole
// under a new advice number and may be printed.
//
// The main window shows the form modally; it sets and reads nothing.
#include "cashsales/CreditAdvice.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace ui {
class EntryGridEditor;
}

namespace cashsales {

namespace advicecol {
inline constexpr int kOR = 0;
inline constexpr int kCode = 1;
inline constexpr int kDescription = 2;
inline constexpr int kIssued = 3;
inline constexpr int kQuantity = 4;
inline constexpr int kUnitPrice = 5;
inline constexpr int kBalance = 6;
inline constexpr int kAmount = 7;
inline constexpr int kReturned = 8;
inline constexpr int kCount = 9;
} // namespace advicecol

class frmReturnCash : public ui::Form {
    Q_OBJECT
public:
    frmReturnCash();
    ~frmReturnCash() override;

    // The advice number of the last save of the run ("" until then).
    static QString LastAdviceNumber;

    QPointer<QLineEdit> txtORNumber;
    QPointer<QPushButton> cmdORNumber;
    QPointer<QLabel> lblPayee;
    QPointer<QLabel> lblTotal;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QPushButton> cmdReprint;
    QPointer<QPushButton> cmdRemoveLine;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

    ui::EntryGridEditor* editor() const { return editor_; }
    const CreditAdviceLines& lines() const { return lines_; }

    void cmdORNumber_Click();
    void cmdEntry_Click();    // pick a receipt line
    void txtEntry_DblClick(); // the quantity (or the pick on the code)
    void cmdRemoveLine_Click();
    void cmdSave_Click();
    void cmdPrintSave_Click();
    void cmdReprint_Click();
    void ClearAll();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The save; the advice number it wrote, "" when it wrote nothing.
    QString SaveCreditAdvice();
    void showRow(int row);
    void updateButtons();
    // Total Charges: what the lines on the grid add up to.
    void showTotal();

    ui::EntryGridEditor* editor_ = nullptr;
    CreditAdviceLines lines_;
    QString payee_;
};

} // namespace cashsales
