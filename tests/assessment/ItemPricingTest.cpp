// Item entry's prices: the unit price of the first pass, the base,
// in-patient and out-patient prices of the second, then the overrides
// (site OBRIX, fixed price, MDRP price), with the texts the grid shows.
#include "assessment/ItemPricing.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace assessment;
using C = entry::PriceCondition;

namespace {

hospital::DrugInvent prices()
{
    hospital::DrugInvent p;
    p.SellingPriceIn = 50;
    p.SellingPriceOut = 42.5;
    p.MarkupIn = 40;
    p.MarkupOut = 62.5;
    p.RateA = 20;
    p.AverageCost = 30;
    return p;
}

ItemPriceFacts facts(QSet<C> holding, double roomMarkup = 0)
{
    ItemPriceFacts f;
    f.context.holds = [holding](C c) { return holding.contains(c); };
    f.context.pelmoraPrice = [] { return 47.255; };
    f.context.hmoPrice = [] { return 45.004; };
    f.context.roomMarkup = roomMarkup;
    f.dialysis = holding.contains(C::DialysisPrice);
    return f;
}

struct Shown {
    QString unit, base, in, out, cash;
};

Shown shownOf(const AssessmentLine& l)
{
    return {l.unitPrice.text(), l.basePrice.text(), l.inPatientPrice.text(), l.outPatientPrice.text(),
            l.cashPrice.text()};
}

} // namespace

TEST(ItemPricingTest, EachCustomerKindAndPlanPricesByItsRule)
{
    struct Case {
        const char* name;
        QSet<C> holding;
        double roomMarkup;
        Shown expected;
    };
    const Case cases[] = {
        {"walk-in", {}, 0, {"42.50", "42.5", "50", "42.5", "42.50"}},
        {"in-patient", {C::InPatientCustomer}, 0, {"50.00", "50", "50", "42.5", "42.50"}},
        {"room-class mark-up of 10", {C::RoomClassMarkup, C::InPatientCustomer}, 10, {"55.00", "55", "55", "55", "42.50"}},
        // The dialysis box comes before the plans in the second pass, after them in the first.
        {"dialysis HMO patient", {C::DialysisPrice, C::HmoPatient}, 0, {"45.00", "50", "50", "42.5", "50.00"}},
        {"dialysis", {C::DialysisPrice}, 0, {"50.00", "50", "50", "42.5", "50.00"}},
        // The plans leave the in- and out-patient prices as the line had them (blank on a new line).
        {"Pelmora member", {C::PelmoraMember}, 0, {"47.26", "47.26", "", "", "42.50"}},
        {"HMO patient", {C::HmoPatient}, 0, {"45.00", "45.00", "", "", "42.50"}},
        {"mark-up group, in-patient too", {C::MarkUpGroup, C::InPatientCustomer}, 0,
         {"32.50", "32.50", "28.00", "32.50", "42.50"}},
    };
    for (const Case& c : cases) {
        AssessmentLine line;
        priceLine(line, prices(), facts(c.holding, c.roomMarkup));
        const Shown s = shownOf(line);
        EXPECT_EQ(s.unit, c.expected.unit) << c.name;
        EXPECT_EQ(s.base, c.expected.base) << c.name;
        EXPECT_EQ(s.in, c.expected.in) << c.name;
        EXPECT_EQ(s.out, c.expected.out) << c.name;
        EXPECT_EQ(s.cash, c.expected.cash) << c.name;
        EXPECT_EQ(line.cellText(column::MdrpFlag), "0") << c.name;
        EXPECT_EQ(line.cellText(column::FixedPrice), "0") << c.name;
    }
}

TEST(ItemPricingTest, RoomClassMarkupOnAverageCostAtZek)
{
    ItemPriceFacts f = facts({C::RoomClassMarkup}, 10);
    f.context.roomMarkupOnAverageCost = true;
    AssessmentLine line;
    priceLine(line, prices(), f);
    EXPECT_EQ(line.unitPrice.text(), "33.00");
    EXPECT_EQ(line.outPatientPrice.text(), "33");
}

TEST(ItemPricingTest, OverridesFixedAndMdrpPrices)
{
    struct Case {
        const char* name;
        bool obrix;
        double fixed;
        bool mdrp;
        QString unit, base, fixedText, mdrpFlag;
    };
    const Case cases[] = {
        // The unit price shows to the cent, as every unit price does.
        {"fixed price", false, 125.5, false, "125.50", "125.5", "125.5", "0"},
        {"MDRP item", false, 0, true, "38.75", "50", "0", "1"},
        {"MDRP item with a fixed price", false, 125.5, true, "38.75", "125.5", "125.5", "1"},
        {"site OBRIX, in-patient", true, 0, false, "42.50", "42.50", "0", "0"},
    };
    for (const Case& c : cases) {
        ItemPriceFacts f = facts({C::InPatientCustomer});
        f.atObrix = c.obrix;
        f.fixedPrice = c.fixed;
        f.mdrp = c.mdrp;
        f.mdrpPrice = 38.75;
        AssessmentLine line;
        priceLine(line, prices(), f);
        EXPECT_EQ(line.unitPrice.text(), c.unit) << c.name;
        EXPECT_EQ(line.basePrice.text(), c.base) << c.name;
        EXPECT_EQ(line.cellText(column::FixedPrice), c.fixedText) << c.name;
        EXPECT_EQ(line.cellText(column::MdrpFlag), c.mdrpFlag) << c.name;
        EXPECT_EQ(line.inPatientPrice.text(), "50") << c.name; // never overridden
    }
}
