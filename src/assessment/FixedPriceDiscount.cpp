#include "assessment/FixedPriceDiscount.h"

#include "assessment/DiscountChoice.h"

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
    // comes (to the four decimals its column keeps), a percent at it, an
    // amount a unit at the percent it comes to.
    line.amount = LineNumber::cents(gross - discount);
    line.discountAmount = LineNumber::plain(discount);
    line.discountRate = line.manuDiscountPercent.value() != 0
        ? line.manuDiscountPercent.value()
        : discountPercentOf(line.discountAmount.money(), gross.cents());
}

} // namespace assessment
