#pragma once
// One line of a cash sale. Every line starts as a generic of the patient's
// transcription; it can be sold once the pharmacist chose a product for it.
// The form keeps its lines in a vector (index 0 is grid row 1); the grid
// only shows them.
#include "platform/vb/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace cashsales {

// Whose slip a line goes on: medicines (classes A, B, C) on the drug slips
// under the "PH" invoice, everything else on the non-drug slips under "SC".
enum class SlipGroup { Drug, NonDrug };

struct CashSaleLine {
    // From the transcription.
    QString requestNumber;
    QString dosage;
    QString remarks;
    double requestedQuantity = 0;
    bool awaitingProduct = false; // the "*" mark: no product chosen yet
    QString genericCode;          // the generic the product is chosen for

    // The product, once chosen (the code is the generic's until then).
    QString code;
    QString description;
    double stock = 0;
    vb::Money priceIn;
    vb::Money priceOut; // the cash price
    vb::Money unitCost;
    bool seniorDiscounted = false;
    QString classification;

    // The sale.
    QString quantityText; // as the pharmacist typed it
    double quantity = 0;
    vb::Money unitPrice;                   // the cash price to the cent, as the grid shows it
    vb::Money amount;                      // what the customer pays for the line, to the cent
    std::optional<vb::Money> pricedAmount; // as priced, before any discount
    bool discounted = false;
    vb::Money discount; // the line's discount, to cents

    bool isEmpty = false; // a filler row of an empty transcription
    bool posted = false;  // on the stock card, its sale committed
};

using CashSaleLines = std::vector<CashSaleLine>;

} // namespace cashsales
