/*
 * Chooses the in-patient unit price by the first rule that applies, in a fixed order, and records
 * that rule so that a loaded line's amount is later worked out the same way.
 */
#include "requests/InpatientPricing.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace requests {

UnitPrice inpatientUnitPrice(const hospital::DrugInvent& invent, const InpatientPriceRules& rules)
{
    UnitPrice p;
    // Room mark-up needs both socialized pricing and a non-zero mark-up. At ZEK it marks up the
    // average cost, elsewhere the in-patient selling price: a base of 100 with a mark-up of 20
    // gives 120.
    if (rules.socializedPricing && rules.roomMarkup != 0) {
        const double base = rules.site == QLatin1String("ZEK") ? invent.AverageCost : invent.SellingPriceIn;
        p.rule = PriceRule::RoomMarkup;
        p.value = base + base * rules.roomMarkup / 100;
        p.text = vb::cstr(p.value);
    } else if (rules.markupGroup) {
        p.rule = PriceRule::MarkupGroup;
        p.value = invent.RateA + invent.RateA * invent.MarkupIn / 100;
        p.text = vb::format(p.value, u"#######0.00");
    } else if (rules.site == QLatin1String("HUXA") && !rules.withoutCompany) {
        p.rule = PriceRule::CompanyRate;
        p.value = invent.RateB;
        p.text = vb::cstr(p.value);
    } else {
        p.rule = PriceRule::SellingPrice;
        p.value = invent.SellingPriceIn;
        p.text = vb::cstr(p.value);
    }
    return p;
}

QString loadedLineAmount(const UnitPrice& price, const hospital::DrugInvent& invent, double q, double fixedCharge)
{
    // A non-zero fixed charge overrides every pricing rule.
    if (fixedCharge != 0)
        return vb::format(q * fixedCharge, u"#####0.00");
    switch (price.rule) {
    case PriceRule::RoomMarkup:
        return vb::format(price.value * q, u"#####0.00");
    case PriceRule::MarkupGroup:
        // Multiplies the price as formatted to two decimals, so the amount follows the price cell
        // rather than the unrounded value.
        return vb::format(vb::val(price.text) * q, u"######0.00");
    case PriceRule::CompanyRate:
        return vb::format(invent.RateB * q, u"#####0.00");
    case PriceRule::SellingPrice:
        break;
    }
    // The selling price also multiplies its text as it was written into the cell.
    return vb::format(q * vb::val(price.text), u"#####0.00");
}

} // namespace requests
