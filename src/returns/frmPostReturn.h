#pragma once
// "Post Return": one return a nursing station announced (the lines of one
// ward credit memo), shown with the patient, the requesting nurse and the
// ward's reason. The pharmacist may lower a returned quantity or drop lines,
// then posts the return as a credit memo (Save, or Print/Save with its slip),
// or cancels the whole request.
//
// The main window sets HospNum, IDNum, CMSlip and PatientName from its list,
// shows the form modally and reloads its list afterwards. An IDNum that is
// numeric as a whole is an admission; any other id an out-patient visit.
#include "returns/ReturnQueries.h"
#include "returns/WardReturnLine.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

namespace ui {
class EntryGridEditor;
class FlexGrid;
}

namespace returns {

class frmPostReturn : public ui::Form {
    Q_OBJECT
public:
    frmPostReturn();

    // Set by the caller before every showing.
    QString IDNum;
    QString HospNum;
    QString CMSlip;
    QString PatientName;

    static constexpr int kColumns = 8;
    enum Column { ChargeSlip, ItemID, Description, Issued, Returned, OnHand, Amount, Status };

    // Controls (valid while loaded).
    QPointer<QLabel> lblPatientType;
    QPointer<QLineEdit> txtIDNum;
    QPointer<QLineEdit> txtHospnum;
    QPointer<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtCMSlip;
    QPointer<QLineEdit> txtTotal;
    ui::ControlArray<QLabel> lblPatInfo{QStringLiteral("lblPatInfo")};
    QPointer<ui::FlexGrid> flexMSEntry;
    QPointer<QLineEdit> txtEntry;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<QPushButton> cmdRemoveItem;
    QPointer<QPushButton> cmdClearRow;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdPrintSave;
    QPointer<QPushButton> cmdClose;

    // The request's lines as the grid shows them (index 0 is grid row 1).
    const WardReturnLines& lines() const { return lines_; }
    bool isInPatient() const { return inPatient_; }

    void LoadRequestLines();
    void LoadRequestNurse();
    void ShowTotal();
    // True only when the save completed.
    bool SaveReturns();

    void flexMSEntry_Click();
    void cmdRemoveItem_Click();
    void cmdClearRow_Click();
    void cmdSave_Click();
    void cmdPrintSave_Click();
    void cmdClose_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadPatient();
    // The line takes what its slip line holds now, and its credit from it.
    void showLines();
    // The lines' amounts and marks as they stand, and the total.
    void showLineFigures();
    void openEditor();
    void hideEditor();
    void txtEntry_Enter();
    // Names the lines that cannot be credited: their request rows stay.
    // False when the save would write nothing (no line to credit or mark,
    // none removed): then the message says nothing was saved.
    bool tellUnpostable();
    // The patient's ward memo the window shows.
    WardMemoKey wardMemo() const;
    void printSlip();
    QString postingUser() const;

    QPointer<ui::EntryGridEditor> editor_;
    WardReturnLines lines_;
    WardReturnLines dropped_;
    bool inPatient_ = true;
    bool printMode_ = false;
    bool posted_ = false;
    QString doctorLabel_;
    QString roomLabel_;
    QString doctorId_;   // what the stock card's DoctorID and RoomID take: ids, not labels
    QString roomId_;
};

} // namespace returns
