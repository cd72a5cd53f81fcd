#include "assessment/ItemPricing.h"

#include "assessment/AssessmentQueries.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"

#include <QHash>
#include <memory>

namespace assessment {

using C = entry::PriceCondition;
using S = entry::PriceSource;

const entry::PriceTable& unitPriceRules()
{
    static const entry::PriceTable table{
        {C::RoomClassMarkup, S::RoomClassMarkup, S::Unchanged},
        {C::PelmoraMember, S::PelmoraPrice, S::Unchanged},
        {C::HmoPatient, S::HmoPrice, S::Unchanged},
        {C::DialysisPrice, S::SellingPriceIn, S::Unchanged},
        {C::MarkUpGroup, S::RateAWithMarkupOut, S::Unchanged},
        {C::InPatientCustomer, S::SellingPriceIn, S::Unchanged},
        {C::Always, S::SellingPriceOut, S::Unchanged},
    };
    return table;
}

const entry::PriceTable& basePriceRules()
{
    static const entry::PriceTable table{
        {C::RoomClassMarkup, S::RoomClassMarkup, S::RoomClassMarkup},
        {C::DialysisPrice, S::SellingPriceIn, S::SellingPriceIn},
        {C::PelmoraMember, S::PelmoraPrice, S::Unchanged},
        {C::HmoPatient, S::HmoPrice, S::Unchanged},
        {C::MarkUpGroup, S::RateAWithMarkupOut, S::RateAWithMarkupIn},
        {C::InPatientCustomer, S::SellingPriceIn, S::SellingPriceIn},
        {C::Always, S::SellingPriceOut, S::SellingPriceIn},
    };
    return table;
}

const entry::PriceTable& outPatientPriceRules()
{
    static const entry::PriceTable table{
        {C::RoomClassMarkup, S::RoomClassMarkup, S::Unchanged},
        {C::DialysisPrice, S::SellingPriceOut, S::Unchanged},
        {C::PelmoraMember, S::Unchanged, S::Unchanged},
        {C::HmoPatient, S::Unchanged, S::Unchanged},
        {C::MarkUpGroup, S::RateAWithMarkupOut, S::Unchanged},
        {C::InPatientCustomer, S::SellingPriceOut, S::Unchanged},
        {C::Always, S::SellingPriceOut, S::Unchanged},
    };
    return table;
}

namespace {

// The unit price is always written to cents; the second pass writes the
// plan and mark-up group prices to cents and the item's own prices as they are.
bool secondPassInCents(const entry::RulePrices& prices, const entry::PriceTable& table)
{
    if (prices.rule < 1)
        return false;
    const S source = table[prices.rule - 1].unitPrice;
    return source == S::PelmoraPrice || source == S::HmoPrice || source == S::RateAWithMarkupOut;
}

void write(LineNumber& target, std::optional<vb::Money> price, bool inCents)
{
    if (price)
        target = inCents ? LineNumber::cents(*price) : LineNumber::plain(vb::MoneyFigure(*price));
}

} // namespace

ItemPriceFacts liveItemPriceFacts(const PricedCustomer& customer, const QString& itemCode)
{
    ItemPriceFacts facts;
    facts.dialysis = customer.dialysis;
    facts.atObrix = core::atSite({"OBRIX"});
    facts.fixedPrice = core::GetFixedPrice(itemCode);
    facts.mdrp = core::IsMDRPItem(itemCode) == 1;
    if (facts.mdrp)
        facts.mdrpPrice = core::GetMDRPDrugPrice(itemCode);

    facts.context.roomMarkup = customer.roomMarkup;
    facts.context.roomMarkupOnAverageCost = core::atSite({"ZEK"});
    // One answer per condition for the three tables.
    auto answers = std::make_shared<QHash<int, bool>>();
    facts.context.holds = [customer, answers](C condition) {
        const auto known = answers->constFind(int(condition));
        if (known != answers->cend())
            return *known;
        bool holds = false;
        switch (condition) {
        case C::RoomClassMarkup:
            holds = gIsSocializePricing && customer.roomMarkup != 0;
            break;
        case C::PelmoraMember:
            holds = gIsPelmora && (customer.pelmoraBox || core::IsPelmoraPatient(customer.idNumber));
            break;
        case C::HmoPatient:
            holds = !gIsPelmora && gIsHasHMOMarkup && GetHMOPatient(customer.idNumber) == QLatin1String("HMO");
            break;
        case C::DialysisPrice:
            holds = customer.dialysis;
            break;
        case C::MarkUpGroup:
            holds = gIsMarkUpGroup;
            break;
        case C::InPatientCustomer:
            holds = customer.inPatient;
            break;
        case C::Always:
            holds = true;
            break;
        default:
            break;
        }
        answers->insert(int(condition), holds);
        return holds;
    };
    // The plan prices are those of the main pharmacy, whatever the location.
    facts.context.pelmoraPrice = [itemCode] { return core::GetPelmoraPrice(itemCode, QStringLiteral("20")); };
    facts.context.hmoPrice = [itemCode] { return core::GetHMOPrice(itemCode, QStringLiteral("20")); };
    return facts;
}

void priceLine(AssessmentLine& line, const hospital::DrugInvent& prices, const ItemPriceFacts& facts)
{
    const entry::RulePrices unit = entry::applyPriceRules(unitPriceRules(), prices, facts.context);
    write(line.unitPrice, unit.unitPrice, true);

    const entry::RulePrices base = entry::applyPriceRules(basePriceRules(), prices, facts.context);
    const bool baseInCents = secondPassInCents(base, basePriceRules());
    write(line.basePrice, base.unitPrice, baseInCents);
    write(line.inPatientPrice, base.regularPrice, baseInCents);
    const entry::RulePrices out = entry::applyPriceRules(outPatientPriceRules(), prices, facts.context);
    write(line.outPatientPrice, out.unitPrice, secondPassInCents(out, outPatientPriceRules()));

    line.cashPrice = LineNumber::cents(vb::Money::fromDouble(facts.dialysis ? prices.SellingPriceIn : prices.SellingPriceOut));
    line.mdrp = facts.mdrp ? LineFlag::Yes : LineFlag::No;

    if (facts.atObrix)
        line.unitPrice = line.basePrice = LineNumber::cents(vb::Money::fromDouble(prices.SellingPriceOut));
    line.fixedPrice = LineNumber::plain(facts.fixedPrice);
    // A fixed or MDRP price shows in the Unit Price column as every unit
    // price there does, to the cent ("2.50" beside "3.00", never "2.5"),
    // kept to the four places it has.
    if (facts.fixedPrice > 0) {
        line.basePrice = LineNumber::plain(facts.fixedPrice);
        line.unitPrice = LineNumber::price(vb::MoneyFigure::of(facts.fixedPrice));
    }
    if (facts.mdrp)
        line.unitPrice = LineNumber::price(vb::MoneyFigure::of(facts.mdrpPrice)); // the base keeps the regular or fixed price
    // The price the line's amount is made of until a discount comes off.
    line.ownPrice = line.unitPrice;
    line.priceBeforeVat = {};
}

} // namespace assessment
