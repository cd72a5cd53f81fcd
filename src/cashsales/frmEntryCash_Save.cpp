// The cash sale's Print: the checks, the sale written whole under fresh cash
// slip numbers, and the receipt printed after the commit.
#include "cashsales/frmEntryCash.h"

#include "cashsales/CashSaleGrid.h"
#include "cashsales/CashSalePosting.h"
#include "cashsales/CashSaleRules.h"

#include "core/Globals.h"
#include "entry/ChargedAccount.h"
#include "entry/LineNotes.h"
#include "entry/PostedSlipPrint.h"
#include "entry/TypeABPanel.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Dates.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "reports/ReportLaunch.h"
#include "session/PostingShift.h"

namespace cashsales {

void frmEntryCash::cmdPrintSave_Click()
{
    if (blankCount(lines_) == int(lines_.size())) {
        vb::MsgBox(QStringLiteral("You have no entries yet."), vb::vbExclamation, QStringLiteral("MESSAGE"));
        flexMSEntry->setFocus();
        return;
    }
    if (!canSave()) {
        vb::MsgBox(QStringLiteral("You have incomplete entry in line # ") + NoSaveRows(), vb::vbCritical,
                   QStringLiteral("WARNING"));
        flexMSEntry->setFocus();
        return;
    }
    if (!panel_->confirmAppliedBeforeSave())
        return;
    editor_->hideEditor();

    CashSaleHeader header;
    header.customerName = lblPatInfo[0]->text().trimmed();
    header.doctor = lblPatInfo[2]->text().trimmed();
    header.discountLabel = lblDiscount->text();
    header.userId = gEmployeeCode;
    header.locationId = gLocationID;
    header.hostId = gHostID;
    // The sale's stock-card lines take the workstation's date.
    header.saleDate = vb::formatDate(vb::Now(), u"mm/dd/yyyy");
    header.cashReportDate = gCashReportDate;
    header.shift = session::currentShift();
    // The main window opened the transcription only while its bill was open.
    if (!IDNum.trimmed().isEmpty())
        header.account = entry::admissionAccount(IDNum, false);

    cmdPrintSave->setEnabled(false);
    CashSaleOutcome outcome;
    try {
        outcome = postCashSale(lines_, header);
    } catch (...) {
        cmdPrintSave->setEnabled(canSave());
        throw;
    }
    // A sale refused for its account or for lines sold meanwhile can only be
    // refused again from this form: only Exit is left.
    if (!outcome.refusal.isEmpty()) {
        ui::tellClosingRefusal(QStringLiteral("Nothing was saved:\r\n") + outcome.refusal
                                   + QStringLiteral("\r\nPlease close the form (Exit): the transcription stays in the "
                                                    "list."),
                               cmdClose, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return;
    }
    if (!outcome.gone.isEmpty() || !outcome.saved()) {
        ui::tellClosingRefusal(
            QStringLiteral("These lines were sold after the transcription was read, so nothing was saved:\r\n")
                + entry::describeLineNotes(outcome.gone)
                + QStringLiteral("\r\nPlease close the form and open the transcription again."),
            cmdClose, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return;
    }
    EntrySaved = true;
    saved_ = true;
    entry::printPostedSlip(outcome.slips.first(), [this] { printReceipt(); }, QStringLiteral("Receipt"));
    cmdPrintSave->setEnabled(true);
    unload();
}

void frmEntryCash::printReceipt()
{
    // A receipt states a senior citizen's discount only where one was
    // given, and a cash sale gives none: its discounts are the out-patient
    // types A and B. Its receipt therefore states no senior discount, not
    // even beside a type A or B discount given to someone else.
    const QVector<report::NamedValue> values{
        {QStringLiteral("@STRUSERID"), gHostID},
        {QStringLiteral("REMARKS"), QString()},
        {QStringLiteral("POSITION"), gEmployeePosition},
        // The receipt is headed by the hospital, as every slip is.
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
    };
    reports::PrintReportByName(QStringLiteral("ORPrint.rpt"), values, 1);
}

} // namespace cashsales
