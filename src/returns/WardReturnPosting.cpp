#include "returns/WardReturnPosting.h"

#include "returns/ReturnCredit.h"
#include "returns/ReturnDocumentPosting.h"
#include "returns/ReturnQueries.h"

#include "core/Components.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>

namespace returns {

namespace {

// The ward return posts from the main pharmacy's stock.
const QString kWardReturnLocation = QStringLiteral("20");

QString lineName(const WardReturnLine& line)
{
    return QStringLiteral("%1 of charge slip %2").arg(line.itemId.trimmed(), line.chargeSlip.trimmed());
}

// The memo the return is posted under: the ward's while the stock card does
// not hold it (the counter still moves on once), else the next free one.
QString chooseMemo(const QString& wardMemo)
{
    auto& chargeslip = gDrug->Drug().Chargeslip();
    if (!wardMemo.isEmpty() && !IsCreditMemoUsed(wardMemo)) {
        chargeslip.UpdateCreditMemo();
        return wardMemo;
    }
    return chargeslip.TakeCreditMemo();
}

} // namespace

hospital::StockCardLine wardReturnStockCardLine(const WardReturnLine& line, const WardReturnRequest& request,
                                                const QString& memo, const QString& when)
{
    hospital::StockCardLine s;
    s.hospitalNumber = request.hospitalNumber;
    s.patientId = request.patientId;
    s.itemId = line.itemId;
    s.transactionDate = when;
    s.slip = line.chargeSlip.trimmed();
    s.quantity = line.returned;
    s.quantityIssued = line.issued;
    s.amount = vb::Money::fromDouble(line.amount);
    s.userId = request.userId;
    s.dosage = QString();
    s.doctor = request.doctorId;
    s.locationId = kWardReturnLocation;
    s.targetLocationId = QString();
    s.room = request.roomId;
    s.shift = 1; // the ward's return is not the pharmacist's shift work
    markDocument(s, ReturnDocument::CreditMemo, memo);
    s.issuer = 0;
    s.hostId = request.userId;
    return s;
}

WardReturnOutcome postWardReturn(const WardReturnLines& lines, const WardReturnRequest& request)
{
    WardReturnOutcome outcome;
    const WardMemoKey ward{request.hospitalNumber, request.patientId, request.wardMemo};
    auto refuse = [&](int i, const QString& what) {
        const QString text = QStringLiteral("Line %1: %2 %3").arg(i + 1).arg(lineName(lines[i]), what);
        WardLineRefused refused;
        refused.line = i + 1;
        refused.what = text;
        outcome.refused << refused;
    };
    ReturnDocumentSteps steps;
    steps.lineCount = int(lines.size());
    steps.patientId = request.patientId;
    steps.hostId = request.userId;
    steps.clearPrintRows = request.clearPrintRows;
    steps.remarks = request.remarks;
    // Billing may have closed the account to late charges since the form asked.
    steps.recheck = [&]() -> std::optional<QString> {
        if (isAvailableForLateCharges(request.inPatient, request.patientId))
            return std::nullopt;
        return kNotAvailableForLateCharges;
    };
    steps.screen = [&](int i) {
        const WardReturnLine& line = lines[i];
        if (line.itemId.trimmed().isEmpty())
            return LineStep::Skip;
        // A line all returned before is settled by what its slip holds now;
        // one that cannot be credited stays on the ward's request, for the
        // ward to mend or the pharmacist to remove.
        if (!line.alreadyReturned && !isPostableLine(line))
            return LineStep::Skip;
        return LineStep::Post;
    };
    steps.returned = [&](int i) {
        const WardReturnLine& l = lines[i];
        return ReturnedItem{l.chargeSlip.trimmed(), l.itemId.trimmed(), l.returned, l.unitAmount,
                            vb::Money::fromDouble(l.amount)};
    };
    steps.overdrawn = [&](int i, const hospital::SlipLineLeft& left) {
        const bool above = lines[i].returned > left.quantity;
        const vb::Money credit = creditFor(lines[i].returned, lines[i].unitAmount, left);
        refuse(i, above ? QStringLiteral("holds only %1 to return.").arg(vb::cstr(left.quantity))
                        : QStringLiteral("now credits %1: part of its charge was credited meanwhile.")
                              .arg(credit.text(2)));
        outcome.refused.last().left = left;
        outcome.refused.last().quantityAbove = above;
    };
    steps.nothingLeft = [&](int i) {
        deleteWardLine(ward, lines[i].chargeSlip.trimmed(), lines[i].itemId);
        outcome.returned << i + 1;
        return true;
    };
    steps.takeNumber = [&] { return chooseMemo(request.wardMemo); };
    steps.stockCardLine = [&](int i, const QString& memo, const QString& when) {
        return wardReturnStockCardLine(lines[i], request, memo, when);
    };
    steps.afterWrite = [&](int i, const QString& memo, bool) {
        const WardReturnLine& line = lines[i];
        if (markWardLinePosted(ward, memo, request.userId, line.chargeSlip.trimmed(), line.itemId, line.returned,
                               vb::Money::fromDouble(line.amount))
            != 0)
            return true;
        refuse(i, QStringLiteral("is no longer waiting: another workstation posted it, or the ward withdrew it."));
        return false;
    };
    steps.beforeCommit = [&] {
        for (const WardReturnLine& line : request.dropped)
            deleteWardLine(ward, line.chargeSlip.trimmed(), line.itemId);
    };
    const ReturnDocumentResult result = postReturnLines(steps);
    outcome.memo = result.number;
    outcome.refusal = result.refusal;
    outcome.posted = result.posted;
    if (result.refused)
        outcome.returned.clear();
    return outcome;
}

QString describeRefused(const QList<WardLineRefused>& lines)
{
    QStringList text;
    for (const WardLineRefused& r : lines)
        text << r.what;
    return text.join(QLatin1Char('\n'));
}

} // namespace returns
