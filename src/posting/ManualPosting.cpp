#include "posting/ManualPosting.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/SaveCommand.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/SiteSettings.h"
#include "entry/ChargeSlips.h"
#include "entry/EntryQueries.h"
#include "entry/ItemPick.h"
#include "entry/LineLocation.h"
#include "entry/LineNotes.h"
#include "entry/PassReads.h"
#include "entry/SlipPosting.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "session/PostingShift.h"

#include <optional>

namespace posting {

namespace {

// The patient id a master record's lines are posted under: the drug
// component opens a visit for it.
const QString kNewVisitPatient = QStringLiteral("NEWOPD");

} // namespace

ManualPostingOutcome postManualLines(ManualLines& lines, const ManualPostingRequest& request,
                                     const std::function<void(const QString& slip)>& committed)
{
    ManualPostingOutcome outcome;
    std::optional<hospital::DrugItem> item; // the item of the line being posted
    entry::SlipPostingSteps steps;
    steps.document = request.document.value_or(hospital::patientAccountKey(
        request.account.id.trimmed().isEmpty() ? request.searchPatientId : request.account.id));
    // What the save reads before its transaction waits as the save does.
    const core::SaveCommand saving(steps.document);
    const bool byAdmission = core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable);
    steps.lineCount = int(lines.size());
    steps.maxLinesPerSlip = request.maxLinesPerSlip;
    steps.account = request.account;
    steps.recheck = request.recheck;
    steps.alsoLocked = request.alsoLocked;
    steps.role = [&](int i) {
        return isComplete(lines[i]) ? entry::SlipLineRole::Post : entry::SlipLineRole::Skip;
    };
    steps.isPosted = [&](int i) { return lines[i].posted; };
    steps.withdraw = [](int) {};
    steps.figures = [&](int i) {
        const ManualLine& l = lines[i];
        return core::SavedLine{l.code, l.qty(), l.chargedPrice().units(), l.value()};
    };
    entry::ItemsAtLocations items; // the pass's lines' items, read as it begins
    const auto locationOf = [&](int i) { return entry::postingLocation(lines[i].stockLocation, gLocationID); };
    entry::PassReads reads; // the server's time and the print rows' descriptions, once a pass
    // The visit a master record's first line opened: the save's later slips
    // go to it, never to a second new visit.
    std::optional<QString> openedVisit;
    steps.preparePass = [&](const QList<int>& left) {
        QStringList codes;
        QList<std::pair<QString, QString>> located;
        for (int i : left) {
            codes << vb::trim(lines[i].code);
            located.append({locationOf(i), vb::trim(lines[i].code)});
        }
        reads.begin(codes);
        items.read(located, [&](const QStringList& some, const QString& location) {
            return entry::searchItemsAt(some, byAdmission, request.searchAtLocation, location);
        });
    };
    steps.prepare = [&](int i) {
        item = items.find(locationOf(i), vb::trim(lines[i].code));
        return item.has_value();
    };
    steps.takeSlip = [] { return entry::takeChargeSlip(); };
    steps.post = [&](int i, const QString& slip) {
        const ManualLine& line = lines[i];
        const QString code = vb::trim(line.code);
        const vb::Money amount = line.value() > vb::Money() ? line.value() : request.fallbackAmount(line, *item);
        hospital::StockCardLine card = request.stockCardLine(line, slip, amount, reads.postedAt());
        // The card and the slip record the price the line was charged at
        // (2.925 for a mark-up price, 1,234.567 typed at a price change),
        // not its amount over its quantity, where it makes the amount with
        // the discount beside it.
        if (!card.unitPrice && line.unitPrice)
            hospital::recordChargedPrice(card, line.chargedPrice());
        reads.describe(card, code, gDrug->Drug());
        const bool newVisit = card.patientId && card.patientId->trimmed() == kNewVisitPatient;
        if (newVisit && openedVisit)
            card.patientId = openedVisit;
        const QString postedUnder = gDrug->Drug().AppendStockCard(card);
        if (newVisit && !openedVisit)
            openedVisit = postedUnder;
        if (request.recordLine)
            request.recordLine(line, slip, amount);
        if (!request.verifierId.isEmpty())
            entry::recordVerifier(request.verifierId, slip, code);
        if (request.clearDirectTransactionAtDalvo && core::atSite({"DALVO"}))
            entry::clearDirectTransaction(slip, code);
        if (!line.overStockChoice.isEmpty())
            entry::logOverStockChoice(line.overStockChoice, line.code, vb::cstr(line.qty()),
                                      vb::cstr(line.stock.value_or(0)), request.userId);
    };
    steps.committed = [&](const QString& slip, const QList<int>& posted) {
        for (int i : posted)
            lines[i].posted = true;
        outcome.slips.append(slip);
        committed(slip);
    };
    outcome.refusal = entry::postInSlips(core::SQLConnection(), steps).refusal;
    for (int i = 0; i < int(lines.size()); ++i)
        if (!vb::trim(lines[i].code).isEmpty() && !lines[i].posted)
            outcome.notPosted.append(i + 1);
    return outcome;
}

namespace {

// The slots in which one patient kind's stock-card line differs from the other's.
struct CardPatient {
    QString hospitalNumber;
    QString patientId;
    QString room;
    std::optional<QString> patientType; // left out for an admission
    bool trimLineTexts = false;         // the item code and dosage as posted
};

hospital::StockCardLine manualStockCardLine(const ManualLine& line, const CardPatient& patient, const QString& slip,
                                            vb::Money amount, const QString& when)
{
    const auto text = [&](const QString& t) { return patient.trimLineTexts ? vb::trim(t) : t; };
    hospital::StockCardLine card;
    card.hospitalNumber = patient.hospitalNumber;
    card.patientId = patient.patientId;
    card.itemId = text(line.code);
    card.transactionDate = when;
    card.slip = slip;
    card.quantity = line.qty();
    card.quantityIssued = 0;
    card.amount = amount;
    card.userId = gEmployeeCode;
    card.dosage = text(line.dosage);
    card.locationId = entry::postingLocation(line.stockLocation, gLocationID);
    card.targetLocationId = QString();
    card.room = patient.room;
    card.shift = session::currentShift();
    card.patientType = patient.patientType;
    card.issuer = 0;
    card.hostId = gHostID;
    return card;
}

} // namespace

QString postedOutpatientId(const entry::AcceptedOutpatient& patient)
{
    return patient.id == QLatin1String("NEW") ? kNewVisitPatient : vb::trim(patient.id);
}

hospital::StockCardLine outpatientStockCardLine(const ManualLine& line, const entry::AcceptedOutpatient& patient,
                                                const QString& slip, vb::Money amount, const QString& when)
{
    return manualStockCardLine(
        line, {vb::trim(patient.hospitalNumber), postedOutpatientId(patient), QStringLiteral("OPD"), QStringLiteral("O"), true}, slip, amount,
        when);
}

hospital::StockCardLine inpatientStockCardLine(const ManualLine& line, const hospital::PatientInfo& patient,
                                               const QString& slip, vb::Money amount, const QString& when)
{
    return manualStockCardLine(
        line, {patient.HospitalNumber, patient.AdmissionNumber, patient.RoomNumber, std::nullopt, false}, slip,
        amount, when);
}

QString describeUnpostedLines(const ManualLines& lines, const QList<int>& unposted)
{
    QList<entry::LineNote> notes;
    for (int line : unposted)
        notes.append({line, vb::trim(lines.at(line - 1).code)
                                + QStringLiteral(" was not posted: the line is incomplete, or its item is no longer "
                                                 "found at this location.")});
    return entry::describeLineNotes(notes) + QStringLiteral("\r\nPlease complete, change or cancel these lines and "
                                                           "save again.");
}

} // namespace posting
