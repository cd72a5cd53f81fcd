/*
 * Turns return lines into one posted document by filling a ReturnDocumentSteps with callbacks and
 * handing it to postReturnLines, which runs them. The callbacks capture the lines, the request,
 * the outcome and the item cache by reference, so they must not outlive this call. Overdrawn lines
 * are gathered into the outcome. describeOverdrawn turns that list into a message, and
 * takeWhatIsLeft updates the lines from it so the caller can save again.
 */
#include "returns/ReturnPosting.h"

#include "returns/ReturnDocumentPosting.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnQueries.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "entry/LineLocation.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>
#include <optional>

namespace returns {

namespace {

QString takeNumber(ReturnDocument document)
{
    // The document kind picks which take call of the drug component's charge-slip object supplies
    // the number.
    auto& chargeslip = gDrug->Drug().Chargeslip();
    return document == ReturnDocument::CreditMemo ? chargeslip.TakeCreditMemo() : chargeslip.TakeAdjustmentSlip();
}

// The late-charge permission of a discharged patient is used up by the return.
void useUpLateCharges(const ReturnPostingRequest& request)
{
    // An in-patient's permission is cleared only when the patient is both discharged and open for
    // late charges. An out-patient's is cleared when the visit has OPD late charges.
    if (request.inPatient) {
        if (core::IsDischarged(request.patientId) && core::IsOpenForLateCharges(request.patientId))
            clearInPatientLateCharges(request.patientId);
    } else if (core::HasOPDLateCharges(request.patientId)) {
        clearOutPatientLateCharges(request.patientId);
    }
}

} // namespace

hospital::StockCardLine returnStockCardLine(const ReturnLine& line, const ReturnPostingRequest& request,
                                            const QString& documentNumber, const QString& when)
{
    hospital::StockCardLine s;
    s.hospitalNumber = request.hospitalNumber.trimmed();
    s.patientId = request.patientId.trimmed();
    s.itemId = line.code;
    s.transactionDate = when;
    s.slip = line.chargeSlip.trimmed();
    s.quantity = line.quantity();
    // What the slip still held of the item as the line showed it (its issue
    // less what earlier returns took back), as the memo prints it beside
    // what comes back.
    s.quantityIssued = line.issued();
    s.amount = vb::Money::fromDouble(line.amount());
    s.userId = request.userId;
    s.dosage = QString();
    s.doctor = request.doctorCode.trimmed();
    // entry::postingLocation chooses between the line's own stock location and the request's
    // location. The same call is used for the item look-up, so both use one location.
    s.locationId = entry::postingLocation(line.stockLocation, request.locationId);
    s.targetLocationId = QString();
    // Out-patient lines carry the room "OPD" and the patient type "O"; in-patient lines leave the
    // patient type unset.
    s.room = request.inPatient ? request.roomNumber : QStringLiteral("OPD");
    s.shift = request.shift;
    if (!request.inPatient)
        s.patientType = QStringLiteral("O");
    markDocument(s, request.document, documentNumber.trimmed());
    s.issuer = int(request.receivedBy);
    s.hostId = request.hostId;
    return s;
}

ReturnPostingOutcome postReturnDocument(const ReturnLines& lines, const ReturnPostingRequest& request)
{
    ReturnPostingOutcome outcome;
    auto& drug = gDrug->Drug();
    ReturnDocumentSteps steps;
    steps.lineCount = int(lines.size());
    steps.patientId = request.patientId;
    steps.hostId = request.hostId;
    steps.clearPrintRows = request.clearPrintRows;
    steps.remarks = request.remarks;
    steps.account = request.account;
    // The lines' items, read at once as the first line is screened, each
    // at the location it goes back to.
    std::optional<entry::ItemsAtLocations> items;
    const auto locationOf = [&](const ReturnLine& l) {
        return entry::postingLocation(l.stockLocation, request.locationId);
    };
    // A line that fails canSaveLine is skipped before anything is read. The first line that passes
    // triggers one read of the items of every savable line, each paired with its location, so
    // later lines only search that set.
    steps.screen = [&](int i) {
        if (!canSaveLine(lines[i]))
            return LineStep::Skip;
        if (!items) {
            QList<std::pair<QString, QString>> located;
            for (const ReturnLine& l : lines)
                if (canSaveLine(l))
                    located.append({locationOf(l), l.code});
            items.emplace();
            items->read(located, [&drug](const QStringList& codes, const QString& location) {
                return drug.SearchDrugs(codes, location);
            });
        }
        return items->find(locationOf(lines[i]), lines[i].code) ? LineStep::Post : LineStep::NotFound;
    };
    steps.returned = [&](int i) {
        const ReturnLine& l = lines[i];
        return ReturnedItem{l.chargeSlip, l.code, l.quantity(), l.unitAmount(), vb::Money::fromDouble(l.amount())};
    };
    steps.overdrawn = [&](int i, const hospital::SlipLineLeft& left) {
        const ReturnLine& l = lines[i];
        // Line numbers are stored 1-based. quantityAbove is true when the quantity asked exceeds
        // what the slip holds (5 asked against 3 left), and false when only the credit no longer
        // fits.
        outcome.overdrawn << Overdrawn{i + 1, l.code.trimmed(), l.chargeSlip.trimmed(), left.quantity, left.amount,
                                       l.quantity() > left.quantity};
    };
    steps.takeNumber = [&] { return takeNumber(request.document); };
    steps.stockCardLine = [&](int i, const QString& number, const QString& when) {
        return returnStockCardLine(lines[i], request, number, when);
    };
    steps.afterWrite = [&](int i, const QString& number, bool firstLine) {
        // The late-charge permission is used up once per document, on its first written line.
        if (firstLine)
            useUpLateCharges(request);
        // For in-patients the verifier is stamped only when one signed in; for out-patients it is
        // stamped even when verifierId is empty.
        if (!request.verifierId.isEmpty() || !request.inPatient)
            recordVerifier(request.verifierId, lines[i].chargeSlip.trimmed(), lines[i].code.trimmed(), number);
        return true;
    };
    const ReturnDocumentResult result = postReturnLines(steps);
    outcome.documentNumber = result.number;
    outcome.refusal = result.refusal;
    outcome.posted = result.posted;
    outcome.notFound = result.notFound;
    return outcome;
}

QString describeOverdrawn(const QList<Overdrawn>& lines)
{
    QStringList text;
    for (const Overdrawn& o : lines) {
        QString left = QStringLiteral("%1 left to return").arg(vb::cstr(o.held));
        // The charge left is named only when the quantity still fits and the credit alone changed.
        if (!o.quantityAbove)
            left += QStringLiteral(", %1 left of its charge").arg(o.amountLeft.text(2));
        text << QStringLiteral("Line %1: %2 of charge slip %3 (%4).").arg(o.line).arg(o.itemId, o.chargeSlip, left);
    }
    return text.join(QLatin1Char('\n'));
}

void takeWhatIsLeft(ReturnLines& lines, const QList<Overdrawn>& overdrawn)
{
    for (const Overdrawn& o : overdrawn) {
        // A line number outside the list is ignored, so a stale overdrawn list cannot index past
        // the lines.
        if (o.line < 1 || o.line > int(lines.size()))
            continue;
        ReturnLine& line = lines[size_t(o.line - 1)];
        line.issuedText = vb::cstr(o.held);
        line.amountLeft = o.amountLeft;
        // Confirming the same quantity text again recomputes the amount from the new held quantity
        // and amount left. The quantity itself is not lowered.
        confirmQuantity(line, line.quantityText);
    }
}

} // namespace returns
