/*
 * Writes a cash sale to the stock card inside one db::SaveTransaction. postCashSale checks
 * billing's refusal, clears the host's print rows, then runs postGroup for drug lines and then for
 * non-drug lines. Each group gives entry::postInSlips callbacks that choose the lines, take slip
 * and invoice numbers, append stock-card lines and record each committed slip. Line indexes posted
 * are collected in inThisSale and marked posted only after commit. A line found sold elsewhere
 * throws SoldElsewhere, which leaves the transaction uncommitted and names the sold lines.
 */
#include "cashsales/CashSalePosting.h"

#include "cashsales/CashSaleQueries.h"
#include "cashsales/CashSaleRules.h"

#include "core/Components.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "entry/SlipPosting.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace cashsales {

namespace {

// A transcription's sale charges its admission, whose lock it takes; a
// walk-in's depends on no document. The sale's window saves with Print.
db::DocumentKey saleDocument(const CashSaleHeader& header)
{
    // A blank account id marks a walk-in and gives an empty key, so the sale locks no document.
    if (header.account.id.trimmed().isEmpty())
        return {};
    return hospital::patientAccountKey(header.account.id).savedAgainBy(QStringLiteral("Print again."));
}

constexpr int kFirstSlipLines = 6;
constexpr int kSlipLines = 7;

// Raised inside the sale's transaction when a line was sold elsewhere.
struct SoldElsewhere {};

void postGroup(db::Connection& connection, CashSaleLines& lines, const CashSaleHeader& header, SlipGroup group,
               QSet<int>& inThisSale, QStringList& slips)
{
    QString invoice;
    entry::SlipPostingSteps steps;
    steps.lineCount = int(lines.size());
    steps.firstSlipMaxLines = kFirstSlipLines;
    steps.maxLinesPerSlip = kSlipLines;
    // A line is posted only when canSaveLine allows it and its class falls in this group, so each
    // savable line belongs to exactly one of the two passes.
    steps.role = [&](int i) {
        const CashSaleLine& line = lines[i];
        return canSaveLine(line) && slipGroupOf(line.classification) == group ? entry::SlipLineRole::Post
                                                                              : entry::SlipLineRole::Skip;
    };
    // Lines already posted before, or committed earlier in this sale, count as done.
    steps.isPosted = [&](int i) { return lines[i].posted || inThisSale.contains(i); };
    steps.withdraw = [](int) {};
    steps.figures = [&](int i) {
        const CashSaleLine& l = lines[i];
        return core::SavedLine{l.code, l.quantity, l.unitPrice, l.amount};
    };
    // The pass's transcription lines sold meanwhile, asked once as it begins.
    QSet<QString> sold;
    // One query per pass: the request numbers of the lines still left go to
    // TranscriptionLinesSold, and prepare checks each line against the result by its trimmed
    // number.
    steps.preparePass = [&](const QList<int>& left) {
        QStringList numbers;
        for (int i : left)
            numbers << lines[i].requestNumber;
        sold = TranscriptionLinesSold(numbers);
    };
    // The throw leaves postInSlips and postGroup before commit and is caught in postCashSale.
    steps.prepare = [&](int i) {
        if (sold.contains(lines[i].requestNumber.trimmed()))
            throw SoldElsewhere{};
        return true;
    };
    // The invoice is kept in the shared variable for the post calls on this slip. Each new slip
    // replaces it with a drug or non-drug invoice number.
    steps.takeSlip = [&] {
        const QString slip = gCashNumbers->TakeCashSlip();
        invoice = group == SlipGroup::Drug ? gCashNumbers->TakeDrugInvoice() : gCashNumbers->TakeNonDrugInvoice();
        return slip;
    };
    steps.post = [&](int i, const QString& slip) {
        core::AppendStockCard(stockCardLine(lines[i], header, slip, invoice));
    };
    // Committed indexes join inThisSale, so isPosted treats them as done for the rest of the sale.
    steps.committed = [&](const QString& slip, const QList<int>& posted) {
        for (int i : posted)
            inThisSale.insert(i);
        slips.append(slip);
    };
    steps.document = saleDocument(header);
    entry::postInSlips(connection, steps);
}

// After a rollback, checks each savable, unposted line on its own and names it by its grid row, i
// + 1. Lines committed in the rolled-back sale are not marked posted, so they are checked too.
QList<entry::LineNote> soldLines(const CashSaleLines& lines)
{
    QList<entry::LineNote> gone;
    for (int i = 0; i < int(lines.size()); ++i) {
        const CashSaleLine& line = lines[i];
        if (canSaveLine(line) && !line.posted && TranscriptionLineSold(line.requestNumber))
            gone.append({i + 1, line.code.trimmed() + QStringLiteral(" was sold at another workstation.")});
    }
    return gone;
}

} // namespace

// idNum is "CASH" only for the customer named CASH, and the slip number otherwise. The discount
// label goes only on drug lines, and the stock location follows the line's class.
core::CashStockCardLine stockCardLine(const CashSaleLine& line, const CashSaleHeader& h, const QString& slip,
                                      const QString& invoice)
{
    const bool drug = slipGroupOf(line.classification) == SlipGroup::Drug;
    core::CashStockCardLine s;
    s.hospitalNumber = QStringLiteral("CASH");
    s.idNum = h.customerName.trimmed() == QLatin1String("CASH") ? QStringLiteral("CASH") : slip;
    s.itemId = line.code.trimmed();
    s.transDate = h.saleDate;
    s.refNum = slip;
    s.quantity = line.quantity;
    s.issuedQuantity = 0;
    s.amount = line.amount;
    s.userId = h.userId;
    s.remarks = line.remarks;
    s.postedBy = h.userId;
    s.locationId = stockLocationOf(line.classification, h.locationId);
    s.department = QStringLiteral("PH");
    s.revenueCode = QStringLiteral("PH");
    s.mark = QStringLiteral("*");
    s.kind = QStringLiteral("D");
    s.requestNumber = line.requestNumber;
    s.patientType = QStringLiteral("O");
    s.value22 = 0;
    s.value23 = 1;
    s.discountLabel = drug ? h.discountLabel : QString();
    s.isDiscounted = line.discounted ? 1 : 0;
    s.customerName = h.customerName.trimmed();
    s.invoiceNumber = invoice;
    s.cashReportDate = h.cashReportDate;
    s.shift = h.shift;
    s.isSenior = 0;
    s.lineDiscount = line.discounted ? amountText(line.discount) : QString();
    s.customerLabel3 = h.doctor.trimmed();
    return s;
}

CashSaleOutcome postCashSale(CashSaleLines& lines, const CashSaleHeader& header)
{
    CashSaleOutcome outcome;
    db::Connection& connection = core::SQLConnection();
    QSet<int> inThisSale;
    QStringList slips;
    try {
        db::SaveTransaction sale(connection, saleDocument(header));
        // Billing may have closed the transcription patient's bill meanwhile.
        if (const std::optional<QString> refusal = entry::chargeRefusal(header.account)) {
            outcome.refusal = *refusal;
            return outcome;
        }
        // The receipt prints this sale's rows only.
        core::DeleteCashPrint(header.hostId);
        postGroup(connection, lines, header, SlipGroup::Drug, inThisSale, slips);
        postGroup(connection, lines, header, SlipGroup::NonDrug, inThisSale, slips);
        // Both groups commit together here, or neither does.
        sale.commit();
    } catch (const SoldElsewhere&) {
        outcome.gone = soldLines(lines);
        return outcome;
    }
    // Lines are marked posted only after the commit succeeds, so a rollback leaves every line
    // unmarked.
    for (int i : inThisSale)
        lines[i].posted = true;
    outcome.slips = slips;
    return outcome;
}

} // namespace cashsales
