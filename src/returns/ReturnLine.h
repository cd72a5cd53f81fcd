#pragma once
// One line of a credit memo or an adjustment slip as the return forms compute
// with it. A line is drawn from a charge already posted to the patient: the
// slip the item was issued on and the item, with what that slip still holds
// of it, the quantity taken back, and the unit amount charged at issue. Slip,
// item, issued quantity and unit amount always come from one pick.
//
// The texts are what the grid shows (the issued quantity as the component
// gave it, the quantity as typed, amounts "####.00"); the numbers the forms
// compute and post with are read back from those texts, so what is posted is
// what the pharmacist saw.
#include "platform/vb/Money.h"

#include <QString>
#include <vector>

namespace returns {

struct ReturnLine {
    QString chargeSlip;      // the slip the item was issued on
    QString code;            // the item
    QString description;     // name, a blank and description
    QString issuedText;      // what the slip still holds of the item
    QString quantityText;    // the quantity taken back, as confirmed
    QString stockText;       // stock on hand at the current location
    QString stockLocation;   // that location: the one the item goes back to
    QString amountText;      // quantity x unit amount, "####.00"
    QString priceInText;     // the item's in-patient selling price
    QString unitAmountText;  // the unit amount charged on the slip
    vb::Money amountLeft;    // what is left of the slip line's charge (not shown)

    double issued() const;
    double quantity() const;
    double amount() const;
    double unitAmount() const;
};

using ReturnLines = std::vector<ReturnLine>;

// A credit memo (a return) or an adjustment slip (a correction).
enum class ReturnDocument { CreditMemo, AdjustmentSlip };

// The document of ReturnOrAdjustment: 1 a credit memo, anything else an
// adjustment slip.
ReturnDocument documentOf(int returnOrAdjustment);

} // namespace returns
