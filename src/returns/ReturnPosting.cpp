#include "returns/ReturnPosting.h"

#include "returns/ReturnLineRules.h"
#include "returns/ReturnQueries.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "core/PrintTables.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/db/Connection.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>

namespace returns {

namespace {

// Quantities are compared as the cells show them; a rounding speck is no excess.
constexpr double kQuantityTolerance = 1e-9;

QString takeNumber(ReturnDocument document)
{
    auto& chargeslip = gDrug->Drug().Chargeslip();
    return document == ReturnDocument::CreditMemo ? chargeslip.TakeCreditMemo() : chargeslip.TakeAdjustmentSlip();
}

// The late-charge permission of a discharged patient is used up by the return.
void useUpLateCharges(const ReturnPostingRequest& request)
{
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
    const bool memo = request.document == ReturnDocument::CreditMemo;
    hospital::StockCardLine s;
    s.hospitalNumber = request.hospitalNumber.trimmed();
    s.patientId = request.patientId.trimmed();
    s.itemId = line.code;
    s.transactionDate = when;
    s.slip = line.chargeSlip.trimmed();
    s.quantity = line.quantity();
    s.quantityIssued = line.issued();
    s.amount = line.amount();
    s.userId = request.userId;
    s.dosage = QString();
    s.doctor = request.doctorCode.trimmed();
    s.locationId = request.locationId;
    s.targetLocationId = QString();
    s.room = request.inPatient ? request.roomNumber : QStringLiteral("OPD");
    s.shift = request.shift;
    if (memo) {
        s.revenueCode = QStringLiteral("PC");
        s.summaryCode = QStringLiteral("PC");
        s.creditMemoCode = QStringLiteral("C");
    }
    if (!request.inPatient)
        s.patientType = QStringLiteral("O");
    s.documentKind = memo ? 2 : 3;
    s.slot25 = documentNumber.trimmed();
    s.issuer = int(request.receivedBy);
    s.hostId = request.hostId;
    return s;
}

ReturnPostingOutcome postReturnDocument(const ReturnLines& lines, const ReturnPostingRequest& request)
{
    ReturnPostingOutcome outcome;
    auto& drug = gDrug->Drug();
    db::TransactionScope transaction(core::SQLConnection());
    QString number;
    for (size_t i = 0; i < lines.size(); ++i) {
        const ReturnLine& line = lines[i];
        const int row = int(i) + 1;
        if (!canSaveLine(line))
            continue;
        if (!drug.SearchDrug(line.code, request.locationId)) {
            outcome.notFound << row;
            continue;
        }
        const double held = gIssuedMedicines->ReturnableQuantity(request.patientId, line.chargeSlip, line.code);
        if (line.quantity() > held + kQuantityTolerance) {
            outcome.overdrawn << Overdrawn{row, line.code.trimmed(), line.chargeSlip.trimmed(), held};
            continue;
        }
        if (!outcome.overdrawn.isEmpty())
            continue;
        if (number.isEmpty()) {
            number = takeNumber(request.document);
            if (request.clearPrintRows)
                core::EraseCM(request.hostId, request.patientId.trimmed(), number);
        }
        const QString when = core::serverDateText(core::ServerNow());
        drug.AppendStockCard(returnStockCardLine(line, request, number, when));
        if (outcome.posted.isEmpty())
            useUpLateCharges(request);
        if (!request.verifierId.isEmpty() || !request.inPatient)
            recordVerifier(request.verifierId, line.chargeSlip.trimmed(), line.code.trimmed(), number);
        outcome.posted << row;
    }
    if (!outcome.overdrawn.isEmpty()) {
        // Nothing of the document is written; the scope rolls it back.
        outcome.posted.clear();
        outcome.notFound.clear();
        return outcome;
    }
    if (!number.isEmpty() && !request.remarks.isEmpty())
        recordRemarks(request.remarks, number);
    transaction.commit();
    outcome.documentNumber = number;
    return outcome;
}

QString describeOverdrawn(const QList<Overdrawn>& lines)
{
    QStringList text;
    for (const Overdrawn& o : lines)
        text << QStringLiteral("Line %1: %2 of charge slip %3 (%4 left to return).")
                    .arg(o.line)
                    .arg(o.itemId, o.chargeSlip, vb::cstr(o.held));
    return text.join(QLatin1Char('\n'));
}

} // namespace returns
