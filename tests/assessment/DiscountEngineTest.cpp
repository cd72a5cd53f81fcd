// The discount engines over assessment lines, with the figures a pharmacist
// checks by hand: the standard engine per path and option, the site KVT
// percent and mark-up group engines, the fixed price less the manufacturer's
// discount, the insurer pricing of site KRB and removing discounts.
#include "assessment/DialysisRepricing.h"
#include "assessment/FixedPriceDiscount.h"
#include "assessment/InsurerPricing.h"
#include "assessment/KvtDiscount.h"
#include "assessment/StandardDiscount.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace assessment;
using enum DiscountOption;

namespace {

DiscountSettings optionPanelSite(const char* site = "HUXA")
{
    DiscountSettings s;
    s.site = QString::fromLatin1(site);
    s.optionPanel = true;
    s.vatRate = 12;
    s.seniorDiscount = 20;
    s.cashDiscount = 10;
    s.employeeDiscount = 5;
    s.gsisMember = 15;
    s.gsisDependent = 8;
    return s;
}

DiscountChoice chosen(DiscountOption option)
{
    DiscountChoice c;
    c.option = option;
    return c;
}

// A site that sells its supplies at their own price, and the facts that make
// every item a supply.
DiscountSettings supplySite()
{
    DiscountSettings s = optionPanelSite();
    s.exDiscCashSupply = true;
    return s;
}

ItemDiscountFacts everyItemASupply()
{
    ItemDiscountFacts facts;
    facts.isSupply = [](const QString&) { return true; };
    return facts;
}

DiscountSettings vatExemptSite()
{
    DiscountSettings s = optionPanelSite();
    s.vatExempt = true;
    return s;
}

// The class-and-percent panel, and Discount ticked on it with a class.
DiscountSettings classPanelSite()
{
    DiscountSettings s = optionPanelSite();
    s.optionPanel = false;
    return s;
}

DiscountChoice classTicked(const char* classText, const char* percentText)
{
    DiscountChoice c;
    c.classText = QString::fromLatin1(classText);
    c.percentText = QString::fromLatin1(percentText);
    c.typeA = true;
    return c;
}

AssessmentLine grossLine(double gross, double quantity = 1)
{
    AssessmentLine line;
    line.code = QStringLiteral("1001");
    line.quantity = LineNumber::plain(quantity);
    line.grossAmount = LineNumber::cents(gross);
    line.amount = line.grossAmount;
    line.basePrice = LineNumber::cents(gross / quantity);
    line.unitPrice = line.basePrice;
    line.outPatientAmount = LineNumber::cents(gross * 2); // differs on purpose from the priced amount
    line.inPatientAmount = LineNumber::cents(gross * 3);
    line.mdrp = LineFlag::No;
    line.seniorDiscountable = LineFlag::Yes;
    return line;
}

struct Result {
    QString amount;
    QString discount;
    QString mark;
    QString unitPrice;
};

Result shown(const AssessmentLine& line)
{
    return {line.cellText(column::Amount), line.cellText(column::DiscountAmount),
            line.cellText(column::DiscountMark), line.cellText(column::UnitPrice)};
}

AssessmentLine runStandard(AssessmentLine line, const DiscountSettings& s, const DiscountChoice& c,
                           const ItemDiscountFacts& facts = {})
{
    AssessmentLines lines;
    lines[1] = line;
    computeAllDiscounts(lines, s, c, facts);
    return lines[1];
}

AssessmentLine runKvt(AssessmentLine line, const DiscountChoice& c, KvtPricing pricing, double vat = 0)
{
    DiscountSettings s = optionPanelSite("KVT");
    s.vatRate = vat;
    s.validateCardNumber = true;
    AssessmentLines lines;
    lines[1] = line;
    computeKvtDiscounts(lines, s, c, pricing);
    return lines[1];
}

} // namespace

TEST(StandardDiscountTest, EachPathGivesTheHandFigures)
{
    struct Case {
        const char* what;
        DiscountSettings settings;
        DiscountChoice choice;
        AssessmentLine line;
        ItemDiscountFacts facts;
        QString amount, discount, unitPrice;
    };
    const DiscountSettings supply = supplySite();
    const ItemDiscountFacts supplyItems = everyItemASupply();

    AssessmentLine manuPercent = grossLine(112);
    manuPercent.manuDiscountPercent = LineNumber::plain(10);
    AssessmentLine manuAmount = grossLine(112);
    manuAmount.manuDiscountAmount = LineNumber::plain(5.5);

    const DiscountSettings exempt = vatExemptSite();
    AssessmentLine notDiscountable = grossLine(112, 2);
    notDiscountable.seniorDiscountable = LineFlag::No;
    AssessmentLine fixedPrice = grossLine(112);
    fixedPrice.fixedPrice = LineNumber::plain(56);

    const DiscountSettings classPanel = classPanelSite();
    const DiscountChoice cz = classTicked("CZ-CASH DISCOUNT", "10.00%");
    const DiscountChoice cf = classTicked("CF-SENIOR CITIZENS DISCOUNT", "20.00");
    DiscountChoice pw = chosen(optManual);
    pw.othersText = QStringLiteral("PW-PERSON WITH DISABILITY");
    pw.rateText = QStringLiteral("15");

    const Case cases[] = {
        {"supply: VAT off and back on", supply, chosen(optCash), grossLine(112), supplyItems, "112.00", "0.00", "112.00"},
        // The manufacturer's discount comes off the amount without VAT; the
        // line keeps its price with VAT, so what comes off that is the
        // discount with the VAT that goes with it (10.00 and 1.20).
        {"manufacturer percent", optionPanelSite(), chosen(optManu), manuPercent, {}, "100.80", "11.20", "112.00"},
        {"manufacturer amount", optionPanelSite(), chosen(optManu), manuAmount, {}, "105.84", "6.16", "112.00"},
        {"VAT exempt senior", exempt, chosen(optSeniorCitizen), grossLine(112, 2), {}, "80.00", "20.00", "50.00"},
        {"VAT exempt, not discountable", exempt, chosen(optSeniorCitizen), notDiscountable, {}, "100.00", "0.00",
         "50.00"},
        {"VAT exempt PW takes the type's rate", exempt, pw, grossLine(112, 2), {}, "85.00", "15.00", "50.00"},
        {"senior without exemption", optionPanelSite(), chosen(optSeniorCitizen), grossLine(112), {}, "80.00",
         "20.00", "100.00"},
        {"senior, each rounded alone", optionPanelSite(), chosen(optSeniorCitizen), grossLine(99.99), {}, "71.42",
         "17.86", "89.28"},
        {"senior on a fixed price", optionPanelSite(), chosen(optSeniorCitizen), fixedPrice, {}, "80.00", "20.00",
         "100.00"},
        {"class CZ keeps the VAT in", classPanel, cz, grossLine(112), {}, "100.80", "11.20", "112.00"},
        {"class CF takes the VAT out", classPanel, cf, grossLine(112), {}, "80.00", "20.00", "100.00"},
        {"class CF, the amount made of the VAT-free unit price", classPanel, cf, grossLine(45, 3), {}, "32.14",
         "8.03", "13.39"},
        {"cash", optionPanelSite(), chosen(optCash), grossLine(112), {}, "100.80", "11.20", "112.00"},
        {"employee", optionPanelSite(), chosen(optEmployee), grossLine(100), {}, "95.00", "5.00", "100.00"},
        {"fixed price, not senior", optionPanelSite(), chosen(optCash), fixedPrice, {}, "112.00", "0.00", "112.00"},
        {"none", optionPanelSite(), chosen(optNone), grossLine(112), {}, "112.00", "0.00", "112.00"},
        {"KRB GSIS dependent", optionPanelSite("KRB"), chosen(optManu), grossLine(100), {}, "92.00", "8.00",
         "100.00"},
        {"KRB cash: regular equals base", optionPanelSite("KRB"), chosen(optCash), grossLine(100, 4), {}, "100.00",
         "0.00", "25.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssessmentLine line = runStandard(c.line, c.settings, c.choice, c.facts);
        const Result r = shown(line);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.discount, c.discount);
        EXPECT_EQ(r.mark, "*");
        EXPECT_EQ(r.unitPrice, c.unitPrice);
    }
}

// Where the VAT comes off a line (class CF, a senior customer, a VAT-exempt
// senior), it comes off the unit price too; where it stays charged (a supply,
// a manufacturer's discount) the line keeps its own price and the discount is
// what comes off it. Either way unit price x quantity less the discount is
// the amount, to the cent, whatever the rounding of the figures.
TEST(StandardDiscountTest, EveryPathAddsUpToTheAmount)
{
    const DiscountSettings classPanel = classPanelSite();
    const DiscountChoice cf = classTicked("CF-SENIOR CITIZENS DISCOUNT", "20.00");
    DiscountSettings exemptClassPanel = classPanel;
    exemptClassPanel.vatExempt = true;
    struct Choice {
        const char* what;
        DiscountSettings settings;
        DiscountChoice choice;
        ItemDiscountFacts facts;
        double manuPercent, manuAmount;
    };
    const Choice choices[] = {
        {"class CF", classPanel, cf, {}, 0, 0},
        {"class CF, VAT exempt", exemptClassPanel, cf, {}, 0, 0},
        {"senior", optionPanelSite(), chosen(optSeniorCitizen), {}, 0, 0},
        {"VAT-exempt senior", vatExemptSite(), chosen(optSeniorCitizen), {}, 0, 0},
        {"supply", supplySite(), chosen(optCash), everyItemASupply(), 0, 0},
        {"manufacturer percent", optionPanelSite(), chosen(optManu), {}, 5, 0},
        {"manufacturer amount", optionPanelSite(), chosen(optManu), {}, 0, 0.35},
    };
    for (const Choice& c : choices) {
        for (const double unit : {15.0, 14.28, 7.3, 5.25, 1.43, 176.37}) {
            for (const double quantity : {1.0, 2.0, 3.0, 7.0, 9.0}) {
                SCOPED_TRACE(std::string(c.what) + " " + std::to_string(unit) + " x " + std::to_string(quantity));
                AssessmentLine priced = grossLine(unit * quantity, quantity);
                priced.manuDiscountPercent = LineNumber::plain(c.manuPercent);
                priced.manuDiscountAmount = LineNumber::plain(c.manuAmount);
                const AssessmentLine line = runStandard(priced, c.settings, c.choice, c.facts);
                const double price = line.cellText(column::UnitPrice).toDouble();
                const double discount = line.cellText(column::DiscountAmount).toDouble();
                const double amount = line.cellText(column::Amount).toDouble();
                EXPECT_NEAR(price * quantity - discount, amount, 0.005);
                EXPECT_LE(amount, unit * quantity + 0.005);
            }
        }
    }
}

// The figures of the lines that keep their VAT, worked by hand: a supply is
// charged its own price (the VAT taken off and put back on again would make
// 51.11 of 51.10), a manufacturer's discount with its VAT comes off the price
// the line keeps, and a unit price another engine left with VAT added is the
// line's own again.
TEST(StandardDiscountTest, LinesThatKeepTheirVatAreSoldAtTheirOwnPrice)
{
    const DiscountSettings supply = supplySite();
    const ItemDiscountFacts supplyItems = everyItemASupply();
    AssessmentLine manuPercent = grossLine(45, 3);
    manuPercent.manuDiscountPercent = LineNumber::plain(5);
    AssessmentLine manuAmount = grossLine(47.25, 9);
    manuAmount.manuDiscountAmount = LineNumber::plain(0.35);
    AssessmentLine withVatAdded = manuPercent;
    withVatAdded.unitPrice = LineNumber::cents(16.80);
    struct Case {
        const char* what;
        DiscountSettings settings;
        DiscountOption option;
        AssessmentLine line;
        ItemDiscountFacts facts;
        QString amount, discount, unitPrice;
    };
    const Case cases[] = {
        {"supply 7.30 x 7", supply, optCash, grossLine(51.10, 7), supplyItems, "51.10", "0.00", "7.30"},
        {"supply 1.07", supply, optNone, grossLine(1.07), supplyItems, "1.07", "0.00", "1.07"},
        {"manufacturer 5 % of 15.00 x 3", optionPanelSite(), optManu, manuPercent, {}, "42.75", "2.25", "15.00"},
        {"manufacturer 0.35 off 5.25 x 9", optionPanelSite(), optManu, manuAmount, {}, "46.86", "0.39", "5.25"},
        {"manufacturer after a price with VAT", optionPanelSite(), optManu, withVatAdded, {}, "42.75", "2.25",
         "15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = shown(runStandard(c.line, c.settings, chosen(c.option), c.facts));
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.discount, c.discount);
        EXPECT_EQ(r.unitPrice, c.unitPrice);
    }
}

TEST(StandardDiscountTest, LinesWithoutAnAmountAndMdrpLinesAreLeftAlone)
{
    AssessmentLine mdrp = grossLine(112);
    mdrp.mdrp = LineFlag::Yes;
    ItemDiscountFacts switchOn;
    switchOn.mdrpPricing = true;
    for (const AssessmentLine& line : {grossLine(0), mdrp}) {
        const AssessmentLine after = runStandard(line, optionPanelSite(), chosen(optCash), switchOn);
        EXPECT_EQ(after, line);
    }
    // With the switch off an MDRP line is discounted like any other.
    EXPECT_EQ(shown(runStandard(mdrp, optionPanelSite(), chosen(optCash))).discount, "11.20");
}

TEST(StandardDiscountTest, OnlyDiscountItemsTakeTheCashDiscountTypeAtObrix)
{
    DiscountChoice cashType = chosen(optManual);
    cashType.othersText = QStringLiteral("CD-CASH DISCOUNT");
    cashType.rateText = QStringLiteral("10");
    ItemDiscountFacts facts;
    facts.isPharmaDiscountItem = [](const QString& code) { return code == QLatin1String("1001"); };
    AssessmentLine other = grossLine(112);
    other.code = QStringLiteral("2002");
    EXPECT_EQ(shown(runStandard(grossLine(112), optionPanelSite("OBRIX"), cashType, facts)).discount, "11.20");
    EXPECT_EQ(shown(runStandard(other, optionPanelSite("OBRIX"), cashType, facts)).discount, "0.00");
}

TEST(StandardDiscountTest, AFailingItemQuestionLeavesEveryLineAsItWas)
{
    const DiscountSettings s = supplySite();
    ItemDiscountFacts facts;
    facts.isSupply = [](const QString& code) {
        if (code == QLatin1String("2002"))
            throw std::runtime_error("connection lost");
        return false;
    };
    AssessmentLines lines;
    lines[1] = grossLine(112);
    lines[2] = grossLine(50);
    lines[2].code = QStringLiteral("2002");
    const AssessmentLines before = lines;
    EXPECT_THROW(computeAllDiscounts(lines, s, chosen(optCash), facts), std::runtime_error);
    EXPECT_EQ(lines.at(1), before.at(1));
}

TEST(StandardDiscountTest, RemovingDiscountsRestoresThePricedAmount)
{
    AssessmentLines lines;
    lines[1] = grossLine(112);
    lines[2] = grossLine(60);
    computeAllDiscounts(lines, optionPanelSite(), chosen(optCash), {});
    lines[2].discountAmount = LineNumber::cents(0); // a line the run left at no discount stays as it is
    const AssessmentLine undiscounted = lines[2];

    AssessmentLines outside = lines;
    removeDiscounts(outside, false);
    EXPECT_EQ(shown(outside[1]).amount, "112.00"); // the priced amount, not the out-patient price
    EXPECT_EQ(shown(outside[1]).discount, "");
    EXPECT_EQ(shown(outside[1]).mark, "");
    EXPECT_EQ(outside[2], undiscounted);

    removeDiscounts(lines, true);
    EXPECT_EQ(shown(lines[1]).amount, "336.00"); // the in-patient amount under the dialysis box
}

TEST(FixedPriceDiscountTest, TheManufacturerDiscountOffTheFixedPrice)
{
    struct Case {
        const char* what;
        double percent, perUnit, quantity;
        QString amount, discount;
    };
    const Case cases[] = {
        {"percent", 10, 0, 3, "108.00", "12"},
        {"amount per unit", 0, 2, 3, "114.00", "6"},
        {"percent wins", 10, 2, 3, "108.00", "12"},
        {"neither keeps the discount", 0, 0, 3, "120.00", "old"},
        {"no quantity, percent: one unit", 10, 0, 0, "36.00", "4"},
        {"no quantity, neither", 0, 0, 0, "0.00", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssessmentLine line;
        line.code = QStringLiteral("1001");
        line.fixedPrice = LineNumber::plain(40);
        line.manuDiscountPercent = LineNumber::plain(c.percent);
        line.manuDiscountAmount = LineNumber::plain(c.perUnit);
        line.discountAmount = LineNumber::fromText(u"99");
        applyFixedPriceLessManuDiscount(line, c.quantity);
        EXPECT_EQ(line.cellText(column::Amount), c.amount);
        EXPECT_EQ(line.cellText(column::DiscountAmount), c.discount == "old" ? QStringLiteral("99") : c.discount);
    }
    // A discount of part of a cent is given to the cent, beside the fixed
    // price the line is sold at (a senior's price left from before included).
    AssessmentLine odd;
    odd.code = QStringLiteral("1001");
    odd.fixedPrice = LineNumber::plain(2.45);
    odd.unitPrice = LineNumber::cents(2.19);
    odd.manuDiscountPercent = LineNumber::plain(10);
    applyFixedPriceLessManuDiscount(odd, 3);
    EXPECT_EQ(odd.cellText(column::UnitPrice), "2.45");
    EXPECT_EQ(odd.cellText(column::DiscountAmount), "0.74");
    EXPECT_EQ(odd.cellText(column::Amount), "6.61");

    AssessmentLine notNumeric;
    notNumeric.code = QStringLiteral("A12");
    notNumeric.fixedPrice = LineNumber::plain(40);
    notNumeric.manuDiscountPercent = LineNumber::plain(10);
    const AssessmentLine before = notNumeric;
    applyFixedPriceLessManuDiscount(notNumeric, 3);
    EXPECT_EQ(notNumeric, before);
}

TEST(FixedPriceDiscountTest, TheEngineAfterTheCommitTakesTheDiscountOnce)
{
    // The quantity commit priced 40 x 3 at 10 %; the save's engine run must not take it again.
    AssessmentLine line = grossLine(120, 3);
    line.fixedPrice = LineNumber::plain(40);
    line.manuDiscountPercent = LineNumber::plain(10);
    applyFixedPriceLessManuDiscount(line, 3);
    const AssessmentLine after = runStandard(line, optionPanelSite(), chosen(optManu));
    EXPECT_EQ(after.cellText(column::Amount), "108.00");
    EXPECT_EQ(after.cellText(column::DiscountAmount), "12");
}

TEST(KvtDiscountTest, PercentEngineGivesTheHandFigures)
{
    AssessmentLine marked = grossLine(110);
    marked.markupOut = LineNumber::plain(10);
    marked.basePrice = LineNumber::cents(90);
    AssessmentLine manuPercent = marked;
    manuPercent.manuDiscountPercent = LineNumber::plain(5);
    AssessmentLine manuAmount = marked;
    manuAmount.quantity = LineNumber::plain(3);
    manuAmount.manuDiscountAmount = LineNumber::plain(2);
    AssessmentLine fixed = grossLine(0, 0);
    fixed.quantity = LineNumber();
    fixed.fixedPrice = LineNumber::plain(25);
    AssessmentLine fixedManu = grossLine(100, 2);
    fixedManu.fixedPrice = LineNumber::plain(50);
    fixedManu.manuDiscountPercent = LineNumber::plain(10);
    AssessmentLine fixedOthers = grossLine(100, 2);
    fixedOthers.fixedPrice = LineNumber::plain(50);
    // Prices the VAT makes whole cents of, and one it does not: the VAT is
    // charged in the unit price to the cent, and the amount made of it.
    AssessmentLine sevenAt3 = grossLine(21, 7);
    AssessmentLine sixAt305 = grossLine(18.30, 6);
    AssessmentLine mdrpFixed = fixedManu;
    mdrpFixed.mdrp = LineFlag::Yes;
    mdrpFixed.grossAmount = LineNumber::cents(250);

    // The unit price is the line's own (its amount before discount per
    // unit); where the engine charges VAT, that price with its VAT, and the
    // discount with the VAT that falls away with it.
    struct Case {
        const char* what;
        AssessmentLine line;
        DiscountOption option;
        double vat;
        QString amount, discount, unitPrice;
    };
    const Case cases[] = {
        {"cash", marked, optCash, 0, "100.00", "10.00", "110.00"},
        {"cash with VAT", marked, optCash, 12, "112.00", "11.20", "123.20"},
        {"cash, fixed price", fixed, optCash, 0, "25.00", "0.00", "0.00"},
        {"manufacturer percent", manuPercent, optManu, 0, "95.00", "15.00", "110.00"},
        {"manufacturer percent with VAT", manuPercent, optManu, 12, "106.40", "16.80", "123.20"},
        {"manufacturer per unit", manuAmount, optManu, 0, "94.00", "16.00", "36.6666666666667"},
        {"manufacturer, fixed price", fixedManu, optManu, 0, "90.00", "10", "50"},
        {"manufacturer, MDRP fixed price", mdrpFixed, optManu, 0, "250.00", "0.00", "125.00"},
        {"others, fixed price", fixedOthers, optOthers, 0, "90.00", "10.00", "50.00"},
        {"others with VAT", marked, optOthers, 12, "112.00", "11.20", "123.20"},
        {"cash with VAT, 3.00 x 7", sevenAt3, optCash, 12, "21.17", "2.35", "3.36"},
        {"cash with VAT, 3.05 x 6", sixAt305, optCash, 12, "18.47", "2.05", "3.42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssessmentLine after = runKvt(c.line, chosen(c.option), KvtPricing::Percent, c.vat);
        const Result r = shown(after);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.discount, c.discount);
        EXPECT_EQ(r.unitPrice, c.unitPrice);
        if (after.quantity.value() != 0) {
            EXPECT_NEAR(after.unitPrice.value() * after.quantity.value() - after.discountAmount.value(),
                        after.amount.value(), 0.005);
        }
    }
}

TEST(KvtDiscountTest, MarkUpEngineGivesTheHandFigures)
{
    auto grouped = [](double gross, double quantity) {
        AssessmentLine line = grossLine(gross, 1);
        line.quantity = quantity ? LineNumber::plain(quantity) : LineNumber();
        line.rateA = LineNumber::cents(112);
        line.groupVatRate = LineNumber::plain(12);
        line.groupCashRate = LineNumber::plain(10);
        line.groupEmployeeRate = LineNumber::plain(20);
        line.unitPrice = LineNumber::cents(7);
        return line;
    };
    AssessmentLine noVat = grouped(250, 3);
    noVat.rateA = LineNumber::cents(50);
    noVat.groupVatRate = LineNumber::plain(0);
    noVat.groupCashRate = LineNumber::plain(20);
    AssessmentLine noRateA = grouped(250, 2);
    noRateA.rateA = LineNumber();
    AssessmentLine manuPercent = grouped(250, 2);
    manuPercent.manuDiscountPercent = LineNumber::plain(5);
    AssessmentLine manuAmount = grouped(250, 2);
    manuAmount.manuDiscountAmount = LineNumber::plain(3);
    AssessmentLine fixed = grouped(250, 0);
    fixed.fixedPrice = LineNumber::plain(25);
    AssessmentLine fixedOthers = grouped(250, 2);
    fixedOthers.fixedPrice = LineNumber::plain(25);

    DiscountChoice fourTyped = chosen(optManu);
    fourTyped.editorText = QStringLiteral("4");

    struct Case {
        const char* what;
        AssessmentLine line;
        DiscountChoice choice;
        QString amount, discount;
    };
    const Case cases[] = {
        {"cash", grouped(250, 2), chosen(optCash), "246.40", "3.60"},
        {"cash, no quantity counts one", grouped(125, 0), chosen(optCash), "123.20", "1.80"},
        {"cash, a negative discount", grouped(200, 2), chosen(optCash), "246.40", "-46.40"},
        {"employee rate", grouped(250, 1), chosen(optEmployee), "134.40", "115.60"},
        {"no VAT in the group", noVat, chosen(optCash), "180.00", "70.00"},
        {"no Rate A", noRateA, chosen(optCash), "0.00", "250.00"},
        {"manufacturer percent", manuPercent, chosen(optManu), "234.08", "15.92"},
        {"manufacturer per unit", manuAmount, chosen(optManu), "240.40", "9.60"},
        {"manufacturer, typed quantity", grouped(250, 0), fourTyped, "492.80", "-242.80"},
        {"cash, fixed price", fixed, chosen(optCash), "25.00", "0.00"},
        {"cards, fixed price at the group price", fixedOthers, chosen(optOthers), "246.40", "3.60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AssessmentLine after = runKvt(c.line, c.choice, KvtPricing::MarkUpGroup);
        const Result r = shown(after);
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.discount, c.discount);
        // The unit price is the line's own: its amount before discount per
        // unit (a line without a quantity keeps the one it has).
        const double quantity = after.quantity.value();
        EXPECT_NEAR(after.unitPrice.value(), quantity != 0 ? c.line.grossAmount.value() / quantity : 7, 1e-9);
        if (quantity != 0) {
            EXPECT_NEAR(after.unitPrice.value() * quantity - after.discountAmount.value(), after.amount.value(), 0.005);
        }
    }
    // The group VAT rate does not change the price.
    AssessmentLine withoutGroupVat = grouped(250, 1);
    withoutGroupVat.groupVatRate = LineNumber::plain(0);
    EXPECT_DOUBLE_EQ(groupPrice(withoutGroupVat, 10, 1), 123.20);
    EXPECT_DOUBLE_EQ(groupPrice(grouped(250, 1), 10, 1), 123.20);
    // Employee leaves a fixed-price line whose code reads 0 alone.
    fixed.code = QStringLiteral("A12");
    EXPECT_EQ(runKvt(fixed, chosen(optEmployee), KvtPricing::MarkUpGroup), fixed);
}

TEST(KvtDiscountTest, CardLinesAreLeftAndNoneUndoesEveryDiscount)
{
    for (KvtPricing pricing : {KvtPricing::Percent, KvtPricing::MarkUpGroup}) {
        SCOPED_TRACE(pricing == KvtPricing::Percent ? "percent" : "mark-up");
        AssessmentLine card = grossLine(110);
        card.cardDiscountPercent = LineNumber::plain(5);
        DiscountChoice withCard = chosen(optManu);
        withCard.cardNumber = QStringLiteral("C-100");
        EXPECT_EQ(runKvt(card, withCard, pricing), card);
        withCard.option = optOthers;
        EXPECT_EQ(runKvt(card, withCard, pricing), card);

        // None after Cash: the gross amount back, no discount, no mark.
        AssessmentLine fixed = grossLine(0, 2);
        fixed.fixedPrice = LineNumber::plain(25);
        AssessmentLines lines;
        lines[1] = grossLine(110);
        lines[2] = fixed;
        DiscountSettings s = optionPanelSite("KVT");
        computeKvtDiscounts(lines, s, chosen(optCash), pricing);
        computeKvtDiscounts(lines, s, chosen(optNone), pricing);
        EXPECT_EQ(shown(lines[1]).amount, "110.00");
        EXPECT_EQ(shown(lines[2]).amount, "50.00");
        for (int row : {1, 2}) {
            EXPECT_EQ(shown(lines[row]).mark, "");
            EXPECT_EQ(lines.totalDiscount(), 0);
        }
    }
}

TEST(KvtDiscountTest, MdrpLinesUnderOthersKeepTheirGrossAmount)
{
    AssessmentLine mdrp = grossLine(250);
    mdrp.mdrp = LineFlag::Yes;
    mdrp.amount = LineNumber::cents(1);
    for (KvtPricing pricing : {KvtPricing::Percent, KvtPricing::MarkUpGroup}) {
        const AssessmentLine after = runKvt(mdrp, chosen(optOthers), pricing);
        EXPECT_EQ(shown(after).amount, "250.00");
        EXPECT_EQ(shown(after).mark, "");
    }
}

TEST(InsurerPricingTest, InsuredPriceTimesQuantityAndFixedPricesWhole)
{
    AssessmentLines lines;
    lines[1] = grossLine(100, 4);
    lines[1].manuDiscountPercent = LineNumber::plain(20); // the dependent's price per unit
    lines[1].outPatientPrice = LineNumber::cents(26);
    lines[2] = grossLine(60, 2);
    lines[2].fixedPrice = LineNumber::plain(30);
    lines[3] = grossLine(70, 1); // no insured price: left as it is
    const AssessmentLine untouched = lines[3];
    // The senior's price without VAT that an earlier choice left behind.
    lines[1].unitPrice = LineNumber::cents(22.32);
    lines[2].unitPrice = LineNumber::cents(26.79);
    priceInsuredLines(lines, InsurerCover::Dependent);
    EXPECT_EQ(shown(lines[1]).amount, "80.00");
    EXPECT_EQ(shown(lines[1]).discount, "20");
    EXPECT_EQ(shown(lines[1]).mark, "26.00");
    EXPECT_EQ(shown(lines[1]).unitPrice, "25.00");
    EXPECT_EQ(shown(lines[2]).amount, "60");
    EXPECT_EQ(shown(lines[2]).discount, "0");
    EXPECT_EQ(shown(lines[2]).unitPrice, "30");
    EXPECT_EQ(lines[3], untouched);
}

TEST(DialysisRepricingTest, LinesTakeTheChosenPriceRoundedFirst)
{
    AssessmentLines lines;
    lines[1] = grossLine(45, 3);
    lines[1].inPatientPrice = LineNumber::plain(12.3456);
    lines[1].outPatientPrice = LineNumber::plain(15);
    lines[2] = lines[1];
    lines[2].quantity = LineNumber();
    AssessmentLines outPatient = lines;
    repriceForDialysis(lines, true);
    EXPECT_EQ(lines[1].cellText(column::UnitPrice), "12.35");
    EXPECT_EQ(lines[1].cellText(column::BasePrice), "12.35");
    EXPECT_EQ(lines[1].cellText(column::Amount), "37.05");
    EXPECT_EQ(lines[1].cellText(column::GrossAmount), "37.05");
    EXPECT_EQ(lines[2].cellText(column::Amount), "0.00");
    EXPECT_TRUE(lines[3].isBlank());
    repriceForDialysis(outPatient, false);
    EXPECT_EQ(outPatient[1].cellText(column::Amount), "45.00");
}
