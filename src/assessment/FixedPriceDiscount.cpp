#include "assessment/FixedPriceDiscount.h"

namespace assessment {

bool isFixedPriceManufacturerLine(const AssessmentLine& line)
{
    return line.hasFixedPrice() && line.hasCode() && !line.isMdrp();
}

void applyFixedPriceLessManuDiscount(AssessmentLine& line, double quantity)
{
    if (line.codeValue() == 0)
        return;
    const vb::Money fixedPrice = line.fixedPrice.money();
    const double units = quantity != 0 ? quantity : 1;
    const vb::MoneyFigure gross = fixedPrice * units;
    vb::MoneyFigure discount = vb::Money();
    if (line.manuDiscountPercent.value() != 0)
        discount = gross.percent(line.manuDiscountPercent.value());
    else if (line.manuDiscountAmount.value() != 0)
        discount = line.manuDiscountAmount.money() * units;
    else {
        line.amount = LineNumber::cents(fixedPrice * quantity);
        return;
    }
    // The amount is rounded to the cent; the discount is written as it
    // comes (to the four decimals its column keeps).
    line.amount = LineNumber::cents(gross - discount);
    line.discountAmount = LineNumber::plain(discount);
}

} // namespace assessment
