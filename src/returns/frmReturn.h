#pragma once
// Returns by credit memo (ReturnOrAdjustment 1) and corrections by
// adjustment slip (2) of one in-patient's posted medicines. The pharmacist
// finds the patient (with the billing checks and, for a closed bill, the
// supervisor's sign-in), names the requesting doctor, picks each line from
// what was issued to the patient (a charge slip, then an item of it, or an
// item of any slip), confirms a quantity no greater than what the slip still
// holds, and saves: the lines go to the stock card under one document number,
// whole or not at all, and Print/Save prints the slip afterwards.
//
// frmReturnOP is the same design for out-patients (ReturnFormKind says where
// they differ). The main window sets ReturnOrAdjustment before every showing.
//
// Members are defined in frmReturn.cpp (window, opening, patient, closing),
// frmReturn_Lines.cpp (the lines' editor and pickers) and frmReturn_Save.cpp.
#include "returns/ReturnFormKind.h"
#include "returns/ReturnLine.h"
#include "returns/ReturnPosting.h"

#include "entry/ChargedAccount.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/UpDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

namespace ui {
class EntryGridEditor;
class FlexGrid;
} // namespace ui

namespace returns {

// The patient a look-up accepted: the save posts against it, never against
// a label or a component that a later look-up may have changed.
struct ReturnPatient {
    bool loaded = false;
    QString id;              // admission or out-patient number
    QString hospitalNumber;
    QString name;
    QString roomNumber;      // the admission's room (in-patients)
    QString roomText;        // "room - description", as the slip shows it
    QString supervisorId;    // who signed in for a closed bill ("" for none)
    entry::ChargedAccount account; // what the save asks again of the account found
};

class frmReturn : public ui::Form {
    Q_OBJECT
public:
    frmReturn();

    // Set by the caller before every showing: 1 credit memo, 2 adjustment slip.
    int ReturnOrAdjustment = 0;
    // 1 "Admission No.", 2 "OPD No." on the number caption; else the design's.
    int InorOut = 0;
    // A patient shown at opening (labels only); "" for none.
    QString PatientID;

    // Controls (valid while loaded).
    QPointer<QLabel> lblNumber;
    QPointer<QLineEdit> txtFind;
    QPointer<QPushButton> cmdFind;
    QPointer<QLineEdit> txtDocCode;
    QPointer<QPushButton> cmdDocCode;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    QPointer<QPushButton> cmdPosted;
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPushButton> cmdEntry;
    QPointer<ui::UpDown> UpDown;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<QPushButton> cmdClearRow;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

    const ReturnLines& lines() const { return lines_; }
    ui::EntryGridEditor* editor() const { return editor_; }
    const ReturnFormKind& kind() const { return kind_; }
    const ReturnPatient& patient() const { return patient_; }
    ReturnDocument document() const { return documentOf(ReturnOrAdjustment); }
    bool canSave() const;

    void cmdFind_Click();
    void cmdDocCode_Click();
    void cmdPosted_Click();
    void cmdEntry_Click();
    void txtEntry_DblClick();
    void cmdClearRow_Click();
    void cmdSave_Click();
    void cmdPrintSave_Click();
    void cmdClose_Click();
    void ClearAll();

protected:
    frmReturn(const QString& name, const ReturnFormKind& kind);

    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel, ui::UnloadMode mode) override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    // frmReturn.cpp
    void buildPatientFrame(ui::FormWindow& window);
    void lookUpInPatient();
    void lookUpOutPatient();
    void acceptPatient(const ReturnPatient& patient, const QString& doctorCode);
    void showPatientLabels(const QStringList& texts);
    void forgetPatient();
    void showDocumentNumber();
    void resetLines();

    // frmReturn_Lines.cpp
    void pickChargeSlip();
    bool pickItem();
    void confirmLineQuantity();
    void finishEntry(bool done);
    void showLine(int row);
    void showTotal();
    void updateButtons();
    int currentRow() const;

    // frmReturn_Save.cpp
    enum class SaveResult { Saved, Refused, NotSaved };
    SaveResult save();
    bool takeVerifier(QString& verifier);
    bool refusedBy(const QList<ReturnCheck>& plan);
    ReturnPostingRequest postingRequest(const QString& verifier) const;
    void printSlip();

    const ReturnFormKind& kind_;
    ui::EntryGridEditor* editor_ = nullptr;
    ReturnLines lines_;
    ReturnPatient patient_;
    QString documentNumber_;   // shown; the posting takes its own, the same when free
    bool printSave_ = false;
    bool saved_ = false;
    bool printed_ = false;
    bool keptLines_ = false;   // the last save left lines it could not post on screen
};

} // namespace returns
