#include "company/EmployeePricing.h"

#include "platform/vb/Money.h"

namespace company {

namespace {

bool atSite(const EmployeePriceSettings& s, const char* site)
{
    return s.site.trimmed().compare(QLatin1String(site), Qt::CaseInsensitive) == 0;
}

MarkUpGroupFigures groupFigures(const EmployeeItemFacts& item)
{
    const vb::MoneyFigure rateA = item.rateA;
    return {item.rateA, item.rateB, (rateA + rateA.percent(item.markUpOut)).cents()};
}

// The price less the discount box's rate, not rounded: the line's amount is
// figured from it.
vb::MoneyFigure less(vb::Money price, double discountPercent)
{
    return vb::MoneyFigure(price) - price.percent(discountPercent);
}

// A senior-citizen-discounted item: the price less the discount box's rate,
// the difference kept as the unit discount.
EmployeeUnitPrice lessDiscount(vb::Money price, double discountPercent)
{
    return {less(price, discountPercent), price.percent(discountPercent), std::nullopt, price};
}

} // namespace

vb::Money markUpGroupPrice(vb::Money rateA, double rateB)
{
    const vb::MoneyFigure b = rateA / 1.12;
    const vb::MoneyFigure q = b + b.percent(rateB);
    return (q + q.percent(12)).cents();
}

EmployeeUnitPrice employeePickPrice(const EmployeeItemFacts& item, const EmployeePriceSettings& s,
                                    double discountPercent)
{
    if (atSite(s, "KVT")) {
        if (s.markUpGroup) {
            EmployeeUnitPrice p{markUpGroupPrice(item.rateA, item.rateB), std::nullopt, groupFigures(item)};
            return p;
        }
        if (item.seniorDiscounted)
            return lessDiscount(item.sellingPriceOut, discountPercent);
        return {item.sellingPriceOut, std::nullopt, std::nullopt};
    }
    if (item.seniorDiscounted)
        return lessDiscount(item.sellingPriceIn, discountPercent);
    if (atSite(s, "FELQ"))
        return {item.rateA, std::nullopt, std::nullopt};
    return {s.employeeOutPrice ? item.sellingPriceOut : item.sellingPriceIn, std::nullopt, std::nullopt};
}

EmployeeUnitPrice employeePriceLessRate(vb::Money undiscountedPrice, double discountPercent)
{
    return lessDiscount(undiscountedPrice, discountPercent);
}

EmployeeUnitPrice employeeSubstitutePrice(const EmployeeItemFacts& item, const EmployeePriceSettings& s,
                                          double discountPercent)
{
    if (s.markUpGroup) {
        MarkUpGroupFigures figures = groupFigures(item);
        // A senior-citizen-discounted substitute refreshes only its
        // out-patient price at rate A.
        figures.ratesShown = !item.seniorDiscounted;
        return {markUpGroupPrice(item.rateA, item.rateB), std::nullopt, figures};
    }
    const vb::Money price = s.employeeOutPrice ? item.sellingPriceOut : item.sellingPriceIn;
    if (item.seniorDiscounted)
        return {less(price, discountPercent), std::nullopt, std::nullopt, price};
    return {price, std::nullopt, std::nullopt};
}

PostedEmployeeLine postedEmployeeLine(const EmployeePriceSettings& s, vb::Money sellingPriceIn,
                                      vb::Money sellingPriceOut, double discountPercent, double quantity,
                                      vb::Money gridAmount)
{
    if (atSite(s, "FELQ") || atSite(s, "KVT"))
        return {gridAmount, vb::Money()};
    const vb::MoneyFigure price = s.employeeOutPrice ? sellingPriceOut : sellingPriceIn;
    const vb::MoneyFigure discount = price.percent(discountPercent) * quantity;
    const vb::Money amount = gridAmount > vb::Money() ? gridAmount : (price * quantity - discount).units();
    return {amount, discount.units()};
}

EmployeeCardFigures employeeCardFigures(const EmployeeLineFigures& l)
{
    if (l.groupOutPrice)
        return {*l.groupOutPrice, l.discount};
    if (l.undiscountedPrice) {
        // The rate's share: what the price it came off makes above the line's
        // amount before its own discount.
        const vb::Money undiscounted = (vb::MoneyFigure(*l.undiscountedPrice) * l.quantity).cents();
        return {*l.undiscountedPrice, undiscounted - l.amountBeforeDiscount + l.discount};
    }
    return {l.chargedPrice.units(), l.discount};
}

} // namespace company
