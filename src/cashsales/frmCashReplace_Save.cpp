// The replacement's Save and Print: the checks, the replacement written whole
// under the receipt's number, and the slip printed after the commit.
#include "cashsales/frmCashReplace.h"
#include "entry/CloseAfterPrintSave.h"

#include "cashsales/ReplacementPosting.h"
#include "cashsales/ReplacementRules.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "entry/PostedSlipPrint.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportLaunch.h"
#include "session/PostingShift.h"

namespace cashsales {

bool frmCashReplace::SaveReplacement()
{
    const vb::Money onTop = receipt_ ? receiptTotal(receipt_->lines) : vb::Money();
    const std::vector<ReplacementRefusal> refusals = saveRefusals(lines_, receipt_.has_value(), onTop);
    for (const ReplacementRefusal& r : refusals)
        vb::MsgBox(r.text, r.icon, r.title);
    if (!refusals.empty()) {
        flexMSEntry->setFocus();
        return false;
    }
    editor_->hideEditor();
    ReplacementHeader header;
    header.userId = gCurrentUser ? gCurrentUser->EmployeeCode() : gEmployeeCode;
    header.hostId = gHostID;
    header.shift = session::currentShift();
    if (postReplacement(*receipt_, lines_, header) == ReplacementOutcome::ReceiptChanged) {
        const QString told = QStringLiteral("Receipt ") + receipt_->receipt.number
                             + QStringLiteral(" was changed at another workstation after it was looked up, so "
                                              "nothing was saved. Please look it up again.");
        // The receipt as it was looked up is no more: its number stays in its
        // box for the look-up, and Save and Print wait for what it finds.
        clearReceipt();
        ui::tellRefusalUntilChanged(told, {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("MESSAGE"));
        txtORNumber->setFocus();
        txtORNumber->selectAll();
        return false;
    }
    saved_ = true;
    return true;
}

void frmCashReplace::cmdSave_Click()
{
    if (!SaveReplacement())
        return;
    ClearAll(true);
    entry::closeAfterPrintSave(*this, true);
}

void frmCashReplace::cmdPrintSave_Click()
{
    if (!SaveReplacement())
        return;
    cmdPrintSave->setEnabled(false);
    const QString refnum = receipt_->receipt.number;
    // The replacement stands whether or not the slip prints.
    entry::printPostedSlip(refnum, [this, refnum] { PrintReplacementOR(refnum); },
                           QStringLiteral("Replacement slip"));
    ClearAll(true);
    entry::closeAfterPrintSave(*this, true);
}

void frmCashReplace::PrintReplacementOR(const QString& refnum)
{
    const QVector<report::NamedValue> values{
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("@REFNUM"), refnum},
    };
    reports::PrintReportByName(QStringLiteral("ReplacementOR.rpt"), values, 1);
}

} // namespace cashsales
