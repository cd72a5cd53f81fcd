#pragma once
// Insurer pricing of site KRB (the GSIS options): a line is charged its
// insured price times the quantity, the discount being the regular amount less
// that; a fixed-price line is charged its fixed price with no discount.
#include "assessment/AssessmentLine.h"

namespace assessment {

enum class InsurerCover { Dependent, Member };

// DiscountGSISItems. The dependent's price is the line's column 18, the
// member's column 17; a line without that price is left as it is.
void priceInsuredLines(AssessmentLines& lines, InsurerCover cover);

} // namespace assessment
