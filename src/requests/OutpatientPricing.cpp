/*
 * Chooses the out-patient unit price: the mark-up group first, then the company rate at HUXA, else
 * a selling price picked by the out-price flag. A loaded line's amount is then worked out from the
 * rule that priced it.
 */
#include "requests/OutpatientPricing.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace requests {

namespace {
constexpr auto kCompanyRateSite = "HUXA";
constexpr auto kCompanyClassSite = "OBRIX";
} // namespace

UnitPrice outpatientUnitPrice(const hospital::DrugInvent& invent, const OutpatientPriceRules& rules)
{
    UnitPrice p;
    if (rules.markupGroup) {
        // The out-price flag picks the out-patient or the in-patient mark-up: RateA 50 with a
        // mark-up of 10 gives 55.
        const double markup = rules.outPrice ? invent.MarkupOut : invent.MarkupIn;
        p.rule = PriceRule::MarkupGroup;
        p.value = invent.RateA + invent.RateA * (markup / 100);
        p.text = vb::format(p.value, u"######0.00");
        return p;
    }
    // withoutCompany is called only at HUXA and only when it is set; an unset callback counts as
    // having a company.
    if (rules.site == QLatin1String(kCompanyRateSite) && !(rules.withoutCompany && rules.withoutCompany())) {
        p.rule = PriceRule::CompanyRate;
        p.value = invent.RateB;
        p.text = vb::cstr(p.value);
        return p;
    }
    p.rule = PriceRule::SellingPrice;
    double price = invent.SellingPriceOut;
    if (!rules.outPrice) {
        if (rules.changeRequest)
            price = invent.SellingPriceIn;
        else if (rules.site == QLatin1String(kCompanyClassSite) && rules.companyClass
                 && rules.companyClass() == QLatin1String("I"))
            price = invent.SellingPriceIn;
    }
    p.value = price;
    p.text = vb::cstr(price);
    return p;
}

QString outpatientLineAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double q, double fixedCharge)
{
    if (fixedCharge != 0)
        return vb::format(fixedCharge * q, u"#####0.00");
    if (price.rule == PriceRule::CompanyRate)
        return vb::format(invent.RateB * q, u"#####0.00");
    // A mark-up group line multiplies its two-decimal price text, so the amount matches the price
    // cell.
    return vb::format(vb::val(price.text) * q, u"#####0.00");
}

} // namespace requests
