// Save, Print and Print Barcode of the unit-dose form: the entry check, the
// posting of every line under one charge slip (with the discontinued orders
// closed in the same transaction), and the charge slip printed after the
// commit. A save refused for orders closed or doses issued since the list was
// read reads the list anew, so that the next save takes what it now shows; one
// refused for orders the ward discontinued keeps the lines for Discontinue.
#include "unitdose/frmUDEntry.h"
#include "entry/CloseAfterPrintSave.h"

#include "unitdose/UnitDoseGrid.h"
#include "unitdose/UnitDoseLoader.h"
#include "unitdose/UnitDosePosting.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PrintTables.h"
#include "core/SaveCommand.h"
#include "entry/EntryQueries.h"
#include "entry/PostedSlipPrint.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "session/PostingShift.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QStringList>

namespace unitdose {

namespace {

// The refusal of a save that met lines changed since the list was read, with
// the step that finishes the job in the list read anew; "" when none changed.
QString changedSinceListed(const UnitDoseOutcome& outcome)
{
    if (!outcome.issuedMeanwhile.isEmpty())
        return QStringLiteral("These doses were issued after the list was read, so nothing was saved:\r\n")
            + entry::describeLineNotes(outcome.issuedMeanwhile)
            // An item typed over a line, or its substitute, is not part of
            // the list read anew, which shows and marks the order's own item.
            + (outcome.issuedMeanwhileInPlaceOfOrders
                   ? QStringLiteral("\r\nThe list has been read anew: it shows each order's own item again, marked "
                                    "\"--Issued--\" when that item went out today.")
                   : QStringLiteral("\r\nThe list has been read anew and marks them \"--Issued--\"."))
            + QStringLiteral(" By-pass the doses not to be issued twice and save the others, or Exit when nothing is "
                             "left to issue.");
    if (!outcome.gone.isEmpty())
        return QStringLiteral("These orders were closed after the list was read, so nothing was saved:\r\n")
            + entry::describeLineNotes(outcome.gone)
            + QStringLiteral("\r\nThe list has been read anew without them. Check the lines and save the others, "
                             "or Exit when nothing is left to issue.");
    return {};
}

// The refusal of a save that met orders the ward discontinued while the
// pharmacy's copy is still open: the lines stay as they are, and Discontinue
// on each closes the pharmacy's copy with the next save.
QString closedOnTheWard(const UnitDoseOutcome& outcome)
{
    if (outcome.closedOnWard.isEmpty())
        return {};
    return QStringLiteral("These orders are discontinued on the ward, so nothing was saved:\r\n")
        + entry::describeLineNotes(outcome.closedOnWard)
        + QStringLiteral("\r\nDiscontinue these lines, so that the pharmacy closes their orders too, and save "
                         "again.");
}

} // namespace

void frmUDEntry::cmdSave_Click()
{
    core::runSaveCommand([this] {
        const SaveOutcome outcome = save();
        if (outcome.complete && !blnPrintMode)
            unload();
    });
}

frmUDEntry::SaveOutcome frmUDEntry::save()
{
    SaveOutcome result;
    if (const int n = EntryCheck()) {
        vb::MsgBox(QStringLiteral("There is incomplete entry in line # ") + QString::number(n)
                       + QStringLiteral(". Please the following information:  Dosage, Quantity, Amount."),
                   vb::vbInformation, QStringLiteral("OOOPS!"));
        return result;
    }
    if (blnSaveDone)
        return result;
    if (!canSave()) {
        vb::MsgBox(QStringLiteral("Entries has incomplete information.  Please check."), vb::vbExclamation);
        blnSaveDone = true;
        return result;
    }
    // The lines are charged to the patient the opening read, never to
    // whichever patient the patient component read last.
    if (!patientLoaded_) {
        vb::MsgBox(QStringLiteral("The patient could not be read: nothing can be saved."), vb::vbExclamation,
                   QStringLiteral("MESSAGE"));
        return result;
    }
    editor_->hideEditor();

    UnitDosePosting posting;
    posting.hospitalNumber = vb::trim(patient_.HospitalNumber);
    posting.admission = admission();
    posting.room = vb::trim(patient_.RoomNumber);
    posting.userId = gEmployeeCode;
    posting.locationId = gLocationID;
    posting.hostId = gHostID;
    posting.shift = session::currentShift();
    // The bill must still be open when the doses are charged.
    posting.account = chargedAdmission(posting.admission);
    // The slip's print rows are keyed by the workstation that posts it.
    if (blnPrintMode)
        core::EraseCharge(vb::trim(gHostID), posting.admission, trimmedCaption(5), false);

    UnitDoseOutcome outcome;
    try {
        outcome = postUnitDoseLines(lines_, posting);
    } catch (const std::exception& error) {
        // Its transaction was rolled back: the doses stay to save again.
        ui::tellSaveFailed(error);
        return result;
    }
    if (!outcome.slip.isEmpty()) {
        setCaption(5, QStringLiteral(" ") + outcome.slip);
        result.slip = outcome.slip;
    }
    if (outcome.anythingSaved())
        blnSaved = true;
    if (!outcome.refusal.isEmpty()) {
        vb::MsgBox(outcome.refusal, vb::vbInformation, QStringLiteral("MESSAGE"));
        return result;
    }
    const QString changed = changedSinceListed(outcome);
    if (!changed.isEmpty()) {
        // The list read anew with the drug type chosen shows what may still
        // be saved: a closed order is no longer listed, a dose issued
        // meanwhile is marked "--Issued--" (under "All" an issued dose of an
        // oral or injectable item is no longer charged).
        LoadUnitDoseList(Option1->isChecked() ? kAllTypes : kUnitDoseOnly);
        gridFocusHandled();
        vb::MsgBox(changed, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return result;
    }
    // Saved again as they stand, these lines would be refused again: Save
    // and Print wait for the step the refusal names.
    if (const QString onWard = closedOnTheWard(outcome); !onWard.isEmpty()) {
        ui::tellRefusalUntilChanged(onWard, {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return result;
    }
    if (!outcome.notFound.isEmpty()) {
        // Lines whose item is no longer found are not charged: say so and keep
        // them on the form instead of closing as if all was posted.
        QStringList numbers;
        for (int r : outcome.notFound)
            numbers << QString::number(r);
        ui::tellRefusalUntilChanged(QStringLiteral("The item of line(s) ") + numbers.join(QStringLiteral(", "))
                                        + QStringLiteral(" was not found, so the line(s) were not posted. Please "
                                                         "change or by-pass the item and save again."),
                                    {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return result;
    }
    result.complete = true;
    blnSaveDone = true;
    return result;
}

void frmUDEntry::cmdPrintSave_Click()
{
    if (!blnPrinted) {
        SaveOutcome saved;
        {
            const QScopedValueRollback<bool> printing(blnPrintMode, true);
            if (!core::runSaveCommand([this, &saved] { saved = save(); }))
                return;
        }
        if (!saved.slip.isEmpty())
            entry::printPostedSlip(saved.slip, [this, &saved] { PrintChargeSlip(saved.slip); });
        // A refused save prints nothing and keeps the lines for a correction.
        blnPrinted = saved.complete;
    }
    entry::closeAfterPrintSave(*this, blnPrinted);
}

void frmUDEntry::cmdPrintBarcode_Click()
{
    PrintChargeSlip(trimmedCaption(5));
    unload();
}

void frmUDEntry::PrintChargeSlip(const QString& slip)
{
    const QString admissionNumber = vb::trim(patient_.AdmissionNumber);
    const QString station = patientLoaded_
        ? QStringLiteral(" ") + patient_.StationID + QStringLiteral(" - ") + patient_.Station
        : QString();
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), vb::trim(patient_.PatientName)},
        {QStringLiteral("ADMNUM"), admissionNumber},
        {QStringLiteral("HOSPNUM"), vb::trim(patient_.HospitalNumber)},
        {QStringLiteral("ROOM"), trimmedCaption(4)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), entry::slipIssuedBy(gHostID, admissionNumber, slip)},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("UD")},
        {QStringLiteral("INPUTUSERID"), vb::trim(gHostID)},
        {QStringLiteral("REFNUM"), vb::trim(slip)},
        {QStringLiteral("DOCTOR"), vb::trim(patient_.Doctor)},
        {QStringLiteral("COMPANY"), core::SearchAccount(admissionNumber)},
        {QStringLiteral("STATION"), station},
        {QStringLiteral("AGE"), vb::trim(patient_.Age)},
        {QStringLiteral("SEX"), vb::trim(vb::left(patient_.Sex, 1))},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("PACKAGE"), core::GetExecutivePackage(admissionNumber)},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    reports::SlipTables tables;
    tables.onlyContaining = QStringLiteral("tbPharmaChargePrint");
    reports::PrintReportByName(QStringLiteral("ChargeSlip.rpt"), values, 1, tables);
}

} // namespace unitdose
