#pragma once
// "Communication File Entry ( IN-PATIENT )": the pending ward requests of one
// admitted patient, priced line by line, edited through the entry-grid
// editor, and posted to the patient's account on Save or Print/Save under
// charge-slip numbers.
//
// The main window sets RequestedStationID and then PatientID, shows the form
// modally and, once it has closed, reloads its list unless CancelledForm.
//
// The form computes with its lines (RequestLine records in a vector it owns;
// the grid shows them) and the patient it captured at the opening; its rules,
// queries and posting live beside it (RequestLineRules, SaveChecks,
// RequestQueries, RequestPosting). Its members are defined in
// frmCommEntry.cpp (window, opening, activation, marks) and in
// frmCommEntry_Line.cpp, _Save.cpp, _Scan.cpp and _Commands.cpp.
#include "platform/ui/Blink.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "hospital/components/Patient.h"
#include "requests/ItemFactsCache.h"
#include "requests/RequestCancel.h"
#include "requests/RequestGrid.h"
#include "requests/RequestKind.h"
#include "requests/RequestLineRules.h"
#include "requests/RequestPatient.h"
#include "requests/RequestPosting.h"
#include "requests/SaveChecks.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

namespace db {
class Recordset;
} // namespace db

namespace ui {
class EntryGridEditor;
} // namespace ui

namespace requests {

class frmCommEntry : public ui::Form {
    Q_OBJECT
public:
    frmCommEntry();
    ~frmCommEntry() override;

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
    QPointer<ui::Blink> timerB; // the VIP label's blink

    ui::EntryGridEditor* editor() const { return editor_; }

    // The request's lines (index 0 is grid row 1) and its patient as the
    // opening captured them.
    const RequestLines& requestLines() const { return lines_; }
    RequestLine& line(int row) { return lines_.at(row - 1); }
    const RequestPatient& patient() const { return patient_; }
    // The patient id as the header shows it (behind one blank), "" for none.
    QString shownPatientId() const { return patient_.loaded ? QStringLiteral(" ") + patient_.id : QString(); }

    // Row and form checks.
    bool BlankRow(int row) const { return isBlank(lines_.at(row - 1)); }
    bool CanSaveRow(int row) const;
    // The lines can be saved and a save would write something: closing
    // asks, and Save is offered, only then.
    bool canSave() const;
    QString TotalCharges() const { return totalCharges(lines_); }
    bool CheckUnPrinted() const { return hasLineToPost(lines_); }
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
    // Prints the charge slip of a posted slip number.
    virtual void PrintChargeSlip(const QString& slip);

    // Row marks and previous orders.
    void Mark_FixedPrice();
    void MarkAntiBiotic();
    // The line's code and description in the antibiotic class colour of the
    // item it holds now (bold), else in the colour its price type gives them.
    void markAntibioticClass(int row);
    void LoadListProfile(const QString& patientId, const QString& itemCode, int row);

    // The picture a line shows in its "S.C. Discount" cell: 1 no discount, 2
    // discount applied, 3 set aside, 0 none.
    int discountPicture(int row) const;

    // The line under barcode verification (set by the grid's EnterCell in
    // barcode mode, moved on by each verified line).
    int ScanRow = 0;

protected:
    // The out-patient form shares this form's work, configured by its
    // request kind and the hooks below where the two forms differ.
    frmCommEntry(const QString& formName, const RequestColumns& columns);

    // What both forms forget at each opening: saved/print flags, the lines,
    // the patient, the switches read once per opening, the lock and the scan
    // row; then the MDRP label and the empty patient lines.
    void resetForOpening();
    // Lists the pending requests as the form's lines and shows them: the
    // total, the marks, the previous orders of the current line.
    void listRequests(db::Recordset& pending);
    // Takes the form's lines and shows them.
    void showRequestLines();
    void showRow(int row);
    void setCaption(int index, const QString& text);
    // The header of the captured patient, the doctor as given.
    void showPatient(const QString& doctorCode, const QString& doctorCaption);
    // The senior-citizen discount prepared, or its column hidden.
    void showSeniorStatus();
    void setDoctor(const QString& code, const QString& caption);
    void setShownSlip(const QString& caption);
    // Nothing can be entered, saved or cancelled (a closed bill, no patient):
    // lockReason_ says why, else there is no patient.
    void lockEntry();
    // The end of every opening: Cancel Request and Save as the patient's
    // lines allow, and in barcode mode the scan box on the first line.
    void readyLinesForWork();
    // The focus the form opens with: the lines, where the pharmacist's work
    // starts (the editor the opening placed for a scan, else the grid, whose
    // first focus opens the editor on the current cell).
    void focusWhereWorkStarts();

    // Item entry: the out-patient form enters a found item even when the
    // drug list gave no usable code, and refocuses an empty editor.
    virtual bool entryNeedsUsableCode() const { return true; }
    // Barcode verification: the picture of a line cancelled from the
    // mismatch dialog (in-patient: the check, out-patient: the wrong mark).
    virtual bool cancelledScanShowsWrong() const { return false; }
    // Save buttons after the grid had the focus.
    void gridFocusHandled();
    // In barcode mode Save goes only with a scanned current line.
    virtual bool saveNeedsScannedCurrentLine() const { return true; }
    // What keeps Save and Print/Save off, as the pharmacist reads it when
    // trying them; "" when nothing does.
    QString saveHeldBack() const;
    // The checks of Save and those Print/Save makes before it saves.
    virtual const QList<SaveCheck>& savePlan() const { return saveChecks(); }
    virtual const QList<SaveCheck>& printSavePlan() const { return printSaveChecks(); }
    // Where the form's requests wait, when not in the ward's queue.
    virtual void configurePosting(PostingRequest&) const {}
    // Print/Save's step once its checks passed, before its save posts.
    virtual void beforePrintSave() {}
    // Print/Save's last step before the form closes.
    virtual void afterPrintSave() {}
    // A quantity about to be committed on a line, asked before the stock
    // check; false leaves the line as it was.
    virtual bool quantityAllowed(int /*row*/, double /*quantity*/) { return true; }
    // The message that refuses a quantity above the line's stock; none: the
    // over-stock dialog decides.
    virtual std::optional<QString> aboveStockRefusal() const;
    // Withdraws the request of a line being cancelled (exactly that request);
    // false (after saying why) leaves the line open.
    virtual bool withdrawRequest(const RequestLine& line);
    // The station the charge slip names.
    virtual QString slipStationName() const { return stationName(); }
    // The requests' target location as the header shows it and the posting
    // passes it: only the site that works with target locations (KVT) has
    // one; everywhere else it is empty.
    QString shownTargetLocation() const;
    void enterCell();
    // Cancel and Delay Request as the current line allows.
    void enableLineCommands();
    // Why nothing can be entered or saved, once entry is locked.
    QString lockedWhy() const;
    void refreshTotal();
    QString stationName() const;
    // Puts an item on a line: description, stock, prices, amount, bar code
    // (changeRequest: a barcode Change Request, priced as such).
    void fillLine(int row, const hospital::DrugItem& item, bool changeRequest = false);
    // What one unit of an item is charged when it takes a line by its code
    // (fillLine): the drug picker lists it.
    double listedPrice(const hospital::DrugItem& item);
    // Puts a substitute on a line, priced as the form prices one; the price
    // its quantity is charged at (what the drug picker lists beside it).
    double takeSubstitute(RequestLine& line, const hospital::DrugItem& item);
    // Runs the checks of a plan as the save does: messages, questions, the
    // supervisor's sign-in (verifier receives the signed-in id). False after
    // a refusal.
    bool passChecks(const QList<SaveCheck>& plan, QString* verifier);
    SaveCheckInput checkInput() const;
    void post(const QString& verifierId);
    // A refusal of a save or a cancel; one whose request changed under the
    // form (reopen) leaves it only its way out.
    void tellRefusal(const QString& refusal, bool reopen);
    void verifyScan(bool usable);
    void acceptScan(bool wrongPicture);
    void refuseScan();

    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_Unload(bool& cancel) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

    // The grid's shape and headings.
    void setUpGrid();
    // An admitted patient as the opening captures it.
    RequestPatient admittedPatient(const hospital::PatientInfo& info) const;
    // The in-patient price rules of the admission; under socialized pricing
    // its room class and mark-up are shown.
    InpatientPriceRules admissionPriceRules(const QString& admission);

private:
    // Opening.
    bool openPatient();

    // Item entry.
    bool pickItemCode(bool& usable);
    void enterDosage(bool& entered);

    // Commit: a quantity through the over-stock and over-quantity checks.
    void commitIssued(int row, const QString& text);
    // The same checks without moving the editor on: whether it was taken.
    bool takeIssued(int row, const QString& text);
    // An item placed on a line that already holds a quantity above its stock.
    void checkQuantityOfNewItem(int row);
    double discountPercent() const;

    // Save.
    void save();
    // Save or Print/Save tried while off: what holds it back, or (nothing
    // holding it any more) the command itself.
    void saveTriedWhileOff(bool printSave);
    // Cancel Request or Delay Request tried while off: why.
    void lineCommandTriedWhileOff(bool cancel);
    // The cell of the first line that keeps the save back, where what it
    // lacks is given (its dosage, its quantity, its item).
    void goToLineNotReady();
    // Asks again for the slips that were posted but did not print.
    void offerReprints(const QList<QPair<QString, QString>>& failures);
    // A save the database refused: nothing of it was written.
    void notSaved(const std::exception& error);

protected:
    // The line of the form showing a request: "line 2"; "" when none does.
    QString lineShowing(const QString& requestNumber) const;
    // Withdraws exactly the line's request from the queue; false (after saying
    // why) when nothing was withdrawn.
    bool cancelThroughQueue(const RequestLine& line, const CancelQueue& queue);
    ui::EntryGridEditor* editor_ = nullptr;
    RequestLines lines_;
    RequestPatient patient_;
    std::unique_ptr<RequestKind> kind_;
    ItemFactsCache facts_;
    bool mdrpPricing_ = false;   // the MDRP pricing switch, read at the opening
    QString targetLocation_;     // the requests' target location (site KVT)
    QString doctorCaption_;      // the doctor's name as the header shows it
    QString shownSlip_;          // the slip number the header shows, trimmed
    bool barcodeSlip_ = false;
    bool entryLocked_ = false;
    QString lockReason_;         // why entry is locked ("" : no patient)
    bool postedThisOpening_ = false;
    const RequestColumns* columns_ = &kInpatientColumns;
};

} // namespace requests
