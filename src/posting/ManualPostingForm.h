#pragma once
// What the two manual posting forms (and the forms built like them) share:
// the entry grid of 30 lines with its cell editor, item and dosage entry,
// the quantity and remarks commit with the stock and over-quantity checks,
// the price change, cancelling a line, the running total, the Save and
// Print buttons that follow the lines, the antibiotic legend and closing with
// the unsaved-entry question. A form derives from it, builds its header and
// says through the hooks below how its patient, prices and total differ.
//
// The lines are ManualLine records the form owns (index 0 is grid row 1);
// the grid only shows them. Members are defined in ManualPostingForm.cpp
// (window, grid, buttons, closing) and ManualPostingForm_Lines.cpp (entry,
// commit, price change, cancel).
#include "entry/ItemPick.h"
#include "entry/QuantityCheck.h"
#include "entry/TypeABDiscount.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/UpDown.h"
#include "posting/ManualGrid.h"
#include "posting/ManualLine.h"
#include "posting/ManualPosting.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace ui {
class EntryGridEditor;
}

namespace posting {

class ManualPostingForm : public ui::Form {
    Q_OBJECT
public:
    // Controls both forms have (valid while loaded).
    QPointer<QGroupBox> fraPatInfo;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    QPointer<QLineEdit> txtDocCode;
    QPointer<QPushButton> cmdDocCode;
    QPointer<QGroupBox> Frame1;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QLabel> Label5; // "MDRP"
    QPointer<QLabel> lblPelmora;
    QPointer<QPushButton> cmdPosted;
    QPointer<QPushButton> cmdClearRow;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;
    QPointer<QGroupBox> Frame4; // the antibiotic legend
    QPointer<QLabel> lblRed;
    QPointer<QLabel> lblBlue;
    QPointer<QLabel> lblGreen;
    QPointer<QLabel> lblOrange;

    ui::EntryGridEditor* editor() const { return editor_; }
    const ManualLines& lines() const { return lines_; }
    const ManualLine& line(int row) const { return lines_.at(row - 1); }

    bool BlankRow(int row) const { return isBlank(line(row)); }
    bool CanSaveRow(int row) const { return savesLine(line(row)); }
    bool canSave() const;
    // "###0.00"
    QString TotalCharges() const;

    // Form state (it outlives a closing).
    bool blnSaved = false;     // the entry is saved: a further Save posts nothing
    bool blnPrinted = false;   // Print has posted and printed the entry
    bool blnPrintMode = false; // the save runs on behalf of Print, which prints each slip

    // The slip number the next posting will take, as the header shows it
    // (the posting takes and checks its own).
    static QString nextSlipNumber();

    // Handlers.
    void cmdEntry_Click();
    void txtEntry_DblClick();
    void flexMSEntry_DblClick();
    void cmdClearRow_Click();
    // What Clear Row does to the line and where the cursor goes after it: by
    // default the line is blanked in place and the cursor stays on its row.
    virtual void clearLine(int row);
    virtual void placeCursorAfterClear();
    void cmdClose_Click();
    virtual void cmdDocCode_Click() = 0;
    virtual void cmdPosted_Click() = 0;
    void cmdSave_Click();
    void cmdPrintSave_Click();
    // Empties the form for the next patient (after a posting).
    virtual void ClearAll() = 0;

    // ComputeAllDiscounts: every line with an amount before discount above 0
    // (and not skipped) gets the discount's net and its mark; every run starts
    // again from that base. Refused (false) while the discount cannot apply.
    bool applyDiscounts(const entry::TypeABDiscount& discount,
                        const std::function<bool(const ManualLine&)>& skip = {});
    // The discount's net and mark on the line of one grid row, from its
    // amount before discount; false (the line unchanged) when it takes none.
    bool discountLine(int row, const entry::TypeABDiscount& discount);
    // RemoveDiscounts: every discounted line gets its base back.
    void removeDiscounts();
    // The sum of the lines' discounts ("###0.00").
    QString TotalDiscount() const;

protected:
    explicit ManualPostingForm(const QString& name);

    // --- What the form says about itself ---
    virtual const ManualColumns& columns() const = 0;
    virtual int gridWidthTwips() const = 0;
    // The patient on the form (the number the item search and the Pelmora
    // and company rules ask about).
    virtual QString patientId() const = 0;
    // A patient is accepted on the form: lines can be saved against it.
    virtual bool hasPatient() const = 0;
    virtual void focusPatientBox() = 0;
    // The patient box shows again the patient the form holds (empty when
    // none): what was typed over it was not taken. Forms that take a new
    // patient only with an empty grid have nothing to put back.
    virtual void showTakenPatient() {}
    virtual entry::ItemPickRules pickRules() const = 0;
    virtual entry::QuantityCheckRules quantityRules() const { return {}; }
    // The grid's current line changed (the previous-orders panel follows it).
    virtual void currentLineChanged() {}
    // Runs before every item or dosage entry and every commit; false stops it.
    virtual bool beforeEntry() { return true; }
    // Prices an item picked into a line, or a substitute replacing its item.
    virtual void priceItem(ManualLine& line, const hospital::DrugItem& item, bool substitute) = 0;
    // What one unit of an item is charged when picked into a line (or, as a
    // substitute, when its quantity is committed): the drug picker lists it.
    double listedPrice(const hospital::DrugItem& item, bool substitute);
    // The total label after an item entry, a commit, a cancelled line or a price change.
    enum class TotalEvent { ItemEntry, Commit, CancelledLine, PriceChange, Discount };
    virtual void showTotal(TotalEvent event) = 0;
    // A change of the lines: the total shows it, and Save and Print follow
    // the lines however they changed (a commit made as the editor was left,
    // a discount applied, a line cancelled).
    void linesChanged(TotalEvent event);
    // CanSaveRow: a complete line (isComplete); a form whose lines are saved
    // whatever their amount says so (the zero check then names them).
    virtual bool savesLine(const ManualLine& line) const { return isComplete(line); }

    // --- Saving (ManualPostingForm_Save.cpp) ---
    // The requesting doctor's code and name as the header shows them.
    virtual QString doctorCode() const = 0;
    virtual QString doctorCaption() const = 0;
    // The supervisor who already approved charges for this patient at the
    // look-up (a closed bill's override); "" for none.
    virtual QString approvedBy() const { return {}; }
    virtual void focusDoctorBox() = 0;
    // What the passes post with: the patient, how a line becomes a stock-card line.
    virtual ManualPostingRequest postingRequest() = 0;
    // The slip number shown in the header (trimmed), and showing a new one.
    virtual QString shownSlip() const = 0;
    virtual void showSlip(const QString& slip) = 0;
    // The patient id the print rows of the shown slip are kept under.
    virtual QString printPatientId() const = 0;
    // Prints a committed slip; raises vb::AppError when it cannot.
    virtual void PrintChargeSlip(const QString& slip) = 0;
    // The form's own checks, first at Save and first at Print (the employee
    // form's account and credit limit); false stops it.
    virtual bool formChecksPass() { return true; }
    // Before the save's checks: a form with a discount panel asks whether a
    // ticked discount was applied; false stops the save.
    virtual bool discountsConfirmed() { return true; }
    // A double-click on a line's amount offers the price change (while gAllowPriceChange).
    virtual bool offersPriceChange() const { return true; }
    // At site DALVO a double-click on the grid allows the price change for item "14004" only.
    virtual bool setsPriceChangeAtDalvo() const { return true; }
    // The antibiotic classes shown: the dosage entry colours the line, the
    // legend is in view (while gShowColorAntibioticClass).
    virtual bool showsAntibioticColours() const;
    // A dosage entry puts its usual quantity on the line: on a line without a
    // quantity (false), or always (true: the line's amount waits for its
    // quantity to be committed again).
    virtual bool dosageReplacesQuantity() const { return false; }
    // The cell editor holds what is typed to 20 characters for the code, 8
    // for the dosage and 5 for the quantity (false: no limit but what the
    // hospital's columns take).
    virtual bool limitsTypedLength() const { return true; }
    // Save: the checks, then the passes; true when every line is posted.
    bool saveEntry();
    // Print/Save: its own checks, then the save, printing each slip.
    void printAndSave();
    bool zeroCheckPasses();
    // The copies of a charge slip: asked at site ZEK, else the setting.
    static int chargeSlipCopies(bool outPatient);
    bool prescriberCheckPasses();
    // What a form's save asks and how it slips its lines: the supervisor's
    // sign-in (while gIsHasValidation), the dangerous-drug prescriber check,
    // the most lines on one slip (gMaximumReceiptEntry).
    virtual bool asksSupervisorAtSave() const { return true; }
    virtual bool checksPrescriber() const { return true; }
    virtual int maxLinesPerSlip() const;

    // --- Shared work for the forms ---
    // The fixed dialog both forms are: caption, size in twips, Arial 9, key preview.
    void setUpWindow(ui::FormWindow& window, const QString& caption, int widthTwips, int heightTwips);
    // The "PELMORA  PATIENT" banner (hidden) and "List of Posted &Medicines"
    // along the top of the window, at their left edges in twips.
    void buildPelmoraBanner(ui::FormWindow& window, int left);
    void buildPostedButton(ui::FormWindow& window, int left);
    // fraPatInfo below them, with lblPatInfo(0) to (labelCount - 1); returns the frame.
    QWidget* buildPatientFrame(ui::FormWindow& window, const QString& caption, int width, int height, int labelCount);
    void buildGridFrame(ui::FormWindow& window, int left, int top, int width, int height);
    void buildButtons(ui::FormWindow& window, int top);
    void buildLegend(ui::FormWindow& window, int top, int width);
    void connectCommon();
    // Opening: the grid set up and disabled, the editor's policy and first
    // focus, the MDRP legend, the antibiotic legend (form height given).
    void openGrid();
    void showLegendWhenColoured(int formHeightTwips);
    // The opening both forms share: openGrid, the entry neither saved,
    // printed nor printing, the antibiotic legend (form height given).
    void openEntry(int colouredHeightTwips);
    // Lines entered for another patient (linesPatient) and not posted: the
    // pharmacist keeps them (false: the patient id is not taken, and the box
    // shows the patient they are for again) or lets them go with the grid
    // emptied.
    bool mayTakePatient(const QString& id, const QString& linesPatient);
    // A handler of the form, run trapped: an error becomes a message.
    template <class F>
    std::function<void()> trapped(void (F::*handler)())
    {
        F* form = static_cast<F*>(this);
        return [form, handler] { session::RunTrapped([form, handler] { (form->*handler)(); }); };
    }
    // Empties the lines and the grid (SetupEntryGrid) and disables it.
    void setUpEntryGrid();
    void enableGrid(bool on);
    // After a patient is taken by typing: the code cell of the first empty
    // line takes the focus (the grid enabled), so the item scanned next lands
    // on the line, not after the number in the patient box.
    void focusNextCode();
    void showRow(int row);
    void showAllRows();
    void updateButtons();
    // Save and Print as the lines and the patient allow.
    void updateSaveCommands();
    void hideCellEditor();
    // The cell editor closes when the focus comes to one of the header's
    // controls; what was typed in it was taken or refused as the focus left
    // it, and a refusal brought the focus back (that change is stale).
    void closeEditorForHeader(QWidget& window, QList<QPointer<QWidget>> header);
    ManualLine& editLine() { return lines_[flexMSEntry->row() - 1]; }
    // The item fill shared by entry and substitute: code, description, stock, prices.
    void placeItem(ManualLine& line, const QString& code, const hospital::DrugItem& item, bool substitute);

    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;

    ui::EntryGridEditor* editor_ = nullptr;
    ManualLines lines_;

private:
    void itemEntry();
    void dosageEntry();
    void quantityCommit();
    // The checks of a quantity for the line at index (stock, substitute,
    // over-quantity), as a committed one gets them.
    entry::QuantityCheck checkQuantityOf(int index, double quantity);
    // An item placed on a line whose quantity is above the item's stock.
    void checkQuantityOfNewItem(int index);
    void acceptEdit(const QString& text);
    void refuseEdit();
    void enterCell();
    bool escapeFromGrid_ = false;
};

} // namespace posting
