#pragma once
// "Communication File Entry ( IN-PATIENT )": the pending ward requests of one
// admitted patient, priced line by line, edited through the entry-grid
// editor, and posted to the patient's account on Save or Print/Save under
// charge-slip numbers.
//
// The main window sets RequestedStationID and then PatientID, shows the form
// modally and, once it has closed, reloads its list unless CancelledForm.
//
// Its members are defined in frmCommEntry.cpp (opening, loading, pricing)
// and in frmCommEntry_Line.cpp, _Save.cpp, _Scan.cpp and _Commands.cpp.
#include "hospital/components/DrugItem.h"
#include "hospital/components/Patient.h"
#include "hospital/components/StockCardLine.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "requests/InpatientPricing.h"
#include "requests/RequestLines.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QSet>
#include <QString>

namespace ui {
class EntryGridEditor;
} // namespace ui

namespace requests {

class frmCommEntry : public ui::Form {
    Q_OBJECT
public:
    frmCommEntry();

    // Public properties (they survive closing).
    QString PatientID;
    QString RequestedStationID;
    QString Station; // exists, never used
    bool CancelledForm = false;

    // Save modes.
    bool LinesSaved = false;
    bool PrintMode = false;
    bool PostingStarted = false;

    static constexpr int kColumns = 28;
    // The grid's column numbers: in-patient, or the out-patient form's.
    const RequestColumns& columns() const { return *columns_; }

    // Controls (valid while loaded).
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QPointer<QLineEdit> txtDocCode;
    QPointer<QPushButton> cmdDocCode;
    QPointer<QLabel> lblTargetLocationID;
    QPointer<QLabel> lblExecPackage;
    QPointer<QLabel> lblVIP;
    QPointer<QLabel> lblPelmora;
    QPointer<QLabel> lblRoomClass;
    QPointer<QLabel> lblMarkUp;
    QPointer<QLabel> lblMDRP;
    QPointer<QLabel> lblSC;
    QPointer<QCheckBox> chkSenior;
    QPointer<QLineEdit> txtDiscount;
    QPointer<QCheckBox> chkOPPrice;
    QPointer<QGroupBox> fraFontColor;
    QPointer<QLabel> lblRed;
    QPointer<QLabel> lblBlue;
    QPointer<QLabel> lblGreen;
    QPointer<QLabel> lblOrange;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<ui::FlexGrid> flexMSHPrevious;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QPushButton> cmdCancel;
    QPointer<QPushButton> cmdDelay;
    QPointer<QPushButton> cmdDrugProfile;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;
    QPointer<QPushButton> cmdPosted;
    QPointer<QPushButton> cmdPrintBarCode;
    QPointer<QTimer> timerB;

    ui::EntryGridEditor* editor() const { return editor_; }
    RequestLines lines() const;

    // Row and form checks.
    bool BlankRow(int row) const { return lines().BlankRow(row); }
    bool CanSaveRow(int row) const { return lines().CanSaveRow(row); }
    bool canSave() const { return lines().canSave(); }
    QString TotalCharges() const { return lines().TotalCharges(); }
    bool CheckUnPrinted() const { return lines().CheckUnPrinted(); }
    int InactiveDrugs();

    // Handlers.
    void cmdSave_Click();
    virtual void cmdPrintSave_Click();
    void cmdClose_Click();
    void cmdCancel_Click();
    void cmdDelay_Click();
    void cmdDocCode_Click();
    void cmdDrugProfile_Click();
    virtual void cmdPosted_Click();
    void cmdEntry_Click();
    void txtEntry_DblClick();
    void flexMSEntry_DblClick();
    void chkOPPrice_Click();
    void timerB_Timer();
    virtual void PrintChargeSlip();

    // Row marks and previous orders.
    void Mark_FixedPrice();
    void MarkAntiBiotic();
    void LoadListProfile(const QString& patientId, const QString& itemCode, int row);

    // The ilsGrid picture a line shows in its "S.C. Discount" cell: 1 no
    // discount, 2 discount applied, 3 set aside, 0 none.
    int discountPicture(int row) const { return discountPictures_.value(row, 0); }

    // The line under barcode verification (set by the grid's EnterCell in
    // barcode mode, moved on by each verified line).
    int ScanRow = 0;

protected:
    // The out-patient form shares this form's work, configured by the hooks
    // below where the two forms differ.
    frmCommEntry(const QString& formName, const RequestColumns& columns);

    // What both forms forget at each opening: saved/print flags, price
    // overrides, discount pictures, the target location, the lock, the senior
    // flag and the scan row; then the MDRP label and the empty patient lines.
    void resetForOpening();

    // The cells every loaded request line fills alike, on both forms: dosage,
    // requested and issued quantity, remarks, request number, nurse, date.
    void fillRequestCells(int row, const db::Recordset& pending, const QString& quantity);
    // The cells of a line requested by generic: no stock or price until an
    // item is chosen, the generic marks, and its fixed charge.
    void fillGenericCells(int row, const QString& code, const QString& generic);

    // Unit price cells of an item entered or substituted on row (column 9,
    // the second price of column 21; the out-patient form also column 20).
    virtual void writeItemPrices(int row, const hospital::DrugItem& item);
    // A Change Request of barcode verification fills the line (out-patient:
    // its own unit-price rule).
    virtual void fillChangedLine(int row) { fillLine(row); }
    // The stock-card line of a posted row.
    virtual hospital::StockCardLine stockCardLine(int row, const QString& slip, double amount, const QString& when);
    // The unit price a line without an amount is posted at.
    virtual double fallbackUnitPrice();
    // The user id under which the charge print rows are cleared before posting.
    virtual QString chargePrintUser() const;
    // Item entry: the out-patient form enters a found item even when the
    // drug list gave no usable code, and refocuses an empty editor.
    virtual bool entryNeedsUsableCode() const { return true; }
    // Barcode verification: the picture of a line cancelled from the
    // mismatch dialog (in-patient: the check, out-patient: the wrong mark).
    virtual bool cancelledScanShowsWrong() const { return false; }
    // Save buttons after the grid had the focus.
    virtual void gridFocusHandled();
    void enterCell();
    void refreshTotal();
    QString trimmedCaption(int index) const;
    QString stationName() const;
    void fillLine(int row);
    void setDiscountPicture(int row, int picture);
    // Barcode mode: every line's column 0 shows the mark of the kind of line
    // loaded last (the second ilsGrid picture after a generic request, the
    // unchecked scan mark after an item).
    void markScanColumn(bool afterGeneric);
    void post(const QString& verifierId);
    // The checks Print/Save makes before it saves (doctor, zero values,
    // duplicates, dangerous-drug prescriber); false after a refusal.
    bool printSaveChecks();
    bool searchItem(const QString& code);
    void verifyScan(bool usable);
    void acceptScan(bool wrongPicture);
    void refuseScan();

    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    // Opening.
    void setUpGrid();
    bool openPatient();
    void loadLines(db::Recordset& pending);
    void lockEntry();
    InpatientPriceRules priceRules() const;
    static bool IsMedicareItem(const QString& itemId);

    // Editor hand-offs.

    // Item entry.
    bool pickItemCode(bool& usable);
    void enterDosage(bool& entered);

    // Commit.
    enum class Substitution { NoPick, NotFound, Replaced };
    Substitution substitute(int row);
    void recomputeAmount(int row, double quantity);
    void reapplyDiscount(int row);

    // Save.
    void saveChecks();

protected:
    ui::EntryGridEditor* editor_ = nullptr;
    hospital::PatientInfo patient_;   // the admission as loaded at the opening
    QSet<int> overriddenPrice_;       // lines whose unit price the price dialog changed
    QHash<int, int> discountPictures_;
    QString targetLocation_;
    bool barcodeSlip_ = false;
    bool entryLocked_ = false;
    bool senior_ = false;
    QIcon pictures_[3];
    const RequestColumns* columns_ = &kInpatientColumns;
};

} // namespace requests
