#pragma once
// The discount engines of site KVT. Both walk the lines once under the rule of
// the chosen option (Cash, Employee, Manufacturer, Others, else None), leave
// card lines as they are, price MDRP and fixed-price lines alike, and differ
// in how a discounted line is priced:
//  - Percent: the gross amount less the option's percent of it without the
//    item's out-patient mark-up, with the VAT on what is left added on top;
//  - MarkUpGroup: the group price from Rate A and the line's mark-up group
//    percents; the discount is the gross amount less that (it can be negative).
// Every run starts again from each line as it was priced (its own unit
// price, its amount before discount, no discount, no mark), whatever an
// earlier option made of it; the None rule leaves it there, so nothing shows
// or is saved as a discount that the customer does not get. Figures are
// worked in vb::Money and rounded once where the line writes them.
#include "assessment/AssessmentLine.h"
#include "assessment/DiscountChoice.h"

namespace assessment {

enum class KvtPricing { Percent, MarkUpGroup };

// ComputeAllDiscountsKVT (Percent) and ComputeMarkUpDiscount (MarkUpGroup).
void computeKvtDiscounts(AssessmentLines& lines, const DiscountSettings& settings, const DiscountChoice& choice,
                         KvtPricing pricing);

// The group price of a line for a group rate column's percent and a quantity:
// Rate A without its VAT, marked up, with the VAT again, times the quantity.
vb::Money groupPrice(const AssessmentLine& line, double markupPercent, double quantity);

} // namespace assessment
