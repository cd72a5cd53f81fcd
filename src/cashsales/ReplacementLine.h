#pragma once
// One new line of a medicine replacement: the item given in exchange for the
// receipt's lines, its quantity and its amount. The form keeps its 30 lines in
// a vector (index 0 is grid row 1); the grid only shows them.
#include "platform/vb/Money.h"

#include <QString>
#include <vector>

namespace cashsales {

struct ReplacementLine {
    QString code;
    QString description;
    double stock = 0;
    vb::Money priceWhenTaken; // the item's out-patient price when it was taken
    vb::Money unitPrice;      // what the line is priced at (a price change replaces it)
    QString quantityText;      // as typed
    double quantity = 0;
    vb::Money amount;
    bool priced = false; // the amount cell holds an amount
    bool repriced = false; // the amount came from the price dialog (shown with two decimals)
};

using ReplacementLines = std::vector<ReplacementLine>;

} // namespace cashsales
