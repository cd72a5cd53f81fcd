#pragma once
// A fixed-price line under the Manufacturer option: the fixed price times the
// quantity, less the item's manufacturer's discount (a percent of that amount,
// or an amount per unit). The quantity commit prices such a line with it, and
// the engines use the same rule for fixed-price lines, so the manufacturer's
// discount is taken once.
#include "assessment/AssessmentLine.h"

namespace assessment {

// A line the quantity commit prices here while Manufacturer is chosen: a
// fixed price, a code and no MDRP mark.
bool isFixedPriceManufacturerLine(const AssessmentLine& line);

// ComputeFixedPriceLessManuDisc for the quantity committed. A line whose code
// reads 0 ("A12") is left as it is. Without a manufacturer's discount the
// amount is the fixed price times the quantity and the discount is kept.
void applyFixedPriceLessManuDiscount(AssessmentLine& line, double quantity);

} // namespace assessment
