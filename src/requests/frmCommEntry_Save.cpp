// Save and Print/Save of the in-patient request: the checks (one routine for
// both), the posting passes, and each charge slip printed once the save
// committed. The out-patient form keeps its own Print/Save and slip.
#include "requests/frmCommEntry.h"
#include "entry/CloseAfterPrintSave.h"

#include "requests/DrugSearch.h"
#include "requests/RequestPosting.h"

#include "entry/EntryQueries.h"
#include "entry/PostedSlipPrint.h"
#include "hospital/components/clsDrug.h"
#include "entry/SaveSignIn.h"

#include "core/GridHelpers.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PrintTables.h"
#include "core/SaveCommand.h"
#include "core/ServerDate.h"
#include "core/StationNames.h"
#include "core/FeatureSwitches.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/HeldCommands.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "session/PostingShift.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <algorithm>

namespace requests {

QString frmCommEntry::stationName() const
{
    return core::SlipStationName(RequestedStationID, patient_.stationCaption);
}

SaveCheckInput frmCommEntry::checkInput() const
{
    SaveCheckInput in;
    in.lines = &lines_;
    in.patientLoaded = patient_.loaded;
    in.doctorCode = txtDocCode->text();
    in.doctorCaption = doctorCaption_;
    in.barcodeMode = gIsCheckBarCode;
    in.allowZeroOnHand = gAllowZeroOnHand;
    in.supervisorSignsIn = gIsHasValidation;
    in.blocksInsufficientStock = [] {
        return core::GetSwitch(core::SwitchBlockInsufficientStock, core::kPharmaSwitchTable);
    };
    in.checksDangerousDrugs = [] { return core::GetSwitch(core::SwitchDangerousDrugCheck, core::kPharmaSwitchTable); };
    in.prescriberValid = [](const QString& doctor, const QStringList& items) {
        return core::CheckDangerousDrugPrescriber(doctor, items);
    };
    // The lines' items are read once, at the first line asked about.
    auto items = std::make_shared<std::optional<QHash<QString, hospital::DrugItem>>>();
    in.inactive = [patient = patient_, items, lines = &lines_](const RequestLine& line) {
        if (!*items) {
            QStringList codes;
            for (const RequestLine& l : *lines)
                codes << l.code;
            *items = searchDrugsFor(codes, patient, SearchScope::Anywhere);
        }
        const auto item = (*items)->constFind(hospital::DrugObject::searchKey(line.code));
        return item != (*items)->cend() && item->Status == hospital::DrugStatus::Inactive;
    };
    return in;
}

QString frmCommEntry::saveHeldBack() const
{
    if (entryLocked_)
        return lockedWhy();
    if (std::all_of(lines_.begin(), lines_.end(), [](const RequestLine& l) { return isBlank(l); }))
        return QStringLiteral("Nothing is left to save: no request of this patient is waiting here. Exit closes the "
                              "request.");
    if (nothingLeftToSave(lines_))
        return QStringLiteral("Nothing is left to save: each line is cancelled, delayed or posted already (a cancel "
                              "takes its request off the list at once). Exit closes the request.");
    const QStringList notReady = linesNotReady(lines_, gIsCheckBarCode);
    if (!notReady.isEmpty()) {
        QString step = QStringLiteral("Give each line what it lacks in its cells");
        if (std::any_of(notReady.begin(), notReady.end(),
                        [](const QString& line) { return line.endsWith(QLatin1String("not scanned")); }))
            step += QStringLiteral(" (scan a line not scanned in its Code cell)");
        QStringList setAside;
        for (QPushButton* b : {cmdCancel.data(), cmdDelay.data()})
            if (b && b->isVisibleTo(window()))
                setAside << QString(b->text()).remove(QLatin1Char('&'));
        if (!setAside.isEmpty())
            step += QStringLiteral(", or use ") + setAside.join(QStringLiteral(" or ")) + QStringLiteral(" on it");
        return QStringLiteral("Nothing can be saved until every line is ready:\r\n")
            + notReady.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n") + step + QStringLiteral(", then save.");
    }
    if (gIsCheckBarCode && saveNeedsScannedCurrentLine()) {
        const int r = flexMSEntry->row();
        if (r < 1 || r > int(lines_.size()) || isBlank(lines_[r - 1]))
            return QStringLiteral("This request has no line to scan and save.");
        const RequestLine& line = lines_[r - 1];
        if (line.scan != ScanMark::Verified)
            return QStringLiteral("Line %1 %2 is not scanned, and Save goes with a scanned line: click one, then save.")
                .arg(r)
                .arg(vb::trim(line.code));
    }
    return {};
}

void frmCommEntry::saveTriedWhileOff(bool printSave)
{
    const QString held = saveHeldBack();
    if (!held.isEmpty()) {
        vb::MsgBox(held, vb::vbInformation, QStringLiteral("MESSAGE"));
        goToLineNotReady();
        return;
    }
    // Nothing holds it back any more (a check refused the last try): the
    // press is the command.
    gridFocusHandled();
    if (printSave && cmdPrintSave->isEnabled())
        cmdPrintSave_Click();
    else if (!printSave && cmdSave->isEnabled())
        cmdSave_Click();
}

void frmCommEntry::goToLineNotReady()
{
    const std::optional<LineNotReady> line = firstLineNotReady(lines_, gIsCheckBarCode);
    if (entryLocked_ || !line || !flexMSEntry->isEnabled())
        return;
    const RequestColumns& c = columns();
    const int col = line->lack == LineLack::Dosage           ? c.dosage
                    : line->lack == LineLack::IssuedQuantity ? c.issued
                    : line->lack == LineLack::Amount         ? c.amount
                                                             : c.code;
    flexMSEntry->setCurrentCellRC(line->row, col);
    flexMSEntry->setFocus();
    editor_->putTextBox(line->row, col);
}

int frmCommEntry::InactiveDrugs()
{
    const auto refusal = firstRefusal(checkInput(), {SaveCheck::InactiveDrugs});
    return refusal ? refusal->line : 0;
}

bool frmCommEntry::passChecks(const QList<SaveCheck>& plan, QString* verifier)
{
    const SaveCheckInput input = checkInput();
    QList<SaveCheck> left = plan;
    while (const auto refusal = firstRefusal(input, left)) {
        left = checksAfter(left, refusal->check);
        switch (refusal->check) {
        case SaveCheck::LargeAmounts:
            if (vb::MsgBox(refusal->prompt, refusal->buttons, refusal->title) == vb::vbNo)
                return false;
            continue;
        case SaveCheck::SupervisorSignIn: {
            const auto supervisor = entry::signInForSave();
            if (!supervisor)
                return false;
            if (verifier)
                *verifier = *supervisor;
            continue;
        }
        default:
            break;
        }
        // Lines that ask for one item twice, or for what is not in stock,
        // are refused again until Cancel or Delay Request changes them.
        if (refusal->check == SaveCheck::Duplicates || refusal->check == SaveCheck::StockOnHand)
            ui::tellRefusalUntilChanged(refusal->prompt, {cmdSave, cmdPrintSave}, refusal->buttons, refusal->title);
        else
            vb::MsgBox(refusal->prompt, refusal->buttons, refusal->title);
        switch (refusal->check) {
        case SaveCheck::Doctor:
            txtDocCode->setFocus();
            break;
        case SaveCheck::Completeness:
            CancelledForm = false;
            break;
        case SaveCheck::InactiveDrugs:
            PostingStarted = false;
            flexMSEntry->setCol(1);
            flexMSEntry->setFocus();
            CancelledForm = false;
            break;
        default:
            break;
        }
        return false;
    }
    return true;
}

void frmCommEntry::cmdSave_Click()
{
    try {
        const core::SaveCommand saving;
        save();
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmCommEntry.cmdSave_Click"));
    }
}

void frmCommEntry::save()
{
    QString verifier;
    const QList<SaveCheck>& all = savePlan();
    const qsizetype completeness = all.indexOf(SaveCheck::Completeness);
    if (!passChecks(all.mid(0, completeness), &verifier))
        return;
    // From here on Save stays disabled; the grid's handlers enable it again.
    cmdSave->setEnabled(false);
    if (!passChecks(completeness < 0 ? QList<SaveCheck>{} : all.mid(completeness), nullptr))
        return;
    PostingStarted = true;
    try {
        post(verifier);
    } catch (...) {
        PostingStarted = false;
        throw;
    }
    // What follows a save (Print/Save's prescriptions, its closing) goes
    // only with a save that posted the whole request.
    PostingStarted = LinesSaved;
}

void frmCommEntry::post(const QString& verifierId)
{
    if (PrintMode)
        core::EraseCharge(kind_->chargePrintUser(), vb::trim(patient_.id), shownSlip_, false);

    PostingRequest request;
    request.patient = patient_;
    request.doctorCode = vb::trim(txtDocCode->text());
    request.targetLocation = shownTargetLocation();
    request.verifierId = verifierId;
    request.userId = gEmployeeCode;
    request.locationId = gLocationID;
    request.hostId = gHostID;
    request.shift = session::currentShift();
    request.maxLinesPerSlip = gMaximumReceiptEntry;
    configurePosting(request);

    // A slip that does not print stays posted: the print is offered again
    // once every slip is posted.
    QList<QPair<QString, QString>> unprinted;
    const auto committed = [&](const QString& slip) {
        postedThisOpening_ = true;
        setShownSlip(QStringLiteral(" ") + slip);
        for (int r = 1; r <= int(lines_.size()); ++r)
            if (lines_[r - 1].posted)
                showRow(r);
        if (!PrintMode)
            return;
        barcodeSlip_ = false;
        try {
            PrintChargeSlip(slip);
        } catch (const vb::AppError& e) {
            unprinted.append({slip, e.description()});
        } catch (const std::exception& e) {
            unprinted.append({slip, QString::fromLocal8Bit(e.what())});
        }
    };
    PostingOutcome outcome;
    try {
        outcome = postRequestLines(lines_, request, *kind_, committed);
    } catch (const vb::AppError& e) {
        if (e.number() == hospital::kRequestNotPending)
            throw; // a request gone meanwhile: its handler says so
        notSaved(e);
        return;
    } catch (const std::exception& e) {
        notSaved(e);
        return;
    }
    CancelledForm = false;
    LinesSaved = !outcome.slips.isEmpty() && outcome.notFound.isEmpty() && outcome.gone.isEmpty()
        && outcome.refusal.isEmpty();
    offerReprints(unprinted);
    if (!outcome.refusal.isEmpty()) {
        tellRefusal(outcome.refusal, outcome.reopen);
        return;
    }
    if (!outcome.gone.isEmpty()) {
        tellRefusal(QStringLiteral("These requests are no longer pending, so the slip was not posted:\r\n")
                        + entry::describeLineNotes(outcome.gone)
                        + QStringLiteral("\r\nPlease close the request and open it again."),
                    true);
        return;
    }
    if (!outcome.notFound.isEmpty()) {
        // Lines whose item can no longer be found are not charged: say so and
        // keep them on the form instead of closing as if all was posted.
        QStringList numbers;
        for (int r : outcome.notFound)
            numbers << QString::number(r);
        // Saved again as they stand, they would be refused again.
        ui::tellRefusalUntilChanged(QStringLiteral("The item of line(s) ") + numbers.join(QStringLiteral(", "))
                                        + QStringLiteral(" was not found at this location, so the line(s) were not "
                                                         "posted. Please change or cancel the item and save again."),
                                    {cmdSave, cmdPrintSave}, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return;
    }
    if (!PrintMode)
        unload();
}

void frmCommEntry::notSaved(const std::exception& error)
{
    // The save the database refused was rolled back whole; its lines stay
    // on the form with Save.
    LinesSaved = false;
    ui::tellSaveFailed(error);
}

void frmCommEntry::offerReprints(const QList<QPair<QString, QString>>& failures)
{
    for (const auto& [slip, reason] : failures)
        entry::reprintFailedSlip(slip, reason, [this, slip = slip] {
            barcodeSlip_ = false;
            PrintChargeSlip(slip);
        });
}

void frmCommEntry::cmdPrintSave_Click()
{
    const core::SaveCommand saving;
    if (!passChecks(printSavePlan(), nullptr))
        return;
    PostingStarted = false;
    cmdPrintSave->setEnabled(false);
    // Print mode lasts this command only: a save refused leaves a plain Save
    // that prints nothing.
    const QScopedValueRollback<bool> printing(PrintMode, true);
    beforePrintSave();
    cmdSave_Click();
    afterPrintSave();
    entry::closeAfterPrintSave(*this, PostingStarted);
}

void frmCommEntry::tellRefusal(const QString& refusal, bool reopen)
{
    if (reopen)
        ui::tellClosingRefusal(refusal, cmdClose, vb::vbExclamation, QStringLiteral("MESSAGE"));
    else
        vb::MsgBox(refusal, vb::vbExclamation, QStringLiteral("MESSAGE"));
}

void frmCommEntry::PrintChargeSlip(const QString& slip)
{
    if (!PostingStarted)
        return;
    const int copies = reports::GetChargeSlipCopies(false);
    if (copies < 1)
        throw vb::AppError(vb::err::InvalidProcedureCall,
                           QStringLiteral("The charge-slip copies setting asks for %1 copies; nothing was printed.")
                               .arg(copies));
    const QString admission = vb::trim(patient_.id);
    const QString issuedBy = entry::slipIssuedBy(gHostID, admission, slip);
    const QString requested = QLocale::c().toString(core::ServerNow(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), vb::trim(patient_.name)},
        {QStringLiteral("ADMNUM"), admission},
        {QStringLiteral("HOSPNUM"), vb::trim(patient_.hospitalNumber)},
        {QStringLiteral("ROOM"), vb::trim(patient_.roomCaption)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), issuedBy},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("CF")},
        {QStringLiteral("INPUTUSERID"), gHostID},
        {QStringLiteral("REFNUM"), vb::trim(slip)},
        {QStringLiteral("DOCTOR"), vb::trim(doctorCaption_)},
        {QStringLiteral("COMPANY"), core::SearchAccount(admission)},
        {QStringLiteral("STATION"), slipStationName()},
        {QStringLiteral("AGE"), vb::trim(patient_.age)},
        {QStringLiteral("SEX"), vb::trim(patient_.sex)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("DATEREQUEST"), requested},
        {QStringLiteral("PACKAGE"), patient_.executivePackage},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    reports::SlipTables tables;
    tables.onlyContaining = QStringLiteral("tbPharmaChargePrint");
    reports::PrintReportByName(barcodeSlip_ ? QStringLiteral("ChargeSlip_BarCode") : QStringLiteral("ChargeSlip.rpt"),
                               values, copies, tables);
    CancelledForm = false;
}

} // namespace requests
