#include "company/EmployeePricing.h"

#include "platform/vb/Rounding.h"

namespace company {

namespace {

bool atSite(const EmployeePriceSettings& s, const char* site)
{
    return s.site.trimmed().compare(QLatin1String(site), Qt::CaseInsensitive) == 0;
}

MarkUpGroupFigures groupFigures(const EmployeeItemFacts& item)
{
    return {item.rateA, item.rateB, vb::roundHalfAway(item.rateA + item.rateA * item.markUpOut / 100.0, 2)};
}

// A senior-citizen-discounted item: the price less the discount box's rate,
// the difference kept as the unit discount.
EmployeeUnitPrice lessDiscount(double price, double discountPercent)
{
    const double unit = price - discountPercent / 100.0 * price;
    return {unit, price - unit, std::nullopt};
}

} // namespace

double markUpGroupPrice(double rateA, double rateB)
{
    const double b = rateA / 1.12;
    const double q = b + b * rateB / 100.0;
    return vb::roundHalfAway(q + q * 0.12, 2);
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
    const double price = s.employeeOutPrice ? item.sellingPriceOut : item.sellingPriceIn;
    if (item.seniorDiscounted)
        return {price - discountPercent / 100.0 * price, std::nullopt, std::nullopt};
    return {price, std::nullopt, std::nullopt};
}

PostedEmployeeLine postedEmployeeLine(const EmployeePriceSettings& s, double sellingPriceIn, double sellingPriceOut,
                                      double discountPercent, double quantity, double gridAmount)
{
    if (atSite(s, "FELQ") || atSite(s, "KVT"))
        return {gridAmount, 0};
    const double price = s.employeeOutPrice ? sellingPriceOut : sellingPriceIn;
    const double rate = discountPercent / 100.0;
    const double amount = gridAmount > 0 ? gridAmount : (price - rate * price) * quantity;
    return {amount, rate * price * quantity};
}

} // namespace company
