// Save and Print of the manual posting forms: the checks in their order,
// the posting passes, each slip printed once the save committed (a print
// failure is told, the posting stays), the lines a save could not post named
// and kept, and clearing for the next patient once everything is posted.
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/PrintTables.h"
#include "core/SaveCommand.h"
#include "core/SiteSettings.h"
#include "entry/PostedSlipPrint.h"
#include "entry/SaveSignIn.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "posting/ManualPostingForm.h"
#include "reports/ReportLaunch.h"
#include "reports/frmChargeSlipCopies.h"

namespace posting {

int ManualPostingForm::chargeSlipCopies(bool outPatient)
{
    if (!core::atSite({"ZEK"}))
        return reports::GetChargeSlipCopies(outPatient);
    auto& dialog = ui::defaultForm<reports::frmChargeSlipCopies>();
    dialog.showModal();
    return dialog.NumCopies > 0 ? dialog.NumCopies : 1;
}

int ManualPostingForm::maxLinesPerSlip() const
{
    return gMaximumReceiptEntry;
}

bool ManualPostingForm::zeroCheckPasses()
{
    const QStringList zero = zeroValueLines(lines_);
    if (zero.isEmpty())
        return true;
    // Each line named with why, and what takes it off the save's way.
    QStringList steps;
    if (std::any_of(zero.begin(), zero.end(), [](const QString& l) { return l.contains(QLatin1String("discount")); }))
        steps << QStringLiteral("apply a lower rate or untick Discount Type A");
    if (std::any_of(zero.begin(), zero.end(), [](const QString& l) { return !l.contains(QLatin1String("discount")); }))
        steps << QStringLiteral("type each line's quantity in its cell and press Enter, or take the line off with "
                                "Cancel Request");
    QString step = steps.join(QStringLiteral("; ")) + QStringLiteral(", then save again.");
    step[0] = step[0].toUpper();
    // Saved again as they stand, the lines would be refused again.
    ui::tellRefusalUntilChanged(
        QStringLiteral("Please check the quantity or amount of the entered items. Some entries have zero value!\r\n")
            + zero.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + step,
        {cmdSave, cmdPrintSave}, vb::vbCritical, QStringLiteral("WARNING"));
    return false;
}

bool ManualPostingForm::prescriberCheckPasses()
{
    if (!checksPrescriber() || !core::GetSwitch(core::SwitchDangerousDrugCheck, core::kPharmaSwitchTable)
        || core::CheckDangerousDrugPrescriber(vb::trim(doctorCode()), itemCodes(lines_)))
        return true;
    vb::MsgBox(QStringLiteral("Please check S2Number and S2 Expiry of doctor: ") + doctorCaption()
                   + QStringLiteral(" on build file module. "),
               vb::vbInformation);
    return false;
}

bool ManualPostingForm::saveEntry()
{
    if (!formChecksPass() || !discountsConfirmed() || !zeroCheckPasses())
        return false;
    // The verifier is whoever signed in for this save, or approved this
    // patient at the look-up; never a sign-in left from another form.
    QString verifier = approvedBy();
    if (gIsHasValidation && asksSupervisorAtSave()) {
        const std::optional<QString> supervisor = entry::signInForSave();
        if (!supervisor)
            return false;
        verifier = *supervisor;
    }
    if (!prescriberCheckPasses())
        return false;
    if (!canSave()) {
        vb::MsgBox(QStringLiteral("Entries has incomplete information.  Please check."), vb::vbExclamation);
        return false;
    }
    if (blnSaved)
        return true;

    cmdSave->setEnabled(false);
    if (blnPrintMode)
        core::EraseCharge(gEmployeeCode, printPatientId(), shownSlip(), false);

    ManualPostingRequest request = postingRequest();
    request.verifierId = verifier;
    request.userId = gEmployeeCode;
    request.maxLinesPerSlip = maxLinesPerSlip();
    ManualPostingOutcome outcome;
    try {
        outcome = postManualLines(lines_, request, [&](const QString& slip) {
            showSlip(slip);
            showAllRows();
            if (blnPrintMode)
                entry::printPostedSlip(slip, [&] { PrintChargeSlip(slip); });
        });
    } catch (const std::exception& error) {
        // The save the database refused was rolled back whole; the lines
        // stay on the form as they were, with Save and Print.
        ui::tellSaveFailed(error);
        updateButtons();
        return false;
    }
    if (!outcome.refusal.isEmpty()) {
        // Billing closed the account since the look-up (or its credit ran
        // out): nothing of the save was written, the lines stay for another
        // patient or the bin.
        vb::MsgBox(outcome.refusal, vb::vbInformation, QStringLiteral("MESSAGE"));
        updateButtons();
        return false;
    }
    if (!outcome.notPosted.isEmpty()) {
        // The lines left stay on the form for the pharmacist to mend; the
        // posted ones carry their mark and are never posted again.
        vb::MsgBox(describeUnpostedLines(lines_, outcome.notPosted), vb::vbExclamation, QStringLiteral("MESSAGE"));
        updateButtons();
        return false;
    }
    blnSaved = true;
    if (lblPelmora)
        lblPelmora->hide();
    if (!blnPrintMode)
        ClearAll();
    focusPatientBox();
    enableGrid(false);
    return true;
}

void ManualPostingForm::cmdSave_Click()
{
    core::runSaveCommand([this] { saveEntry(); });
}

void ManualPostingForm::cmdPrintSave_Click()
{
    core::runSaveCommand([this] { printAndSave(); });
}

void ManualPostingForm::printAndSave()
{
    if (!formChecksPass())
        return;
    if (vb::trim(doctorCode()).isEmpty()) {
        vb::MsgBox(QStringLiteral("pls add requesting doctor.."), vb::vbInformation, QStringLiteral("Message"));
        focusDoctorBox();
        return;
    }
    if (!zeroCheckPasses() || !prescriberCheckPasses())
        return;
    if (blnPrinted)
        return;
    cmdPrintSave->setEnabled(false);
    blnPrintMode = true;
    bool posted = false;
    try {
        posted = saveEntry();
    } catch (...) {
        blnPrintMode = false;
        updateButtons();
        throw;
    }
    blnPrintMode = false;
    // A save that did not post everything keeps the lines and Print.
    if (!posted) {
        updateButtons();
        return;
    }
    ClearAll();
    blnPrinted = true;
    // The next patient's number is typed where the opening puts it, not on
    // the button the disabled Print gave the focus to.
    focusPatientBox();
}

} // namespace posting
