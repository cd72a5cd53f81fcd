#include "assessment/InsurerPricing.h"

#include "assessment/DiscountChoice.h"

namespace assessment {

void priceInsuredLines(AssessmentLines& lines, InsurerCover cover)
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        AssessmentLine& line = lines[row];
        const double quantity = line.quantity.value();
        if (line.hasFixedPrice()) {
            // Each line it prices starts from its own price, whatever an
            // earlier discount (the senior's price without VAT) made of it.
            line.unitPrice = line.ownUnitPrice();
            line.amount = LineNumber::plain(line.fixedPrice.money() * quantity);
            line.discountAmount = LineNumber::plain(0);
            line.discountRate = 0;
            continue;
        }
        const LineNumber& price = cover == InsurerCover::Member ? line.markupOut : line.manuDiscountPercent;
        if (price.isBlank())
            continue;
        line.unitPrice = line.ownUnitPrice();
        const vb::MoneyFigure insured = price.money() * quantity;
        const vb::MoneyFigure regular = line.unitPrice.money() * quantity;
        line.discountMark = DiscountMark::OutPatientPrice;
        line.discountAmount = LineNumber::plain(regular - insured);
        line.amount = LineNumber::cents(insured);
        // The insurer's price is no one percent off the regular one.
        line.discountRate = discountPercentOf(line.discountAmount.money(), line.amount.money() + line.discountAmount.money());
    }
}

} // namespace assessment
