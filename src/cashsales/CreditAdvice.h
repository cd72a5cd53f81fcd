#pragma once
// A credit advice: lines of one paid receipt taken back, each with the
// quantity credited now, never more than the receipt line less what earlier
// advices took back, and refunded its share of what is left of the line's
// payment. Saved in one transaction under one advice number that no other
// workstation gets; quantity and refund are checked again inside it.
#include "cashsales/CashSaleQueries.h"

#include <QList>
#include <QString>
#include <vector>

namespace cashsales {

struct CreditAdviceLine {
    QString orNumber;
    QString itemId;
    QString description;
    double issued = 0;   // on the receipt line
    vb::Money unitPrice; // what one unit was paid
    QString balance;     // as the picker shows it
    double returned = 0; // taken back by earlier advices
    ReceiptLineBalance paid; // what the receipt line stood at when picked
    QString quantityText;
    double quantity = 0; // credited now
    vb::Money amount;    // refunded now
    bool isBlank() const { return itemId.trimmed().isEmpty() && orNumber.trimmed().isEmpty(); }
    double allowed() const { return issued - returned; }
};

using CreditAdviceLines = std::vector<CreditAdviceLine>;

bool canSaveAdviceLine(const CreditAdviceLine& line);
// Every line that is not blank can be saved, and at least one is there.
bool canSaveAdvice(const CreditAdviceLines& lines);
QString adviceNoSaveRows(const CreditAdviceLines& lines);
vb::Money adviceTotal(const CreditAdviceLines& lines);
// The sum of the lines' balances as shown.
double balanceTotal(const CreditAdviceLines& lines);

// Why a typed quantity is refused ("" when it is taken).
QString quantityRefusal(const CreditAdviceLine& line, double quantity);

// What taking back `quantity` of a receipt line refunds: its share of what is
// left of the line's payment, to the cent, the last units taking all that is
// left. The refunds of a line never add up to more than was paid for it.
vb::Money refundFor(const ReceiptLineBalance& balance, double quantity);
// What is left to refund of a receipt line: what was paid for it less what
// earlier advices refunded, never below nothing.
vb::Money refundable(const ReceiptLineBalance& balance);

struct CreditAdviceOutcome {
    QString adviceNumber; // "" when nothing was saved
    QList<int> changed;   // 1-based lines taken back or exchanged elsewhere meanwhile
};

// Writes the complete lines under a new advice number, all or none.
CreditAdviceOutcome saveCreditAdvice(const CreditAdviceLines& lines, const QString& payee, const QString& userId);

} // namespace cashsales
