#pragma once
// The standard discount engine: every line's discount and net amount from
// its Gross Amount, the chosen discount and the site's settings, and the
// removal of the discounts again.
//
// A run starts every line from its Gross Amount and its own unit price, so a
// later run replaces an earlier one. Each figure is worked in vb::Money and
// rounded once where the line writes it. The engine asks the database only through ItemDiscountFacts;
// a failing question stops the run with the lines as they were before it.
#include "assessment/AssessmentLine.h"
#include "assessment/DiscountChoice.h"

#include <functional>

namespace assessment {

// What the engine asks about the items of its lines.
struct ItemDiscountFacts {
    bool mdrpPricing = false; // switch SwitchMdrpPricing: MDRP lines keep their price
    // The item is a supply (medicare type 3); asked only with gExDiscCashSupply on.
    std::function<bool(const QString& code)> isSupply;
    // The item takes the cash discount (asked at site OBRIX under "CASH DISCOUNT").
    std::function<bool(const QString& code)> isPharmaDiscountItem;
};

// Whether the engine takes the manufacturer's discount off the line (the
// option panel's Manufacturer, "GSIS Dependent" at site KRB, on an item that
// has one): the line then sells at its price without VAT, the VAT on what
// is left added as a figure of its own.
bool takesManufacturersDiscount(const AssessmentLine& line, const DiscountSettings& settings,
                                const DiscountChoice& choice);

// ComputeAllDiscounts: recomputes Amount, Discount Amount, Discount Mark and
// (on some paths) Unit Price of every line that has an amount to discount.
void computeAllDiscounts(AssessmentLines& lines, const DiscountSettings& settings, const DiscountChoice& choice,
                         const ItemDiscountFacts& facts);

// RemoveDiscounts: every line a run priced (a discount mark, or a positive
// discount) gets its undiscounted amount back (the In-Patient Amount under
// the dialysis box, else its Gross Amount), its own unit price, and no mark
// or discount.
void removeDiscounts(AssessmentLines& lines, bool dialysis);

} // namespace assessment
