#pragma once
// The cash sale's rules on its lines: which lines can be sold, the totals,
// pricing, the type A/B discounts (through the shared engine with the cash
// sale's rules) and which slip group a line goes on.
#include "cashsales/CashSaleLine.h"
#include "entry/TypeABDiscount.h"
#include "hospital/components/DrugItem.h"
#include "platform/vb/UnitPrice.h"

#include <QString>

namespace cashsales {

bool isBlank(const CashSaleLine& line);
// A line that can be saved: a product chosen and a quantity above 0.
bool canSaveLine(const CashSaleLine& line);
// Every line can be saved (an empty sale cannot).
bool canSave(const CashSaleLines& lines);
// Some line holds the pharmacist's work: a product chosen for its generic.
// Closing asks before it is lost, whether or not every line is ready.
bool holdsEntry(const CashSaleLines& lines);
int blankCount(const CashSaleLines& lines);
// The 1-based numbers of the lines that are not blank and cannot be saved,
// each with a leading blank, separated by ", " (" 2,  5").
QString noSaveRows(const CashSaleLines& lines);

vb::Money totalAmount(const CashSaleLines& lines);
vb::Money totalDiscount(const CashSaleLines& lines);
// "##,###,##0.00", to the cent.
QString moneyText(vb::Money value);
// The number at the start of a text, thousands separators removed: "1,250.5x" is 1250.5.
double leadingNumber(const QString& text);
// The amount a box or label shows; none when it is beyond what money can hold.
std::optional<vb::Money> shownMoney(const QString& text);

// The text with "0" added on the left to `length` characters.
QString padWithZeros(const QString& text, int length);

// What one unit of an item is sold at: its out-patient price as a money
// column holds it.
vb::Money salePrice(const hospital::DrugItem& item);

// Prices the line at its cash price for the quantity. A new price takes off a
// discount applied before: the line then shows and records what it costs.
void priceLine(CashSaleLine& line, double quantity);

// Applies the chosen discount to every priced line, always from the amount
// as priced; false when the choice cannot be applied.
bool applyDiscounts(CashSaleLines& lines, const entry::DiscountChoice& choice);
// Restores every discounted line to its priced amount.
void removeDiscounts(CashSaleLines& lines);

SlipGroup slipGroupOf(const QString& classification);

// Where a sold line's stock comes from: a drug from the main pharmacy, any
// other item from the workstation's location.
QString stockLocationOf(const QString& classification, const QString& workstationLocation);

// The change for a tendered amount; none when it is below the total.
std::optional<vb::Money> changeFor(vb::Money tendered, vb::Money total);

} // namespace cashsales
