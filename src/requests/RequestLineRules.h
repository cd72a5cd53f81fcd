#pragma once
// The rules the ward request forms apply to their lines, without a grid:
// which line is blank or complete, whether the request can be saved, the
// totals, what is still to post, duplicates, and the amount of a line after
// its quantity, price or discount changed. Each reads and writes the typed
// record; the cells follow from it (RequestGrid.h).
#include "requests/RequestLine.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace requests {

using RequestLines = std::vector<RequestLine>;

// Every cell of the line (but its number) is empty.
bool isBlank(const RequestLine& line);
// Complete (item, dosage, quantity and amount above 0, no open generic,
// verified in barcode mode) or set aside; never a blank line.
bool canSaveLine(const RequestLine& line, bool barcodeMode);
// True when no line is filled in, or every line can be saved.
bool canSave(const RequestLines& lines, bool barcodeMode);
// Each line is blank, set aside or posted (a request without a line left, or
// with none at all): a cancelled line's request left the queue at its cancel
// and a delayed one stays pending, so a save has nothing left to write and
// closing loses nothing.
bool nothingLeftToSave(const RequestLines& lines);
// What keeps a line from being saved, in the order it is told; none for a
// line that can be saved.
enum class LineLack { Everything, Item, ItemForGeneric, Dosage, IssuedQuantity, Amount, Scan };
QList<LineLack> lacksOf(const RequestLine& line, bool barcodeMode);
// The same in the pharmacist's words ("no dosage", "not scanned").
QStringList whatLineLacks(const RequestLine& line, bool barcodeMode);
// The first line (1-based) that keeps the request from being saved, and
// the first thing it lacks: where the pharmacist goes to give it.
struct LineNotReady {
    int row = 0;
    LineLack lack = LineLack::Everything;
};
std::optional<LineNotReady> firstLineNotReady(const RequestLines& lines, bool barcodeMode);
// Each line that keeps the request from being saved, with what it lacks
// ("Line 3 SYR5: no dosage"); none when the request can be saved.
QStringList linesNotReady(const RequestLines& lines, bool barcodeMode);
// The amount total as every money label shows it ("1244.50"); set-aside
// lines ("XXX") add nothing.
QString totalCharges(const RequestLines& lines);
// A line with an item, not posted and not set aside.
bool hasLineToPost(const RequestLines& lines);
// The lines (1-based) that count (not set aside) and hold the first item two
// of them hold; empty when no two do.
QList<int> duplicateLines(const RequestLines& lines);
// A line other than the one at index `except` holds the code (both trimmed).
bool isDuplicateCode(const RequestLines& lines, const QString& code, int except);
// The item codes of the lines, in order.
QStringList itemCodes(const RequestLines& lines);

// The line charged `quantity` (as typed): the quantity times the fixed
// charge when the item has one, else times the price it is charged at; a
// discounted line keeps its discount on the new amount.
void chargeQuantity(RequestLine& line, const ShownNumber& quantity, double discountPercent);
// The amount of an item just put on the line, from its issued quantity:
// times the fixed charge when the item has one, else times `price` (the unit
// price, or the out-patient price while that box is ticked).
void chargeItem(RequestLine& line, double price);
// Takes the senior-citizen discount off the amount, or puts it back (at 100 %
// or more the amount from before the discount comes back).
void toggleDiscount(RequestLine& line, double discountPercent);
// A discounted line keeps its discount on a recomputed amount.
void reapplyDiscount(RequestLine& line, double discountPercent);
// The price dialog's answer: its total and the new unit price, which stays
// the line's price from then on.
void overridePrice(RequestLine& line, double newPrice, double total, double discountPercent);

} // namespace requests
