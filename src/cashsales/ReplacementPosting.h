#pragma once
// Saving a replacement: one reversal line for every line of the receipt
// (same item and quantity, the amount negated) and one line for every new
// line, all under the receipt's own number and its cash customer (never a
// patient's admission or visit: an exchange is no charge and no refund), in
// one transaction: the replacement is written whole or not at all. Inside the transaction the
// receipt is held and read again; when another workstation replaced it
// since it was looked up, nothing is written and the caller is told.
#include "cashsales/CashSaleQueries.h"
#include "cashsales/ReplacementLine.h"

#include <vector>

namespace cashsales {

// What every line of one replacement carries, captured when the save starts.
struct ReplacementHeader {
    QString userId; // the component's user
    QString hostId;
    int shift = 0;
};

enum class ReplacementOutcome {
    Saved,
    ReceiptChanged, // replaced (or refunded) elsewhere since the look-up: nothing written
};

// Writes the replacement of `receipt` (as looked up) by the complete lines of
// `lines`. A database error leaves through the caller with nothing written.
ReplacementOutcome postReplacement(const ReceiptToReplace& receipt, const ReplacementLines& lines,
                                   const ReplacementHeader& header);

} // namespace cashsales
