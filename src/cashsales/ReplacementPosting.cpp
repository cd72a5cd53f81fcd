#include "cashsales/ReplacementPosting.h"

#include "cashsales/ReplacementRules.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/Connection.h"
#include "platform/vb/Dates.h"

#include <cmath>

namespace cashsales {

namespace {

bool sameLines(const std::vector<ReceiptLine>& a, const std::vector<ReceiptLine>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].itemId != b[i].itemId || std::abs(a[i].quantity - b[i].quantity) > 1e-9
            || a[i].amount.cents() != b[i].amount.cents())
            return false;
    }
    return true;
}

// Whom a replacement's line is written under: the receipt's cash customer.
// A cash sale's line names its own ("CASH", and the customer's receipt or
// "CASH"); a patient's paid receipt writes its exchange under the receipt
// itself, never under the admission or visit it was paid for: the exchange
// is stock back and stock out, no charge to the patient and no refund, on
// every report and posted list, as a walk-in's is.
struct CashCustomer {
    QString hospitalNumber;
    QString id;
};

CashCustomer cashCustomerOf(const ReceiptToReplace& receipt, const ReceiptLine& line)
{
    const QString cash = QStringLiteral("CASH");
    if (line.hospitalNumber.trimmed() == cash)
        return {cash, line.patientId};
    return {cash, receipt.receipt.number};
}

// The fields every line of the replacement shares, written at `when`.
hospital::StockCardLine commonLine(const ReceiptToReplace& receipt, const ReplacementHeader& header,
                                   const QString& when)
{
    hospital::StockCardLine s;
    s.transactionDate = when;
    s.slip = receipt.receipt.number;
    s.userId = header.userId;
    s.dosage = QString();
    s.locationId = QStringLiteral("20");
    s.targetLocationId = QString();
    s.room = QStringLiteral("OPD");
    s.shift = header.shift;
    s.patientType = QStringLiteral("O");
    s.issuer = 0;
    s.hostId = header.hostId;
    return s;
}

} // namespace

ReplacementOutcome postReplacement(const ReceiptToReplace& receipt, const ReplacementLines& lines,
                                   const ReplacementHeader& header)
{
    // However a figure reached its line, it is checked again before any write.
    for (int i = 0; i < int(lines.size()); ++i)
        if (canSaveLine(lines[i]))
            core::checkSavedLine(i + 1, {lines[i].code, lines[i].quantity, lines[i].unitPrice, lines[i].amount});
    db::Connection& connection = core::SQLConnection();
    // The receipt's, and the customers its lines are written to: locked once
    // here, not again by each line.
    QList<db::DocumentKey> documents{hospital::receiptKey(receipt.receipt.number)};
    for (const ReceiptLine& r : receipt.lines)
        if (const QString id = cashCustomerOf(receipt, r).id.trimmed(); !id.isEmpty())
            documents << hospital::patientAccountKey(id);
    db::SaveTransaction replacement(connection, documents);
    HoldReceipt(receipt.receipt.number);
    const std::optional<ReceiptToReplace> now = ReceiptLinesToReplace(receipt.receipt.number);
    if (!now || now->receipt.number != receipt.receipt.number || !sameLines(now->lines, receipt.lines))
        return ReplacementOutcome::ReceiptChanged;

    auto& drug = gDrug->Drug();
    // Every line is written at the server's time, read once.
    const QString when = vb::formatDate(core::ServerNow(), QStringLiteral("mm/dd/yyyy hh:mm:ss"));
    for (const ReceiptLine& r : receipt.lines) {
        // The receipt's units go back where its lines took them from the
        // stock; what they never took (a paid assessment's) puts nothing back.
        for (const ReversalPart& part : reversalParts(r, ReceiptStockOut(receipt.receipt.number, r.itemId))) {
            hospital::StockCardLine s = commonLine(receipt, header, when);
            const CashCustomer customer = cashCustomerOf(receipt, r);
            s.hospitalNumber = customer.hospitalNumber;
            s.patientId = customer.id;
            s.itemId = r.itemId;
            s.locationId = part.location;
            s.quantity = part.intoStock ? part.quantity : 0;
            s.quantityIssued = part.quantity;
            s.amount = -part.amount;
            s.doctor = r.doctor;
            s.revenueCode = QStringLiteral("PH");
            s.summaryCode = QStringLiteral("PH");
            drug.AppendStockCard(s);
        }
    }
    const ReceiptLine& first = receipt.lines.front();
    const CashCustomer customer = cashCustomerOf(receipt, first);
    for (const ReplacementLine& l : lines) {
        if (!canSaveLine(l))
            continue;
        hospital::StockCardLine s = commonLine(receipt, header, when);
        s.hospitalNumber = customer.hospitalNumber;
        s.patientId = customer.id;
        s.itemId = l.code.trimmed();
        s.quantity = l.quantity;
        s.quantityIssued = l.quantity;
        s.amount = l.amount;
        s.doctor = first.doctor;
        // A new line leaves its codes out: only the reversals carry "PH".
        s.omittedCodes = hospital::OmittedCodes::None;
        drug.AppendStockCard(s);
    }
    replacement.commit();
    return ReplacementOutcome::Saved;
}

} // namespace cashsales
