#include "entry/PriceRules.h"

#include "platform/vb/Money.h"

namespace entry {

using C = PriceCondition;
using S = PriceSource;

const PriceTable& outpatientPriceRules()
{
    static const PriceTable table{
        {C::OPDPriceSetting, S::SellingPriceOut, S::SellingPriceOut},
        {C::OutPriceAccount, S::SellingPriceOut, S::SellingPriceOut},
        {C::MarkUpGroup, S::RateAWithMarkupIn, S::SellingPriceIn},
        {C::CompanyAtHUXA, S::RateB, S::SellingPriceIn},
        {C::PelmoraMember, S::PelmoraPrice, S::SellingPriceIn},
        {C::CompanyClassIAtOBRIX, S::SellingPriceIn, S::SellingPriceIn},
        {C::Always, S::SellingPriceOut, S::SellingPriceIn},
    };
    return table;
}

const PriceTable& outpatientSubstituteRules()
{
    static const PriceTable table{
        {C::OPDPriceSetting, S::SellingPriceOut, S::SellingPriceOut},
        {C::OutPriceAccount, S::SellingPriceOut, S::SellingPriceOut},
        {C::PelmoraMember, S::PelmoraPrice, S::Unchanged},
        {C::MarkUpGroup, S::RateAWithMarkupIn, S::SellingPriceIn},
        {C::CompanyAtHUXA, S::RateB, S::SellingPriceIn},
        {C::CompanyClassIAtOBRIX, S::SellingPriceIn, S::SellingPriceIn},
        {C::Always, S::SellingPriceOut, S::SellingPriceIn},
    };
    return table;
}

const PriceTable& inpatientPriceRules()
{
    static const PriceTable table{
        {C::RoomClassMarkup, S::RoomClassMarkup, S::RoomClassMarkup},
        {C::MarkUpGroup, S::RateAWithMarkupIn, S::SellingPriceIn},
        {C::CompanyAtHUXA, S::RateB, S::SellingPriceIn},
        {C::PelmoraMember, S::PelmoraPrice, S::SellingPriceIn},
        {C::Always, S::SellingPriceIn, S::SellingPriceIn},
    };
    return table;
}

namespace {

// base + base x mark-up / 100, to the cent.
vb::Money markedUp(double base, double markupPercent)
{
    const vb::MoneyFigure b = vb::MoneyFigure::of(base);
    return (b + b.percent(markupPercent)).cents();
}

vb::Money money(double columnValue)
{
    return vb::Money::fromDouble(columnValue);
}

std::optional<vb::Money> priceFrom(PriceSource source, const hospital::DrugInvent& p, const PriceContext& context)
{
    switch (source) {
    case S::SellingPriceIn:
        return money(p.SellingPriceIn);
    case S::SellingPriceOut:
        return money(p.SellingPriceOut);
    case S::RateAWithMarkupIn:
        return markedUp(p.RateA, p.MarkupIn);
    case S::RateAWithMarkupOut:
        return markedUp(p.RateA, p.MarkupOut);
    case S::RateB:
        return money(p.RateB);
    case S::PelmoraPrice:
        return money(context.pelmoraPrice ? context.pelmoraPrice() : 0.0);
    case S::HmoPrice:
        return money(context.hmoPrice ? context.hmoPrice() : 0.0);
    case S::RoomClassMarkup: {
        return markedUp(context.roomMarkupOnAverageCost ? p.AverageCost : p.SellingPriceIn, context.roomMarkup);
    }
    case S::Unchanged:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

RulePrices applyPriceRules(const PriceTable& table, const hospital::DrugInvent& prices, const PriceContext& context)
{
    for (int i = 0; i < table.size(); ++i) {
        const PriceRule& rule = table[i];
        if (rule.when != C::Always && !(context.holds && context.holds(rule.when)))
            continue;
        RulePrices out;
        out.rule = i + 1;
        out.unitPrice = priceFrom(rule.unitPrice, prices, context);
        // One Pelmora read serves both prices when both take it.
        out.regularPrice = rule.regularPrice == rule.unitPrice ? out.unitPrice
                                                               : priceFrom(rule.regularPrice, prices, context);
        return out;
    }
    return {};
}

} // namespace entry
