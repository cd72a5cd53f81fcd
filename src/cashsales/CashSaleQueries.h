#pragma once
// Every statement the cash sale forms send themselves, with typed results.
#include "cashsales/ExchangePayment.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Money.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cashsales {

// A generic of the patient's transcription still to sell.
struct TranscriptionLine {
    QString genericCode;
    QString genericName;
    double quantity = 0;
    QString dosage;
    QString remarks;
    QString requestNumber;
};

std::vector<TranscriptionLine> ListTranscription(const QString& idNum, const QString& roomId);

// The patient's written orders; "" when there are none.
QString PrescriptionOrders(const QString& idNum);

// True when a sale already holds the transcription line (another
// workstation sold it after this one listed it).
bool TranscriptionLineSold(const QString& requestNumber);
// Which of the transcription lines are sold, in one statement for all of
// them: their numbers, trimmed.
QSet<QString> TranscriptionLinesSold(const QStringList& requestNumbers);

// A paid receipt as its look-up finds it.
struct PaidReceipt {
    QString number; // refnum
    QString payee;  // PaymentFrom
};
std::optional<PaidReceipt> GetItemToReplace(const QString& orNumber);

// A paid receipt with its lines as they stand, for a replacement. The rows
// are kept as the look-up returned them (the form shows them all); the lines
// carry what a replacement writes back.
struct ReceiptLine {
    QString itemId;
    double quantity = 0;
    vb::Money amount;
    QString doctor;
    QString hospitalNumber;
    QString patientId;
};
struct ReceiptToReplace {
    PaidReceipt receipt;
    std::vector<ReceiptLine> lines;
    db::Recordset rows;
};
// The receipt's lines less what credit advices took back; none when nothing
// is left to exchange.
std::optional<ReceiptToReplace> ReceiptLinesToReplace(const QString& orNumber);

// What the credit advices of a receipt took back, by item.
struct CreditedPart {
    double quantity = 0;
    vb::Money amount;
};
QHash<QString, CreditedPart> CreditedByAdvice(const QString& orNumber);

// Holds the receipt's rows until the transaction ends, so that a second
// replacement of the same receipt waits for this one and then sees its lines.
void HoldReceipt(const QString& refnum);

// The receipt's lines for the picker: TransDate, Refnum, Code, Product
// Description, UnitPrice, Quantity, Balance, Amount.
db::Recordset LoadORDetails(const QString& orNumber);

// A receipt line as it stands now: what was paid for it (less what
// replacements took back, and never above what the customer paid for the
// units a replacement gave) and what credit advices refunded of it.
struct ReceiptLineBalance {
    double paidQuantity = 0;
    vb::Money paidAmount;
    double returnedQuantity = 0;
    vb::Money returnedAmount;
    vb::Money unitPrice; // what one unit was paid, to the column's four decimals
};
// Every line of the receipt as it stands now, by item code.
QHash<QString, ReceiptLineBalance> ReceiptLinesNow(const QString& orNumber);
// None when the receipt no longer lists the item.
std::optional<ReceiptLineBalance> ReceiptLineNow(const QString& orNumber, const QString& itemId);

// The lines replacements wrote under the receipt, in the order written.
std::vector<ExchangeCardLine> ReceiptExchangeLines(const QString& orNumber);

// What the receipt's own lines took of an item from the stock and did not
// put back, by location, in the order first taken; locations with nothing
// still out are left out.
struct StockTakenOut {
    QString location;
    double quantity = 0;
};
std::vector<StockTakenOut> ReceiptStockOut(const QString& refnum, const QString& itemId);

// What earlier credit advices took back of the receipt's item, open or not.
double ReturnedQuantity(const QString& orNumber, const QString& itemId);
// True while an advice line of the receipt's item is still open.
bool HasPendingCreditAdvice(const QString& orNumber, const QString& itemId);
// The open advice lines of the receipt's item, for the unposted list.
db::Recordset UnpostedCreditAdvice(const QString& orNumber, const QString& itemId);
// True when the advice of that receipt and number is saved.
bool isSaveInStockcard(const QString& orNumber, const QString& adviceNumber);

// Takes the next advice number ("PH" + n) and moves the counter past it,
// in one step: call inside the save's transaction.
QString TakeCreditAdviceNumber();
struct CreditAdviceRow {
    QString adviceNumber;
    QString orNumber;
    QString payee;
    QString itemId;
    vb::Money unitPrice;
    double quantity = 0;
    vb::Money amount;
    QString userId;
};
void SaveCMAdvise(const CreditAdviceRow& row);

} // namespace cashsales
