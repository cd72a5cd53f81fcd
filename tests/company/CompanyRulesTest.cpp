// The company and employee price and discount rules, with the worked figures
// the pharmacy checks them by; no window, no database.
#include "company/EmployeeDiscounts.h"
#include "company/EmployeePricing.h"
#include "company/EmployeeSaveChecks.h"
#include "company/MarkUpPrice.h"
#include "core/EnteredFigures.h"
#include "posting/ManualLine.h"

#include <gtest/gtest.h>

using namespace company;

namespace {
vb::Money m(double x)
{
    return vb::Money::fromDouble(x);
}
} // namespace

TEST(MarkUpPrice, ListCostPlusTheTypedPercentToFourDecimals)
{
    EXPECT_EQ(markUpUnitPrice(m(12.5), 20), m(15.0));
    EXPECT_EQ(markUpUnitPrice(m(12.5), 0), m(12.5));
    EXPECT_EQ(markUpUnitPrice(m(10), -10), m(9.0));
    // To the four decimals the records keep, halves away from zero.
    EXPECT_EQ(markUpUnitPrice(m(3.33), 12.5), m(3.7463));
    EXPECT_EQ(markUpUnitPrice(m(1.20), 33.33), m(1.6));
    EXPECT_EQ(markUpUnitPrice(m(0), 25), vb::Money()); // no list cost: the line is worth nothing
}

TEST(MarkUpPrice, TheBoxIsANumberOrRefusedBeforeAnyLineChanges)
{
    // The mark-up box's figure rule: digits and one point, a minus sign
    // first for a mark-down below the cost, above -100 (the whole cost) up
    // to five times the cost, to three places; an empty box asks for the
    // mark-up.
    const vb::FigureKind& markUp = core::figures::markUp();
    const QString range = QStringLiteral("Please enter a mark-up percentage above -100, up to 500 (3 decimals at most).");
    const QString notAFigure = vb::notAFigureMessage(markUp);
    struct Case {
        const char* box;
        std::optional<double> percent;
        QString refusal;
    };
    for (const Case& c : {Case{"20", 20, {}}, Case{"020", 20, {}}, Case{"12.50", 12.5, {}}, Case{"0", 0, {}},
                          Case{"500", 500, {}}, Case{"", {}, QStringLiteral("Please enter the mark-up percentage.")},
                          Case{"-10", -10, {}}, Case{"-0", 0, {}}, Case{"-99.9", -99.9, {}}, Case{"-.5", -0.5, {}},
                          Case{"-100", {}, range}, Case{"-150", {}, range}, Case{"500.01", {}, range},
                          Case{"-", {}, notAFigure}, Case{"--10", {}, notAFigure}, Case{"10-", {}, notAFigure},
                          Case{"+10", {}, notAFigure}, Case{"1e15", {}, notAFigure}, Case{" 12.50", {}, notAFigure},
                          Case{"   ", {}, notAFigure}, Case{"2O", {}, notAFigure}, Case{"inf", {}, notAFigure},
                          Case{"0.495", 0.495, {}}, Case{"33.3333", {}, range}}) {
        const vb::TypedFigure f = vb::readFigure(QString::fromLatin1(c.box), markUp);
        EXPECT_EQ(f.value, c.percent) << c.box;
        EXPECT_EQ(f.refusal, c.refusal) << c.box;
    }
    // A mark-down prices the line below its list cost.
    EXPECT_EQ(markUpUnitPrice(m(12.5), -10), m(11.25));
    EXPECT_EQ(markUpUnitPrice(m(3.33), -99.9), m(0.0033));
}

TEST(EmployeePrice, EachSiteAndItemTakesItsOwnPrice)
{
    EmployeeItemFacts plain{m(10.0), m(12.0), m(8.96), 25.0, 20.0, false, {}};
    EmployeeItemFacts senior = plain;
    senior.seniorDiscounted = true;
    struct Case {
        const char* site;
        bool markUpGroup;
        bool outPrice;
        const EmployeeItemFacts* item;
        double unit;
        std::optional<double> unitDiscount;
    };
    const Case cases[] = {
        {"ZEK", false, false, &plain, 10.0, {}},    // in-patient price
        {"ZEK", false, true, &plain, 12.0, {}},     // out-patient price by the setting
        {"ZEK", true, false, &plain, 10.0, {}},     // the group formula is KVT's only
        {"FELQ", false, true, &plain, 8.96, {}},    // rate A
        {"FELQ", false, false, &senior, 9.0, 1.0},  // a senior item is discounted first
        {"ZEK", false, true, &senior, 9.0, 1.0},    // in-patient price less 10 %, whatever the setting
        {"KVT", false, false, &plain, 12.0, {}},    // out-patient price
        {"KVT", false, false, &senior, 10.8, 1.2},  // out-patient price less 10 %
    };
    for (const Case& c : cases) {
        const EmployeeUnitPrice p =
            employeePickPrice(*c.item, {QString::fromLatin1(c.site), c.markUpGroup, c.outPrice}, 10);
        EXPECT_EQ(p.unitPrice, m(c.unit)) << c.site;
        EXPECT_EQ(p.unitDiscount.has_value(), c.unitDiscount.has_value()) << c.site;
        if (p.unitDiscount && c.unitDiscount) {
            EXPECT_EQ(*p.unitDiscount, m(*c.unitDiscount)) << c.site;
        }
        EXPECT_FALSE(p.markUpGroup) << c.site;
    }
}

TEST(EmployeePrice, APriceLessTheRateIsKeptExactUntilItsAmountIsRounded)
{
    // 10.1237 less 12.5 % is 8.8582375: 200 units come to 1771.6475, 1771.65,
    // where the price cut to four places first would give 1771.64.
    const EmployeeItemFacts senior{m(10.1237), m(12), m(8.96), 25.0, 20.0, true, {}};
    const EmployeeUnitPrice p = employeePickPrice(senior, {"ZEK", false, false}, 12.5);
    EXPECT_EQ((p.unitPrice * 200).cents(), m(1771.65));
    EXPECT_EQ((*p.unitDiscount * 200).cents(), m(253.09)); // 1.2654625 a unit: 253.0925
    // The line keeps it so: its amount is that figure, rounded once; a fixed
    // employee price still wins over it.
    posting::ManualLine line;
    line.unitPrice = p.unitPrice;
    line.chargeQuantity(200);
    EXPECT_EQ(line.value(), m(1771.65));
    EXPECT_EQ(line.amountBeforeDiscount, m(1771.65));
    line.fixedCharge = m(4.5);
    line.chargeQuantity(3);
    EXPECT_EQ(line.value(), m(13.5));
}

TEST(EmployeePrice, TheMarkUpGroupFormulaAtKvt)
{
    // B = 8.96 / 1.12 = 8; Q = 8 + 25 % = 10; P = 10 + 12 % = 11.20.
    EXPECT_EQ(markUpGroupPrice(m(8.96), 25), m(11.2));
    const EmployeeUnitPrice p =
        employeePickPrice({m(10), m(12), m(8.96), 25, 20, true, {}}, {"KVT", true, false}, 10);
    EXPECT_EQ(p.unitPrice, m(11.2));
    EXPECT_FALSE(p.unitDiscount);
    ASSERT_TRUE(p.markUpGroup);
    EXPECT_EQ(p.markUpGroup->rateA, m(8.96));
    EXPECT_DOUBLE_EQ(p.markUpGroup->rateB, 25);
    EXPECT_EQ(p.markUpGroup->outPriceAtRateA, m(10.75)); // 8.96 + 20 %, to cents
}

TEST(EmployeePrice, ASubstituteIgnoresTheSite)
{
    const EmployeeItemFacts senior{m(10.0), m(12.0), m(8.96), 25.0, 20.0, true, {}};
    EXPECT_EQ(employeeSubstitutePrice(senior, {"KVT", false, true}, 10).unitPrice, m(10.8));
    EXPECT_EQ(employeeSubstitutePrice(senior, {"FELQ", false, false}, 10).unitPrice, m(9.0));
    const EmployeeUnitPrice grouped = employeeSubstitutePrice(senior, {"ZEK", true, false}, 10);
    EXPECT_EQ(grouped.unitPrice, m(11.2));
    ASSERT_TRUE(grouped.markUpGroup);
    EXPECT_FALSE(grouped.markUpGroup->ratesShown);
}

TEST(EmployeePrice, WhatEachPostedLineCarries)
{
    // Elsewhere: the discount of the employee price; a line without an amount is priced.
    PostedEmployeeLine l = postedEmployeeLine({"ZEK", false, false}, m(10), m(12), 20, 3, m(24));
    EXPECT_EQ(l.amount, m(24));
    EXPECT_EQ(l.lineDiscount, m(6));
    l = postedEmployeeLine({"ZEK", false, true}, m(10), m(12), 20, 3, m(-1));
    EXPECT_EQ(l.amount, m(28.8));
    EXPECT_EQ(l.lineDiscount, m(7.2));
    // A price with four places: its discount goes to the four places the
    // column keeps, and the amount is the price times the quantity less it.
    l = postedEmployeeLine({"ZEK", false, false}, m(10.1237), m(0), 20, 3, m(0));
    EXPECT_EQ(l.lineDiscount, m(6.0742)); // 6.07422
    EXPECT_EQ(l.amount, m(24.2969));      // 30.3711 - 6.07422
    for (const char* site : {"KVT", "FELQ"}) {
        l = postedEmployeeLine({site, false, false}, m(10), m(12), 20, 3, m(24));
        EXPECT_EQ(l.amount, m(24)) << site;
        EXPECT_EQ(l.lineDiscount, vb::Money()) << site;
    }
}

TEST(EmployeeDiscount, TypeAIsAPlainPercentageAndAtDalvoOfTheAmountWithoutVat)
{
    const entry::DiscountChoice twenty{entry::DiscountType::A, "20%", {}, {}};
    auto figures = entry::TypeABDiscount(twenty, employeeTypeARules("ZEK")).onLine(m(100));
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->discount, m(20));
    EXPECT_EQ(figures->net, m(80));
    figures = entry::TypeABDiscount(twenty, employeeTypeARules("DALVO")).onLine(m(100));
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->discount, m(17.86));
    EXPECT_EQ(figures->net, m(82.14));
    figures = entry::TypeABDiscount({entry::DiscountType::A, "12%", {}, {}}, employeeTypeARules("ZEK")).onLine(m(50));
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->discount, m(6));
}

TEST(EmployeeDiscount, KvtTakesThePercentOffTheAmountWithoutMarkUpAndAddsVatBack)
{
    // 10 % employee discount, 12 % VAT, out-patient mark-up 25, amount 125.00:
    // base 100.00, discount 10.00, VAT on 115.00 = 13.80, new amount 128.80.
    std::optional<KvtDiscount> d = kvtEmployeeDiscount({m(125), m(125), {}, 25, {}}, false, 10, 12);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->discount, m(10));
    ASSERT_TRUE(d->net);
    EXPECT_EQ(*d->net, m(128.8));
    // Run again from the amount before discount: the same figures.
    d = kvtEmployeeDiscount({m(128.8), m(125), {}, 25, {}}, false, 10, 12);
    EXPECT_EQ(*d->net, m(128.8));
    // A fixed employee price and an empty line are left alone.
    EXPECT_FALSE(kvtEmployeeDiscount({m(125), m(125), {}, 25, m(4.5)}, false, 10, 12));
    EXPECT_FALSE(kvtEmployeeDiscount({{}, {}, {}, 25, {}}, false, 10, 12));
    // Mark-up group: the difference to the out-patient amount, the amount kept.
    d = kvtEmployeeDiscount({m(33.6), m(33.6), m(38.25), 20, {}}, true, 10, 12);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->discount, m(4.65));
    EXPECT_FALSE(d->net);
}

TEST(EmployeeSaveChecks, TheCreditLimitMustStayAboveChargesPlusThisPurchase)
{
    EXPECT_FALSE(withinCreditLimit(1000, 900, 100));     // equal is refused
    EXPECT_TRUE(withinCreditLimit(1000.01, 900, 100));   // one cent more passes
    EXPECT_FALSE(withinCreditLimit(0, 0, 0.01));         // no limit on file
    EXPECT_TRUE(withinCreditLimit(5, 0, 4.99));
    EXPECT_FALSE(withinCreditLimit(0.3, 0.1, 0.2));      // no rounding drift lets it through
}

TEST(EmployeeSaveChecks, SaveAndPrintCheckTheLimitAlike)
{
    EXPECT_TRUE(creditLimitApplies("KVT", false));
    EXPECT_TRUE(creditLimitApplies("ZEK", true));
    EXPECT_FALSE(creditLimitApplies("ZEK", false));
}
