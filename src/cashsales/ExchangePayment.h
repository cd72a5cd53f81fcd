#pragma once
// What the customer paid for a receipt's items after the receipt was
// replaced. A replacement moves no money: the customer gives back every line
// of the receipt, with what was paid for it, and takes the new items at their
// prices. So the units of an item the customer already held keep what was
// paid for them, never more than the new price; the units the customer did
// not hold are paid from what was given back, at their new price, as far as
// that goes. A new price above what was paid (an item dearer since the sale,
// or a quarter rounded up) is never the customer's to take back.
#include "platform/vb/Money.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace cashsales {

// One line a replacement wrote under the receipt, in the order written: a
// reversal (the amount negative, or nothing) of a line given back, or a new
// line. Each replacement writes its reversals first, then its new lines.
struct ExchangeCardLine {
    QString itemId;
    double quantity = 0;
    vb::Money amount;
    bool reversal() const { return amount <= vb::Money(); }
};

// An item of the receipt after the last replacement that gave it.
struct ExchangedItem {
    double quantity = 0; // the units the last replacement gave
    vb::Money paid;      // what the customer paid for them, to the cent
    vb::Money excess;    // their amount on the receipt above that
};

// The items the replacements left on the receipt, by item code.
QHash<QString, ExchangedItem> itemsAfterExchanges(const std::vector<ExchangeCardLine>& lines);

} // namespace cashsales
