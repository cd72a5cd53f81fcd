#include "returns/WardReturnPosting.h"

#include "returns/ReturnQueries.h"

#include "core/Components.h"
#include "core/PrintTables.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/db/Connection.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>

namespace returns {

namespace {

// The ward return posts from the main pharmacy's stock.
const QString kWardReturnLocation = QStringLiteral("20");
constexpr double kQuantityTolerance = 1e-9;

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
    s.amount = line.amount;
    s.userId = request.userId;
    s.dosage = QString();
    s.doctor = request.doctorName;
    s.locationId = kWardReturnLocation;
    s.targetLocationId = QString();
    s.room = request.room;
    s.shift = 1; // the ward's return is not the pharmacist's shift work
    s.revenueCode = QStringLiteral("PC");
    s.summaryCode = QStringLiteral("PC");
    s.creditMemoCode = QStringLiteral("C");
    s.documentKind = 2;
    s.slot25 = memo;
    s.issuer = 0;
    s.hostId = request.userId;
    return s;
}

WardReturnOutcome postWardReturn(const WardReturnLines& lines, const WardReturnRequest& request)
{
    WardReturnOutcome outcome;
    auto& drug = gDrug->Drug();
    db::TransactionScope transaction(core::SQLConnection());
    QString memo;
    auto refuse = [&](int row, const QString& what) { outcome.refused << WardLineRefused{row, what}; };
    for (size_t i = 0; i < lines.size(); ++i) {
        const WardReturnLine& line = lines[i];
        const int row = int(i) + 1;
        const QString slip = line.chargeSlip.trimmed();
        const QString item = line.itemId.trimmed();
        if (item.isEmpty())
            continue;
        if (line.alreadyReturned || !isPostableLine(line)) {
            deleteWardLine(slip, request.wardMemo, item);
            continue;
        }
        if (isAlreadyReturned(slip, line.itemId)) {
            refuse(row, QStringLiteral("Line %1: %2 was returned meanwhile.").arg(row).arg(lineName(line)));
            continue;
        }
        const double held = gIssuedMedicines->ReturnableQuantity(request.patientId, slip, item);
        if (line.returned > held + kQuantityTolerance) {
            refuse(row, QStringLiteral("Line %1: %2 holds only %3 to return.").arg(row).arg(lineName(line), vb::cstr(held)));
            continue;
        }
        if (!outcome.refused.isEmpty())
            continue;
        if (memo.isEmpty()) {
            memo = chooseMemo(request.wardMemo);
            if (request.clearPrintRows)
                core::EraseCM(request.userId, request.patientId, memo);
        }
        drug.AppendStockCard(wardReturnStockCardLine(line, request, memo, core::serverDateText(core::ServerNow())));
        if (markWardLinePosted(memo, request.userId, slip, request.wardMemo, line.itemId) == 0) {
            refuse(row, QStringLiteral("Line %1: %2 is no longer waiting: another workstation posted it, or the ward "
                                       "withdrew it.")
                            .arg(row)
                            .arg(lineName(line)));
            continue;
        }
        outcome.posted << row;
    }
    if (!outcome.refused.isEmpty()) {
        outcome.posted.clear();
        return outcome; // the scope rolls everything back
    }
    for (const WardReturnLine& line : request.dropped)
        deleteWardLine(line.chargeSlip.trimmed(), request.wardMemo, line.itemId);
    if (!memo.isEmpty() && !request.remarks.isEmpty())
        recordRemarks(request.remarks, memo);
    transaction.commit();
    outcome.memo = memo;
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
