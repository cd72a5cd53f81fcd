#pragma once
// "Automatic Dispensing ( Unit Dose )": an admitted patient's unit-dose
// orders for the day, priced, with stock, and the patient's earlier issues of
// the selected item. The pharmacist by-passes or discontinues lines, corrects
// codes, dosages and quantities, then saves or prints the charge slip.
//
// The main window sets PatientID (the admission number as listed) and shows
// the form modally; it reads nothing back.
//
// The form computes with its lines (UnitDoseLine records in a vector it
// owns; the grid shows them) and the patient it captured at the opening. Its
// members are defined in frmUDEntry.cpp (window, opening, lists, closing),
// frmUDEntry_Grid.cpp (the editor's entries, by-pass, discontinue) and
// frmUDEntry_Commands.cpp (drug profile, posted list) and frmUDEntry_Save.cpp
// (Save, Print, Print Barcode).
#include "hospital/components/Patient.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/UpDown.h"
#include "unitdose/UnitDoseRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <functional>

namespace ui {
class EntryGridEditor;
} // namespace ui

namespace unitdose {

class frmUDEntry : public ui::Form {
    Q_OBJECT
public:
    frmUDEntry();
    ~frmUDEntry() override;

    // Public property (it survives closing): the admission number, untrimmed, as listed.
    QString PatientID;

    // Controls (valid while loaded).
    QPointer<QLabel> lblPelmora;
    QPointer<QPushButton> cmdPosted;
    QPointer<QGroupBox> fraPatInfo;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QPointer<QGroupBox> Frame4;
    QPointer<QRadioButton> Option1; // "&All"
    QPointer<QRadioButton> Option2; // "&For Unit Dose Only"
    QPointer<QGroupBox> Frame1;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QPushButton> cmdCancel; // "&By-Pass Request"
    QPointer<QPushButton> cmdDiscontinue;
    QPointer<QPushButton> cmdPrintBarcode;
    QPointer<QPushButton> cmdDrugProfile;
    QPointer<QPushButton> cmdPrintSave; // "&Print"
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;
    QPointer<QGroupBox> Frame2;
    QPointer<ui::FlexGrid> flexMSHPrevious;

    ui::EntryGridEditor* editor() const { return editor_; }

    // The lines (index 0 is grid row 1) and the patient the opening captured.
    const UnitDoseLines& lines() const { return lines_; }
    const hospital::PatientInfo& patient() const { return patient_; }
    bool patientLoaded() const { return patientLoaded_; }

    // Form state (all false after every opening).
    bool blnSaved = false;     // a save took at least one line
    bool blnPrintMode = false; // the save runs on behalf of Print
    bool blnSaveDone = false;  // the save has run
    bool blnPrinted = false;   // Print has run

    // Lists and checks.
    void LoadUnitDoseList(const QString& filter);
    void LoadListProfile(const QString& idNum, const QString& itemId, int row);
    bool AllByPassed() const { return allByPassed(lines_); }
    QString TotalCharges() const { return totalCharges(lines_); }
    bool CanSaveRow(int row) const;
    bool canSave() const { return unitdose::canSave(lines_); }
    int EntryCheck() const { return firstIncompleteLine(lines_); }

    // Handlers.
    void cmdCancel_Click();      // By-Pass
    void cmdDiscontinue_Click();
    void cmdEntry_Click();       // item or dosage entry
    void txtEntry_DblClick();    // the commit of the edited cell
    void cmdSave_Click();
    void cmdPrintSave_Click();   // save, then print the slip it posted
    void cmdPrintBarcode_Click(); // print the shown slip without saving
    void cmdDrugProfile_Click();
    void cmdPosted_Click();
    void cmdClose_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void buildHeader(ui::FormWindow& window);
    void buildGrids(ui::FormWindow& window);
    void buildButtons(ui::FormWindow& window);
    void connectControls();

    // The list read again for the drug type chosen, once the pharmacist
    // agrees to lose what was entered; else listedBy is chosen again.
    void chooseDrugType(const QString& filter, QRadioButton* listedBy);
    void showPatient();
    void setCaption(int index, const QString& text);
    QString trimmedCaption(int index) const;
    // The admission the orders belong to: the loaded patient's, else PatientID.
    QString admission() const;
    UnitDoseLine* currentLine();
    void showRow(int row);
    void refreshTotal(bool leadingBlank);

    // Asks the question, marks the current line (by-pass, discontinue) and
    // disables the button that did it.
    void markCurrentLine(const QString& question, QPushButton* button,
                         const std::function<void(UnitDoseLine&)>& mark);

    // Button states after entering a cell and after the grid had the focus.
    void enterCell();
    void gridFocusHandled();
    void setSetAsideButtons();

    // Entries of the editor.
    void enterItem(int row);
    void enterDosage(int row);
    void commitQuantity(int row);
    // The over-stock and large-quantity questions for a quantity on the line
    // (a substitute may take the line's place): whether it is taken.
    bool quantityTaken(int row, double quantity);
    // A line's issued mark follows its item: once another item takes the
    // line, the mark says whether that item was issued to the patient today.
    void markIssuedItem(UnitDoseLine& line, const QString& itemBefore);
    void commitRemarks(int row);
    // Refocuses the open editor (an entry that did not go through).
    void keepEditing();

    // Posting (frmUDEntry_Save.cpp).
    struct SaveOutcome {
        QString slip;          // the slip it posted; "" for none
        bool complete = false; // every line it took is done
    };
    SaveOutcome save();
    void PrintChargeSlip(const QString& slip);

    ui::EntryGridEditor* editor_ = nullptr;
    UnitDoseLines lines_;
    UnitDoseLines listed_; // the lines as the list was read: closing asks only where work would be lost
    hospital::PatientInfo patient_;
    bool patientLoaded_ = false;
};

} // namespace unitdose
