#pragma once
// The replacement's rules on its lines: the quarter rounding of an amount,
// blank and complete lines, the totals as the form shows them and the checks
// a save passes before anything is written.
#include "cashsales/CashSaleQueries.h"
#include "cashsales/ReplacementLine.h"

#include <QString>

namespace cashsales {

// The smallest multiple of `step` (above the whole part) that is not below
// price: 36.90 gives 37, 5.01 gives 5.25; whole numbers stay.
vb::Money RoundPrice(vb::Money price, vb::Money step);
// A line's amount: quantity x unit price to cents, rounded up to a quarter.
vb::Money replacementAmount(double quantity, vb::Money unitPrice);

bool isBlank(const ReplacementLine& line);
// An item and a quantity above 0.
bool canSaveLine(const ReplacementLine& line);
// " 2,  5": the lines that are not blank and not complete.
QString noSaveRows(const ReplacementLines& lines);

vb::Money receiptTotal(const std::vector<ReceiptLine>& lines);
vb::Money newTotal(const ReplacementLines& lines);
// The receipt's total and the new lines' total, as every money label shows them.
QString receiptTotalText(vb::Money total);
QString newTotalText(vb::Money total);
// The amount cell: the line's amount (rounded up to the quarter, or the
// price dialog's) as every money cell shows it: "37.00", "20.25".
QString amountCellText(const ReplacementLine& line);

// The reversal of a receipt line, by where its units go back: the stock a
// location gave for the receipt goes back there; units the receipt never
// took from the stock (a paid assessment's) are given back with nothing put
// back. Each part carries its share of the line's amount, the last the rest.
struct ReversalPart {
    QString location;
    double quantity = 0;      // the receipt's units given back
    bool intoStock = false;   // put back into the location's stock
    vb::Money amount;
};
std::vector<ReversalPart> reversalParts(const ReceiptLine& line, const std::vector<StockTakenOut>& takenOut);

// Why a save is refused, in the order the pharmacist hears it; empty when it
// may go ahead.
struct ReplacementRefusal {
    QString text;
    QString title;
    int icon = 0;
};
std::vector<ReplacementRefusal> saveRefusals(const ReplacementLines& lines, bool receiptLookedUp,
                                             vb::Money receiptTotal);

} // namespace cashsales
