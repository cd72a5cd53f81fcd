#pragma once
// Discharge notices: the list of the wards' notices (frmDischargeNotice) and
// the clearing of a patient for discharge (frmClearPatient). While either is
// open the main window's Merlin is hidden and silent.
#include "platform/ui/Form.h"
#include "shell/ShellQueries.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace shell {
class PendingWorkPolling;

// The Merlin double click: the list, then the clearing form for a notice
// that may be cleared, then one notice tick.
void OpenDischargeNotices(PendingWorkPolling* polling, QWidget* owner);
} // namespace shell

class frmDischargeNotice : public ui::Form {
    Q_OBJECT
public:
    frmDischargeNotice();

    // The main window's notices (Merlin and its timers); may be unset.
    QPointer<shell::PendingWorkPolling> Notices;

    // Results.
    QString IDNum;
    bool Valid = false;

    // Whether the admission still has pending requests, and which of them
    // the site's lists show.
    static shell::queries::PendingCheck CheckPending(const QString& IDNum);

    void cmdSelect_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    QPointer<QTreeWidget> lvwRequest;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};

class frmClearPatient : public ui::Form {
    Q_OBJECT
public:
    frmClearPatient();

    QPointer<shell::PendingWorkPolling> Notices;
    // Input: the admission number of the notice.
    QString IDNum;

    void cmdSave_Click();
    void cmdIgnore_Click() { unload(); }

    QPointer<QLineEdit> txtSname, txtFname, txtMname, txtHospNo, txtAdmNo, txtAdmDate, txtRoomNo, txtDoctor,
        txtNoticeDate, txtOrderDate, txtDischargeNurse, txtClearedBy, txtClearDate;
    QPointer<QPlainTextEdit> txtRemarks, txtClearRemarks;
    QPointer<QPushButton> cmdSave, cmdIgnore;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;
};
