// Saving a credit memo or an adjustment slip: the supervisor's validation,
// the checks, the posting (whole or not at all, re-checked against what each
// slip still holds), the saved check, and Print/Save's slip after the commit.
#include "returns/frmReturn.h"

#include "platform/ui/CommandsAsTheyWere.h"
#include "platform/ui/Refusals.h"
#include "returns/ReturnGrid.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnQueries.h"
#include "returns/ReturnSlip.h"

#include "core/Globals.h"
#include "platform/ui/Refusals.h"
#include "dialogs/frmDeletePassword.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "session/PostingShift.h"

#include <QStringList>

namespace returns {

namespace {

void notSaved()
{
    vb::MsgBox(QStringLiteral("Not successfully saved. pls check the encoded data."), vb::vbCritical | vb::vbInformation,
               QStringLiteral("Message"));
}

QString describeLines(const QList<int>& rows, const ReturnLines& lines)
{
    QStringList text;
    for (int row : rows) {
        const ReturnLine& line = lines[size_t(row - 1)];
        text << QStringLiteral("Line %1: %2 of charge slip %3").arg(row).arg(line.code.trimmed(), line.chargeSlip.trimmed());
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace

bool frmReturn::takeVerifier(QString& verifier)
{
    // The supervisor who signed in for this patient's closed bill, unless the
    // site validates every save.
    verifier = patient_.supervisorId;
    if (!gIsHasValidation)
        return true;
    auto& supervisor = ui::defaultForm<dialogs::frmDeletePassword>();
    supervisor.setHeight(dialogs::frmDeletePassword::kCompactHeight);
    supervisor.showModal();
    if (!supervisor.OKCharge) {
        vb::MsgBox(QStringLiteral("Invalid Password."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }
    verifier = supervisor.VerifyID;
    return true;
}

bool frmReturn::refusedBy(const QList<ReturnCheck>& plan)
{
    ReturnCheckInput input;
    input.lines = &lines_;
    input.remarks = txtRemarks->toPlainText();
    input.doctorCode = txtDocCode->text();
    const std::optional<ReturnRefusal> refusal = firstRefusal(input, plan);
    if (!refusal)
        return false;
    // Nothing was written: Save and Print/Save are there again for the
    // step the refusal names (a reason typed, a doctor chosen).
    ui::giveCommandsBack();
    vb::MsgBox(refusal->prompt, refusal->buttons, refusal->title);
    if (refusal->check == ReturnCheck::Remarks)
        txtRemarks->setFocus();
    else if (refusal->check == ReturnCheck::Doctor)
        txtDocCode->setFocus();
    return true;
}

ReturnPostingRequest frmReturn::postingRequest(const QString& verifier) const
{
    ReturnPostingRequest request;
    request.document = document();
    request.inPatient = kind_.inPatient;
    request.hospitalNumber = patient_.hospitalNumber;
    request.patientId = patient_.id;
    request.roomNumber = patient_.roomNumber;
    request.doctorCode = txtDocCode->text().trimmed();
    request.verifierId = verifier;
    request.remarks = txtRemarks->toPlainText();
    request.userId = gEmployeeCode;
    request.locationId = gLocationID;
    request.hostId = gHostID;
    request.shift = session::currentShift();
    request.clearPrintRows = printSave_;
    request.account = patient_.account;
    return request;
}

frmReturn::SaveResult frmReturn::save()
{
    if (!patient_.loaded)
        return SaveResult::Refused;
    editor_->hideEditor();
    QString verifier;
    if (!takeVerifier(verifier) || refusedBy(saveChecks(kind_, gClientName)))
        return SaveResult::Refused;
    if (saved_)
        return SaveResult::Refused;

    cmdPrintSave->setEnabled(false);
    cmdSave->setEnabled(false);
    auto giveBack = [this] {
        cmdPrintSave->setEnabled(canSave());
        cmdSave->setEnabled(canSave());
    };
    ReturnPostingOutcome outcome;
    try {
        outcome = postReturnDocument(lines_, postingRequest(verifier));
    } catch (const vb::AppError& error) {
        if (!ui::tellRefusal(error))
            vb::MsgBox(QStringLiteral("The entry was not saved; nothing of it was written.\n") + error.description(),
                       vb::vbCritical, QStringLiteral("Message"));
        giveBack();
        return SaveResult::NotSaved;
    }
    if (!outcome.refusal.isEmpty()) {
        // Billing (or another return) changed the account since it was found.
        vb::MsgBox(QStringLiteral("The entry was not saved; nothing of it was written.\n") + outcome.refusal
                       + QStringLiteral("\nThe lines stay as they are: save again once the account is open."),
                   vb::vbExclamation, QStringLiteral("Message"));
        giveBack();
        return SaveResult::NotSaved;
    }
    if (!outcome.overdrawn.isEmpty()) {
        // The lines show what their slips hold now, credited from it.
        takeWhatIsLeft(lines_, outcome.overdrawn);
        showReturnLines(*flexMSEntry, lines_);
        showTotal();
        giveBack();
        const bool above = std::any_of(outcome.overdrawn.begin(), outcome.overdrawn.end(),
                                       [](const Overdrawn& o) { return o.quantityAbove; });
        const QString told = QStringLiteral("The entry was not saved; nothing of it was written. Another workstation "
                                            "took part of these lines back since they were picked:\n")
                             + describeOverdrawn(outcome.overdrawn);
        // A quantity above what is left is refused again until it is
        // corrected; a credit alone is now what is left of its charge.
        if (above)
            ui::tellRefusalUntilChanged(told + QStringLiteral("\nThe lines now show what is left: correct their "
                                                              "quantities (or Clear Row on them), then save again."),
                                        {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("Message"));
        else
            vb::MsgBox(told + QStringLiteral("\nThe lines now show their credits: save again."), vb::vbExclamation,
                       QStringLiteral("Message"));
        return SaveResult::NotSaved;
    }
    // A committed document is never posted again from this entry.
    saved_ = !outcome.posted.isEmpty();
    if (outcome.posted.isEmpty() || !isSaveInStockcard(outcome.documentNumber)) {
        notSaved();
        giveBack();
        return SaveResult::NotSaved;
    }
    documentNumber_ = outcome.documentNumber;
    lblPatInfo[kind_.documentLabel]->setText(QStringLiteral(" ") + documentNumber_);
    keptLines_ = !outcome.notFound.isEmpty();
    if (keptLines_) {
        vb::MsgBox(QStringLiteral("These lines were not saved: their items are not found at this location.\n")
                       + describeLines(outcome.notFound, lines_),
                   vb::vbInformation, QStringLiteral("Message"));
        // The posted lines leave the entry; the others stay on screen, unsaved.
        for (int row : outcome.posted)
            lines_[size_t(row - 1)] = ReturnLine{};
        showReturnLines(*flexMSEntry, lines_);
        showTotal();
        saved_ = false;
        updateButtons();
        return SaveResult::Saved;
    }
    if (!printSave_)
        ClearAll();
    if (txtFind->isEnabled())
        txtFind->setFocus();
    flexMSEntry->setEnabled(false);
    return SaveResult::Saved;
}

void frmReturn::cmdSave_Click()
{
    save();
}

void frmReturn::cmdPrintSave_Click()
{
    if (!patient_.loaded || refusedBy(printSaveChecks()))
        return;
    if (printed_)
        return;
    cmdPrintSave->setEnabled(false);
    printSave_ = true;
    const SaveResult result = save();
    if (result != SaveResult::Saved) {
        // A check's refusal: nothing of the entry is in the stock card.
        if (result == SaveResult::Refused)
            notSaved();
        printSave_ = false;
        return;
    }
    printSlip();
    printSave_ = false;
    if (keptLines_)
        return;
    ClearAll();
    printed_ = true;
}

void frmReturn::printSlip()
{
    ReturnSlipValues values;
    values.name = patient_.name;
    values.admissionNumber = patient_.id;
    if (kind_.inPatient)
        values.room = patient_.roomText;
    values.hospitalNumber = patient_.hospitalNumber;
    values.receivedBy = gEmployeeName;
    values.inputUserId = gHostID;
    values.documentNumber = documentNumber_;
    values.position = gEmployeePosition;
    try {
        printReturnSlip(slipTemplate(document(), kind_.inPatient), values);
    } catch (const vb::AppError& error) {
        vb::MsgBox(QStringLiteral("%1 was saved but could not be printed:\n%2").arg(documentNumber_, error.description()),
                   vb::vbExclamation, QStringLiteral("Message"));
    }
}

} // namespace returns
