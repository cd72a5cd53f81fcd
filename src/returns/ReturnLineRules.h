#pragma once
// The rules the return forms apply to their lines, without a grid: blank and
// complete lines, whether the document can be saved, the total, the line that
// already holds a slip and item, a confirmed quantity and its amount, and the
// line checks of the save.
#include "returns/ReturnLine.h"

#include <QString>

namespace returns {

// Nothing but (at most) a charge slip on the line.
bool isBlank(const ReturnLine& line);
// Not blank, a quantity above 0, an item and a charge slip.
bool canSaveLine(const ReturnLine& line);
// At least one line can be saved.
bool canSave(const ReturnLines& lines);
// The sum of the amounts, "###0.00".
QString totalCharges(const ReturnLines& lines);

// The 1-based line that holds this slip and item (both trimmed); 0 for none.
int drugPosition(const ReturnLines& lines, const QString& code, const QString& chargeSlip);

// Why a typed quantity is refused: above what the slip still holds, or 0.
enum class QuantityRefusal { None, AboveIssued, Zero };
QuantityRefusal checkQuantity(const ReturnLine& line, const QString& typed);
// The line takes a confirmed quantity: the text as typed, and its amount,
// the credit of that quantity (ReturnCredit.h) as the Amount cell shows it
// ("####.00": .50, .00).
void confirmQuantity(ReturnLine& line, const QString& typed);

// The first line (1-based) with a slip and item whose quantity and amount are
// both 0; 0 for none.
int invalidRow(const ReturnLines& lines);
// Some line with an item has a quantity of 0, or an empty or 0 amount.
bool hasZeroEntry(const ReturnLines& lines);

} // namespace returns
