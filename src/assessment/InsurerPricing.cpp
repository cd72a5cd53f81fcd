#include "assessment/InsurerPricing.h"

namespace assessment {

void priceInsuredLines(AssessmentLines& lines, InsurerCover cover)
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        AssessmentLine& line = lines[row];
        const double quantity = line.quantity.value();
        if (line.hasFixedPrice()) {
            line.amount = LineNumber::plain(quantity * line.fixedPrice.value());
            line.discountAmount = LineNumber::plain(0);
            continue;
        }
        const LineNumber& price = cover == InsurerCover::Member ? line.markupOut : line.manuDiscountPercent;
        if (price.isBlank())
            continue;
        const double insured = price.value() * quantity;
        const double regular = line.unitPrice.value() * quantity;
        line.discountMark = DiscountMark::OutPatientPrice;
        line.discountAmount = LineNumber::plain(regular - insured);
        line.amount = LineNumber::cents(insured);
    }
}

} // namespace assessment
