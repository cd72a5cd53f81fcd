#pragma once
// What an entry form accepts as a quantity, an amount or a price: a typed
// figure of its kind, in the range a hospital uses it in, with the amount it
// makes; and at the save, a figure the hospital's columns can hold. Every
// entry form asks these rules when a quantity, an amount or a price is
// entered, with what the figure multiplies on its line, and shows the
// refusal its own way; nothing beyond the columns reaches a save.
#include "platform/vb/Money.h"
#include "platform/vb/TypedFigures.h"

#include <QString>
#include <optional>

namespace core {

// The largest quantity a line takes: a quantity goes to the stock card, the
// print tables and the requests, and comes back as the whole-number
// quantity issued of a credit memo's print row.
inline constexpr double kLargestQuantity = 2147483647;
// The largest amount a money column holds.
inline constexpr double kLargestAmount = 922337203685477.58;

// The kinds of figure a pharmacist types, each in the range a hospital uses
// it in (every box and grid cell that takes a figure takes one of these,
// through ui::takeFigures or the cell editor's figure columns). A bound that
// is not whole is written to the places its kind takes, so that the words of
// a refusal agree with themselves ("up to 9,999,999.9999 (4 decimals at
// most)"):
namespace figures {
// A line's quantity: up to 99,999 units, to 2 decimals (a half tablet, a
// quarter vial). No ward or counter issues more on one line.
const vb::FigureKind& quantity();
// A quantity a form keeps whole (the cash assessment's).
const vb::FigureKind& wholeQuantity();
// A unit price typed over the list's: above 0, up to 9,999,999.9999, to the
// 4 decimals a money column keeps.
const vb::FigureKind& price();
// A price typed before the VAT its line adds: as a price, to the 6 decimals
// it may take to make the price with the VAT to the ten-thousandth.
const vb::FigureKind& priceBeforeVat();
// An amount of money typed whole (the cash tendered): up to 99,999,999.99,
// to the cent.
const vb::FigureKind& amount();
// A surcharge's items price: an amount, to the 4 decimals its stored price
// keeps (it may total unit prices of four places), so that the slip prints it
// as typed beside the surcharge it makes; up to 99,999,999.9999.
const vb::FigureKind& itemsPrice();
// A discount, a VAT or a surcharge rate: none to all of the price, to 2
// decimals.
const vb::FigureKind& percent();
// A percentage kept as a whole number (the options' senior discount).
const vb::FigureKind& wholePercent();
// A company mark-up over the list cost: up to 500 % (the cost and five
// times it again), or a mark-down below it ("-10": 90 % of the cost) above
// -100 % (the whole cost), to the 3 decimals its box of five characters
// holds ("0.495").
const vb::FigureKind& markUp();
// Copies of a charge slip: 1 to 99, as the spinner beside the box goes.
const vb::FigureKind& copies();
// The communication list's refresh rate: 1 minute to a day.
const vb::FigureKind& minutes();
} // namespace figures

// A quantity typed on a line: a quantity the kind takes, whose amount at
// unitPrice (what one unit is charged) is an amount the kind takes.
std::optional<QString> typedQuantityRefusal(double quantity, double unitPrice);
// What a quantity typed on a line without its item yet is told: a quantity
// is priced by its item, so it is refused, never dropped unsaid.
QString quantityWithoutItemRefusal();
// A price typed for a line of quantity units: the amount it makes is an
// amount the kind takes.
std::optional<QString> typedPriceRefusal(double price, double quantity);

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
