/*
 * Posts a return document's lines to the stock card inside one save transaction keyed to the
 * patient's account, with ReturnDocumentSteps callbacks deciding each line. The account is checked
 * again first. Each line is then screened and checked against what its slip line still holds. The
 * first written line takes the number, and every written line appends a stock-card line and runs
 * its follow-up. Any refusal lets the loop finish its checks but writes nothing more and returns
 * without a commit. markDocument stamps each stock-card line with the document's kind and number.
 */
#include "returns/ReturnDocumentPosting.h"

#include "returns/ReturnCredit.h"
#include "returns/ReturnQueries.h"

#include "core/Components.h"
#include "core/PrintTables.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "entry/PassReads.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/db/Connection.h"

#include <QSet>
#include <optional>

namespace returns {

ReturnDocumentResult postReturnLines(const ReturnDocumentSteps& steps)
{
    ReturnDocumentResult result;
    auto& drug = gDrug->Drug();
    db::SaveTransaction transaction(core::SQLConnection(), hospital::patientAccountKey(steps.patientId));
    // Billing, or another return, may have changed the account since the
    // form found it.
    std::optional<QString> refusal = entry::chargeRefusal(steps.account);
    // The caller's recheck runs only when the account itself passed, so the returned message comes
    // from the first check that refused.
    if (!refusal && steps.recheck)
        refusal = steps.recheck();
    if (refusal) {
        result.refused = true;
        result.refusal = *refusal;
        return result;
    }
    // The print rows' descriptions of the lines' items, read once for all.
    entry::PassReads reads;
    {
        // Every line's item code is passed, including lines screened out later and blank ones.
        QStringList codes;
        for (int i = 0; i < steps.lineCount; ++i)
            codes << steps.returned(i).itemId;
        reads.begin(codes);
    }
    // What each line's slip still holds, read for all lines at once as the
    // first is posted; a slip's item this document wrote already is asked
    // again, as its own line changed it.
    std::optional<QHash<QString, hospital::clsIssuedMedicines::SlipItemLeft>> held;
    QSet<QString> written;
    // Answers from one bulk read of all non-blank slip items, made lazily at the first Post line.
    // A key this document has already written is read again on its own, because that earlier line
    // changed what is left.
    const auto stillHeld = [&](const ReturnedItem& item) {
        const QString key = hospital::clsIssuedMedicines::slipItemKey(item.chargeSlip, item.itemId);
        if (written.contains(key))
            return gIssuedMedicines->Returnable(steps.patientId, item.chargeSlip, item.itemId);
        if (!held) {
            QList<QPair<QString, QString>> slipItems;
            for (int j = 0; j < steps.lineCount; ++j) {
                const ReturnedItem r = steps.returned(j);
                if (!r.itemId.trimmed().isEmpty())
                    slipItems.append({r.chargeSlip, r.itemId});
            }
            held = gIssuedMedicines->Returnables(steps.patientId, slipItems);
        }
        return held->value(key).left;
    };
    QString postedAt; // the server's time of the document's lines, read at its first
    QString number;
    for (int i = 0; i < steps.lineCount; ++i) {
        const int row = i + 1;
        switch (steps.screen(i)) {
        case LineStep::Skip:
            continue;
        case LineStep::NotFound:
            result.notFound << row;
            continue;
        case LineStep::Refused:
            result.refused = true;
            continue;
        case LineStep::Post:
            break;
        }
        const ReturnedItem item = steps.returned(i);
        const hospital::SlipLineLeft left = stillHeld(item);
        // A slip line holding nothing is dropped only when nothingLeft settles it. Otherwise the
        // check below refuses it; for example, 0 left and 2 asked gives 2 > 0 + tolerance.
        if (left.quantity <= kQuantityTolerance && steps.nothingLeft && steps.nothingLeft(i))
            continue;
        // Example: 5 left worth 50.00, asking 2 at 10.00 gives a credit of 20.00. A line showing
        // 20.00 passes, and one showing 19.99 is reported through overdrawn.
        if (item.quantity > left.quantity + kQuantityTolerance
            || creditFor(item.quantity, item.unitAmount, left) != item.amount) {
            steps.overdrawn(i, left);
            result.refused = true;
            continue;
        }
        // Lines after a refusal are still checked so that each one gets reported, but none of them
        // is written.
        if (result.refused)
            continue;
        // The number and the clearing of its print rows happen only at the first line that is
        // actually written, so a refused document takes no number.
        if (number.isEmpty()) {
            number = steps.takeNumber();
            if (steps.clearPrintRows)
                core::EraseCM(steps.hostId, steps.patientId.trimmed(), number);
        }
        // All lines of the document share one server time.
        if (postedAt.isEmpty())
            postedAt = core::serverDateText(core::ServerNow());
        hospital::StockCardLine card = steps.stockCardLine(i, number, postedAt);
        reads.describe(card, item.itemId, drug);
        drug.AppendStockCard(card);
        // Marks this slip item as changed, so a later line of the same slip and item reads its
        // remainder again.
        written.insert(hospital::clsIssuedMedicines::slipItemKey(item.chargeSlip, item.itemId));
        // firstLine is true only while no line has posted yet.
        if (!steps.afterWrite(i, number, result.posted.isEmpty())) {
            result.refused = true;
            continue;
        }
        result.posted << row;
    }
    // The result's number stays empty here even when a number was taken, since it is set only
    // after the commit.
    if (result.refused) {
        // Nothing of the document is written; the scope rolls it back.
        result.posted.clear();
        result.notFound.clear();
        return result;
    }
    if (steps.beforeCommit)
        steps.beforeCommit();
    // Remarks are recorded only when at least one line was written under a number.
    if (!number.isEmpty() && !steps.remarks.isEmpty())
        recordRemarks(steps.remarks, number);
    transaction.commit();
    result.number = number;
    return result;
}

// A credit memo sets the three codes and kind 2; any other document gets kind 3 and keeps its
// codes.
void markDocument(hospital::StockCardLine& s, ReturnDocument document, const QString& number)
{
    const bool memo = document == ReturnDocument::CreditMemo;
    if (memo) {
        s.revenueCode = QStringLiteral("PC");
        s.summaryCode = QStringLiteral("PC");
        s.creditMemoCode = QStringLiteral("C");
    }
    s.documentKind = memo ? 2 : 3;
    s.slot25 = number;
}

} // namespace returns
