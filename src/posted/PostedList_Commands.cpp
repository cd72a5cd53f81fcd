// The list's commands: the flags and the senior-citizen card, the printed
// list, the reprint of a line's slip, and closing.
#include "posted/PostedList.h"

#include "platform/ui/FreedMemory.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "posted/PostedQueries.h"
#include "posted/SlipReprints.h"
#include "reports/frmView.h"
#include "session/UntrappedErrors.h"

namespace posted {

// Every trapped command passes through this single place on its way to session::RunTrapped.
void PostedList::runCommand(const std::function<void()>& command)
{
    session::RunTrapped(command);
}

void PostedList::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift)
{
    Q_UNUSED(shift);
    // Reached only when key preview is on, that is, when escapeAnywhere is set. Esc then closes
    // the window through the same path as Exit, and every other key is left alone.
    if (keyCode != Qt::Key_Escape)
        return;
    keyCode = 0;
    cmdClose_Click();
}

void PostedList::cmdClose_Click()
{
    // Unloading leads to Form_Unload, which drops the patient and the lines.
    unload();
}

// Closed, the list lets go of its lines, and the memory a patient's years
// took goes back to the system once the window is gone.
void PostedList::Form_Unload(bool& cancel)
{
    // cancel is never set, so closing always goes ahead.
    Q_UNUSED(cancel);
    patient_.reset();
    lines_ = {};
    cells_.reset();
    shown_ = {};
    ui::giveMemoryBackWhenGone(window());
}

void PostedList::chkSenior_Click()
{
    // The discount and the card frame follow the box whether or not a patient is listed; only
    // storing the flag needs one.
    const bool on = chkSenior->isChecked();
    showSeniorState(on);
    if (patient_) {
        // An out-patient's flag goes to the visit, unless the design writes to admissions; then
        // the admission flag is keyed by that same id.
        if (patient_->outPatient && !design_.seniorFlagOnAdmissions)
            StoreVisitSeniorFlag(patient_->id, on);
        else
            StoreAdmissionSeniorFlag(patient_->id, on);
    }
}

void PostedList::chkPatientsMed_Click()
{
    // The own-medicines flag is stored only for admissions, so an out-patient's click stores
    // nothing.
    if (patient_ && !patient_->outPatient)
        StorePatientsMedFlag(patient_->id, chkPatientsMed->isChecked());
}

void PostedList::cmdUpdateSC_Click()
{
    // Without a patient listed there is no card to write.
    if (!patient_)
        return;
    // The card is keyed by hospital number rather than by id, with both texts trimmed.
    StoreSeniorCard(patient_->hospitalNumber, vb::trim(txtSCID->text()), vb::trim(txtBookletNumber->text()));
    vb::MsgBox(QStringLiteral("SC Updated. Click ok to continue."), vb::vbOKOnly);
}

void PostedList::cdmPrintPosted_Click()
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.TotalPosted = shown_.posted;
    view.TotalReturned = shown_.returned;
    view.TotalDiscount = shown_.discount;
    // The adjusted total is passed only when the design shows it; with no patient listed, the
    // number and the name go empty.
    if (design_.adjustedTotal)
        view.TotalAdjusted = shown_.adjusted;
    view.WhatReport = design_.listReport;
    view.AdmNum = patient_ ? patient_->id : QString();
    view.PatientName = patient_ ? patient_->name : QString(); // the cash list's print selects by it
    view.Request(window());
}

void PostedList::cmdPrintSeniorList_Click()
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.TotalPosted = shown_.posted;
    view.TotalReturned = shown_.returned;
    view.TotalDiscount = shown_.discount;
    view.TotalAdjusted = shown_.adjusted;
    // Report 9 is fixed here, whatever listReport the design names.
    view.WhatReport = 9;
    view.AdmNum = patient_ ? patient_->id : QString();
    view.Request(window());
}

int PostedList::currentLineIndex() const
{
    const int index = flexMSHList->row() - 1;
    return index >= 0 && index < lines_.size() ? index : -1;
}

void PostedList::cmdPrint_Click()
{
    // Disabled while the reprint runs. It is enabled again only if the QPointer still holds the
    // button, since the command may close the window.
    cmdPrint->setEnabled(false);
    runCommand([this] {
        const int index = currentLineIndex();
        if (index < 0 || !patient_)
            return;
        const PostedLine& line = lines_[index];
        const QString status = vb::trim(line.status);
        if (status == QLatin1String("Issued")) {
            reprintIssued(line);
        } else if (status == QLatin1String("Returned") || status == QLatin1String("Adjusted")) {
            // Returned and Adjusted lines reprint a memo of kind 1 and 2; any other status prints
            // nothing.
            ReprintMemo({*patient_, vb::trim(line.refNum), line.transDate, line.roomClass},
                        status == QLatin1String("Returned") ? 1 : 2);
        }
    });
    if (cmdPrint)
        cmdPrint->setEnabled(true);
}

void PostedList::reprintIssued(const PostedLine& line)
{
    // Relies on patient_ being set, which cmdPrint_Click checks before calling here.
    ReprintChargeSlip({*patient_, vb::trim(line.refNum), line.transDate, line.roomClass});
}

} // namespace posted
