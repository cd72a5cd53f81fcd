#pragma once
// What an entry form accepts as a quantity, an amount or a price: a figure
// the hospital's columns can hold, with the amount it makes. Every entry
// form asks this one rule when a quantity, an amount or a price is entered,
// with what the figure multiplies on its line, and shows the refusal its own
// way; nothing beyond the columns reaches a save.
#include "platform/vb/Money.h"

#include <QString>
#include <optional>

namespace core {

// The largest quantity a line takes: a quantity goes to the stock card, the
// print tables and the requests, and comes back as the whole-number
// quantity issued of a credit memo's print row.
inline constexpr double kLargestQuantity = 2147483647;
// The largest amount a money column holds.
inline constexpr double kLargestAmount = 922337203685477.58;

// A typed quantity: refused when it is not a number, is above the largest
// quantity, or makes an amount at unitPrice (what one unit is charged)
// above the largest amount.
std::optional<QString> quantityRefusal(double quantity, double unitPrice);

// A typed amount or price: refused when it is not a number, or it (or the
// amount it makes for quantity units) is above the largest amount.
std::optional<QString> amountRefusal(double amount, double quantity = 1);

// What one line takes to a save, however its figures reached the line
// (loaded, typed, pasted, computed): its unit price and amount as the money
// columns keep them.
struct SavedLine {
    QString code;
    double quantity = 0;
    vb::Money unitPrice;
    vb::Money amount;
};

// The error number of a save refused for a line's figures.
inline constexpr long kFiguresRefused = 50110;

// The saved line of a record that keeps its unit price and amount as
// numbers: a number no money column holds (too large, not a number) is
// refused here as checkSavedLine refuses a line, never taken as some other
// amount.
SavedLine savedLine(int lineNumber, const QString& code, double quantity, double unitPrice, double amount);

// The same rule again inside a save, before anything is written: raises
// vb::AppError (kFiguresRefused) naming the line (1-based) and what is wrong
// with its quantity, unit price or amount; the caller's transaction then
// writes nothing.
void checkSavedLine(int lineNumber, const SavedLine& line);

} // namespace core
