#include "requests/RequestPosting.h"

#include "core/Components.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "entry/ChargeSlips.h"
#include "entry/EntryQueries.h"
#include "entry/LineLocation.h"
#include "entry/PassReads.h"
#include "entry/SlipPosting.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"
#include "requests/DrugSearch.h"
#include "requests/RequestQueries.h"

#include <optional>

namespace requests {

namespace {

entry::SlipLineRole roleOf(const RequestLine& line)
{
    if (line.status == LineStatus::Cancelled)
        return entry::SlipLineRole::Withdraw;
    if (line.status == LineStatus::Delayed || line.code.isEmpty())
        return entry::SlipLineRole::Skip;
    return entry::SlipLineRole::Post;
}

// The lines still to post whose requests have left the queue.
QList<RequestGone> linesGone(const RequestLines& lines, const PostingRequest& request)
{
    const QString& patientId = request.patient.id;
    QStringList numbers;
    for (const RequestLine& line : lines)
        if (roleOf(line) == entry::SlipLineRole::Post && !line.posted && !vb::trim(line.requestNumber).isEmpty())
            numbers << vb::trim(line.requestNumber);
    QHash<QString, QueuedRequest> queued;
    const QList<QueuedRequest> found =
        request.queue.queued ? request.queue.queued(patientId, numbers) : queuedRequests(patientId, numbers);
    for (const QueuedRequest& q : found)
        queued.insert(q.requestNumber, q);
    QList<RequestGone> gone;
    for (int i = 0; i < int(lines.size()); ++i) {
        const RequestLine& line = lines[i];
        const QString number = vb::trim(line.requestNumber);
        if (roleOf(line) != entry::SlipLineRole::Post || line.posted || number.isEmpty())
            continue;
        const auto it = queued.constFind(number);
        QString what;
        if (it == queued.constEnd()) {
            what = QStringLiteral("is no longer in the request list.");
        } else if (it->status.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) {
            what = QStringLiteral("was already posted")
                + (it->processedBy.isEmpty() ? QString() : QStringLiteral(" by ") + it->processedBy)
                + (it->chargeSlip.isEmpty() ? QString() : QStringLiteral(" on charge slip ") + it->chargeSlip)
                + QStringLiteral(".");
        } else if (!it->pending()) {
            what = QStringLiteral("was cancelled")
                + (it->processedBy.isEmpty() ? QString() : QStringLiteral(" by ") + it->processedBy)
                + QStringLiteral(".");
        } else {
            continue;
        }
        gone.append({i + 1, vb::trim(line.code) + QStringLiteral(" ") + what});
    }
    return gone;
}

} // namespace

hospital::StockCardLine stockCardLine(const RequestLine& l, const PostingRequest& r, const RequestKind& kind,
                                      const QString& slip, double amount, const QString& when)
{
    hospital::StockCardLine line;
    line.hospitalNumber = r.patient.hospitalNumber;
    line.patientId = r.patient.id;
    line.itemId = vb::trim(l.code);
    line.transactionDate = when;
    line.slip = slip;
    line.quantity = l.issued.value;
    line.quantityIssued = 0;
    line.amount = vb::Money::fromDouble(amount);
    line.userId = r.userId;
    line.dosage = vb::trim(l.dosage);
    line.doctor = r.doctorCode;
    line.locationId = entry::postingLocation(l.stockLocation, r.locationId);
    line.targetLocationId = r.targetLocation;
    line.room = r.patient.room;
    line.shift = r.shift;
    line.remarks = vb::trim(l.remarks);
    line.requestNumber = vb::trim(l.requestNumber);
    line.sourceKind = 1;
    line.slot25 = l.requestedCode;
    line.hostId = r.hostId;
    kind.adjustStockCardLine(line);
    // The card and the slip record the price the line was charged at, where
    // it makes the amount (never the amount over the quantity in its place).
    hospital::recordChargedPrice(line, vb::MoneyFigure::of(l.chargedPrice()));
    return line;
}

PostingOutcome postRequestLines(RequestLines& lines, const PostingRequest& request, const RequestKind& kind,
                                const std::function<void(const QString& slip)>& committed)
{
    PostingOutcome outcome;
    std::optional<hospital::DrugItem> item; // the item of the line being posted
    entry::SlipPostingSteps steps;
    steps.lineCount = int(lines.size());
    steps.maxLinesPerSlip = request.maxLinesPerSlip;
    steps.account = request.patient.charged;
    steps.document = hospital::patientAccountKey(request.patient.id);
    steps.role = [&](int i) { return roleOf(lines[i]); };
    steps.isPosted = [&](int i) { return lines[i].posted; };
    steps.withdraw = [&](int i) {
        if (request.queue.withdraw)
            return request.queue.withdraw(lines[i]);
        const QString number = vb::trim(lines[i].requestNumber);
        if (!number.isEmpty())
            gDrug->Drug().RevokePendingRequest(number, request.userId, request.patient.id);
    };
    steps.figures = [&](int i) {
        const RequestLine& l = lines[i];
        return core::savedLine(i + 1, l.code, l.issued.value, l.chargedPrice(), l.amount.value);
    };
    entry::ItemsAtLocations items; // the pass's lines' items, read as it begins
    const auto locationOf = [&](int i) { return entry::postingLocation(lines[i].stockLocation, request.locationId); };
    entry::PassReads reads; // the server's time and the print rows' descriptions, once a pass
    steps.preparePass = [&](const QList<int>& left) {
        QStringList codes;
        QList<std::pair<QString, QString>> located;
        for (int i : left) {
            codes << lines[i].code;
            located.append({locationOf(i), lines[i].code});
        }
        reads.begin(codes);
        if (request.queue.passBegins)
            request.queue.passBegins();
        items.read(located, [](const QStringList& some, const QString& location) { return searchDrugsAt(some, location); });
    };
    steps.prepare = [&](int i) {
        item = items.find(locationOf(i), lines[i].code);
        return item.has_value();
    };
    steps.takeSlip = [&] { return request.queue.takeSlip ? request.queue.takeSlip() : entry::takeChargeSlip(); };
    steps.printRows = {vb::trim(request.hostId), vb::trim(request.patient.id)};
    steps.post = [&](int i, const QString& slip) {
        const RequestLine& line = lines[i];
        if (request.queue.confirmWaiting)
            request.queue.confirmWaiting(line);
        const double amount =
            line.amount.value > 0 ? line.amount.value : line.issued.value * kind.fallbackUnitPrice(item->Invent);
        hospital::StockCardLine card = stockCardLine(line, request, kind, slip, amount, reads.postedAt());
        reads.describe(card, line.code, gDrug->Drug());
        gDrug->Drug().AppendStockCard(card);
        if (!line.overStockChoice.isEmpty())
            entry::logOverStockChoice(line.overStockChoice, line.code, line.issued.text, line.stock.text, request.userId);
        if (!request.verifierId.isEmpty())
            entry::recordVerifier(request.verifierId, slip, line.code);
        if (request.queue.markPosted)
            request.queue.markPosted(line, i + 1, slip);
    };
    steps.committed = [&](const QString& slip, const QList<int>& posted) {
        for (int i : posted)
            lines[i].posted = true;
        outcome.slips.append(slip);
        committed(slip);
    };

    try {
        const entry::SlipPostingResult result = entry::postInSlips(core::SQLConnection(), steps);
        if (!result.refusal.isEmpty()) {
            outcome.refusal = result.refusal;
            return outcome;
        }
        for (int i : result.notPosted)
            outcome.notFound.append(i + 1);
    } catch (const vb::AppError& e) {
        if (e.number() == kPostingRefused) {
            outcome.refusal = e.description();
            outcome.reopen = true;
            return outcome;
        }
        if (e.number() != hospital::kRequestNotPending)
            throw;
        // The save was rolled back: name every line whose request has gone.
        outcome.gone = linesGone(lines, request);
        if (outcome.gone.isEmpty())
            throw;
    }
    return outcome;
}

} // namespace requests
