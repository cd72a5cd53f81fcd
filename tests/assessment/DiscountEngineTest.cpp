// The discount engines over assessment lines, with the figures a pharmacist
// checks by hand: the standard engine per path and option, the site KVT
// percent and mark-up group engines, the fixed price less the manufacturer's
// discount, the insurer pricing of site KRB and removing discounts.
#include "LineFigures.h"
#include "assessment/DialysisRepricing.h"
#include "assessment/FixedPriceDiscount.h"
#include "assessment/InsurerPricing.h"
#include "assessment/KvtDiscount.h"
#include "assessment/StandardDiscount.h"
#include "support/LedgerPrices.h"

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
    line.grossAmount = centsOf(gross);
    line.amount = line.grossAmount;
    line.basePrice = centsOf(quantity != 0 ? gross / quantity : gross);
    line.unitPrice = line.basePrice;
    line.ownPrice = line.basePrice;
    line.outPatientAmount = centsOf(gross * 2); // differs on purpose from the priced amount
    line.inPatientAmount = centsOf(gross * 3);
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
        // The manufacturer's discount comes off the amount without VAT
        // (100.00) and the VAT goes on what is left; the line sells at its
        // price without VAT, the VAT a figure of its own.
        {"manufacturer percent", optionPanelSite(), chosen(optManu), manuPercent, {}, "100.80", "10.00", "100.00"},
        {"manufacturer amount", optionPanelSite(), chosen(optManu), manuAmount, {}, "105.84", "5.50", "100.00"},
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
        // 45.00 / 1.12 = 40.18 to the cent, 20 % of it 8.04; the unit price
        // without VAT is 13.3929, shown to the cent.
        {"class CF, the figures of the line rounded once", classPanel, cf, grossLine(45, 3), {}, "32.14", "8.04",
         "13.39"},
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

// A price without VAT is the line's own price over 1.12, kept to four
// decimals where that makes the base the line is charged (3 x 15.00 without
// VAT is 40.18: 13.3929 x 3 = 40.1787); where it does not, the four-place
// price nearest it that does (33 x 15.00 without VAT is 441.96, 88.39 off:
// 13.3929 x 33 = 441.97, 13.3928 x 33 = 441.9624).
TEST(StandardDiscountTest, APriceWithoutVatMakesTheBaseItsLineIsCharged)
{
    const struct {
        double gross, quantity;
        double price;
        const char* amount;
        const char* discount;
    } cases[] = {
        {30, 10, 2.6786, "21.43", "5.36"},
        {45, 3, 13.3929, "32.14", "8.04"},
        {495, 33, 13.3928, "353.57", "88.39"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        const AssessmentLine line =
            runStandard(grossLine(c.gross, c.quantity), vatExemptSite(), chosen(optSeniorCitizen), {});
        EXPECT_EQ(line.unitPrice.money(), vb::Money::fromDouble(c.price));
        EXPECT_EQ(line.cellText(column::Amount), c.amount);
        EXPECT_EQ(line.cellText(column::DiscountAmount), c.discount);
        EXPECT_EQ((line.unitPrice.money() * c.quantity).cents(), line.amount.money() + line.discountAmount.money());
    }
}

// Whatever the rounding of the figures, each path writes its line as the
// ledger check reads that path's lines: where the VAT comes off (class CF, a
// senior customer, a VAT-exempt senior) the unit price without VAT to four
// decimals and the amount rounded once, the senior's share and the rest each
// rounded alone; where it stays charged (a supply, a manufacturer's
// discount) the VAT off to the cent and back on what is left.
TEST(StandardDiscountTest, EveryPathWritesTheLayoutItsLinesAreReadIn)
{
    using testsupport::PriceLayout;
    const DiscountSettings classPanel = classPanelSite();
    const DiscountChoice cf = classTicked("CF-SENIOR CITIZENS DISCOUNT", "20.00");
    DiscountSettings exemptClassPanel = classPanel;
    exemptClassPanel.vatExempt = true;
    testsupport::LayoutRates vatFree;
    vatFree.vatFreeFactor = 1.12;
    const testsupport::LayoutRates vatBack;
    struct Choice {
        const char* what;
        DiscountSettings settings;
        DiscountChoice choice;
        ItemDiscountFacts facts;
        double manuPercent, manuAmount;
        PriceLayout layout;
        testsupport::LayoutRates rates;
    };
    const Choice choices[] = {
        {"class CF", classPanel, cf, {}, 0, 0, PriceLayout::Net, vatFree},
        {"class CF, VAT exempt", exemptClassPanel, cf, {}, 0, 0, PriceLayout::Net, vatFree},
        {"senior", optionPanelSite(), chosen(optSeniorCitizen), {}, 0, 0, PriceLayout::SeniorShare, vatFree},
        {"VAT-exempt senior", vatExemptSite(), chosen(optSeniorCitizen), {}, 0, 0, PriceLayout::Net, vatFree},
        {"supply", supplySite(), chosen(optCash), everyItemASupply(), 0, 0, PriceLayout::VatBack, vatBack},
        {"manufacturer percent", optionPanelSite(), chosen(optManu), {}, 5, 0, PriceLayout::VatAdded, vatBack},
        {"manufacturer amount", optionPanelSite(), chosen(optManu), {}, 0, 0.35, PriceLayout::VatAdded, vatBack},
    };
    for (const Choice& c : choices) {
        for (const double unit : {15.0, 14.28, 7.3, 5.25, 1.43, 0.14, 176.37}) {
            for (const double quantity : {1.0, 2.0, 3.0, 7.0, 9.0, 50.0, 100.0}) {
                SCOPED_TRACE(std::string(c.what) + " " + std::to_string(unit) + " x " + std::to_string(quantity));
                AssessmentLine priced = grossLine(unit * quantity, quantity);
                priced.manuDiscountPercent = LineNumber::plain(c.manuPercent);
                priced.manuDiscountAmount = LineNumber::plain(c.manuAmount);
                const AssessmentLine line = runStandard(priced, c.settings, c.choice, c.facts);
                const testsupport::LineFigures figures{line.unitPrice.money(), quantity, line.discountAmount.money(),
                                                       line.amount.money()};
                EXPECT_TRUE(testsupport::makesTheAmount(c.layout, figures, c.rates))
                    << line.cellText(column::UnitPrice).toStdString() << " " << line.unitPrice.value() << " - "
                    << line.cellText(column::DiscountAmount).toStdString() << " = "
                    << line.cellText(column::Amount).toStdString();
            }
        }
    }
}

// The figures of the lines that keep their VAT, worked by hand: the amount
// without VAT to the cent, the manufacturer's discount off that, and the VAT
// on what is left to the cent; such a line sells at its price without VAT
// (13.3929 x 3 is the 40.18), also after another engine left its unit price
// with VAT added. A supply keeps its own price, and its VAT taken off and
// put back can move it a cent from that (51.10 gives 45.63 + 5.48 = 51.11).
TEST(StandardDiscountTest, LinesThatKeepTheirVatTakeItOffAndPutItBack)
{
    const DiscountSettings supply = supplySite();
    const ItemDiscountFacts supplyItems = everyItemASupply();
    AssessmentLine manuPercent = grossLine(45, 3);
    manuPercent.manuDiscountPercent = LineNumber::plain(5);
    AssessmentLine manuAmount = grossLine(47.25, 9);
    manuAmount.manuDiscountAmount = LineNumber::plain(0.35);
    AssessmentLine withVatAdded = manuPercent;
    withVatAdded.unitPrice = centsOf(16.80);
    struct Case {
        const char* what;
        DiscountSettings settings;
        DiscountOption option;
        AssessmentLine line;
        ItemDiscountFacts facts;
        QString amount, discount, unitPrice;
    };
    const Case cases[] = {
        {"supply 7.30 x 7", supply, optCash, grossLine(51.10, 7), supplyItems, "51.11", "0.00", "7.30"},
        {"supply 1.07", supply, optNone, grossLine(1.07), supplyItems, "1.08", "0.00", "1.07"},
        // 40.18, less 2.01, plus 12 % of 38.17 (4.58).
        {"manufacturer 5 % of 15.00 x 3", optionPanelSite(), optManu, manuPercent, {}, "42.75", "2.01", "13.39"},
        // 42.19, less 0.35 as it reads, plus 12 % of 41.84 (5.02).
        {"manufacturer 0.35 off 5.25 x 9", optionPanelSite(), optManu, manuAmount, {}, "46.86", "0.35", "4.69"},
        {"manufacturer after a price with VAT", optionPanelSite(), optManu, withVatAdded, {}, "42.75", "2.01",
         "13.39"},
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

// Taking the discounts off puts every line a run priced back to its own
// price: a fixed-price line whose discount came out 0 while its VAT came
// off (7.50 sold at 6.70) too, not only the lines with a discount.
TEST(StandardDiscountTest, RemovingDiscountsPutsEveryPricedLineBackToItsOwnPrice)
{
    AssessmentLines lines;
    lines[1] = grossLine(112);
    lines[2] = grossLine(7.50, 3);
    lines[2].fixedPrice = LineNumber::plain(2.5);
    lines[3] = grossLine(0, 2); // no amount: no run prices it
    lines[3].unitPrice = centsOf(1.11);
    computeAllDiscounts(lines, classPanelSite(), classTicked("CF-SENIOR CITIZENS DISCOUNT", "20.00"), {});
    ASSERT_EQ(shown(lines[2]).amount, "6.70");
    ASSERT_EQ(shown(lines[2]).discount, "0.00");
    const AssessmentLine untouched = lines[3];

    AssessmentLines outside = lines;
    removeDiscounts(outside, false);
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shown(outside[row]).discount, "");
        EXPECT_EQ(shown(outside[row]).mark, "");
    }
    EXPECT_EQ(shown(outside[1]).amount, "112.00"); // the priced amount, not the out-patient price
    EXPECT_EQ(shown(outside[1]).unitPrice, "112.00");
    EXPECT_EQ(shown(outside[2]).amount, "7.50");
    EXPECT_EQ(shown(outside[2]).unitPrice, "2.50");
    EXPECT_EQ(outside[3], untouched);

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
    // A discount of part of a cent is written as it comes, the amount rounded
    // once: 2.45 x 3 = 7.35, 10 % of it 0.735, 6.615 to the cent 6.62.
    AssessmentLine odd;
    odd.code = QStringLiteral("1001");
    odd.fixedPrice = LineNumber::plain(2.45);
    odd.manuDiscountPercent = LineNumber::plain(10);
    applyFixedPriceLessManuDiscount(odd, 3);
    EXPECT_EQ(odd.cellText(column::DiscountAmount), "0.735");
    EXPECT_EQ(odd.cellText(column::Amount), "6.62");

    AssessmentLine notNumeric;
    notNumeric.code = QStringLiteral("A12");
    notNumeric.fixedPrice = LineNumber::plain(40);
    notNumeric.manuDiscountPercent = LineNumber::plain(10);
    const AssessmentLine before = notNumeric;
    applyFixedPriceLessManuDiscount(notNumeric, 3);
    EXPECT_EQ(notNumeric, before);
}

TEST(FixedPriceDiscountTest, TheEngineAfterTheCommitTakesTheDiscountOnceWithoutItsVatShare)
{
    // The quantity commit priced 40 x 3 at 10 %; the save's engine run must
    // not take it again, and records it as every manufacturer's discount:
    // 120.00 / 1.12 = 107.14, 10 % of it 10.71, the VAT on 96.43 (11.57)
    // added back: 108.00, the amount the commit gave, sold at the price
    // without VAT (35.7133 x 3 = 107.14).
    AssessmentLine line = grossLine(120, 3);
    line.fixedPrice = LineNumber::plain(40);
    line.manuDiscountPercent = LineNumber::plain(10);
    applyFixedPriceLessManuDiscount(line, 3);
    const AssessmentLine after = runStandard(line, optionPanelSite(), chosen(optManu));
    EXPECT_EQ(after.cellText(column::Amount), "108.00");
    EXPECT_EQ(after.cellText(column::DiscountAmount), "10.71");
    EXPECT_EQ(after.cellText(column::UnitPrice), "35.71");
}

TEST(KvtDiscountTest, PercentEngineGivesTheHandFigures)
{
    AssessmentLine marked = grossLine(110);
    marked.markupOut = LineNumber::plain(10);
    marked.basePrice = centsOf(90);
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
    // The VAT goes on what is left after the discount, on top of it.
    AssessmentLine sevenAt3 = grossLine(21, 7);
    AssessmentLine sixAt305 = grossLine(18.30, 6);
    AssessmentLine mdrpFixed = fixedManu;
    mdrpFixed.mdrp = LineFlag::Yes;
    mdrpFixed.grossAmount = centsOf(250);

    // The unit price is the line's own throughout.
    struct Case {
        const char* what;
        AssessmentLine line;
        DiscountOption option;
        double vat;
        QString amount, discount, unitPrice;
    };
    const Case cases[] = {
        {"cash", marked, optCash, 0, "100.00", "10.00", "110.00"},
        {"cash with VAT", marked, optCash, 12, "112.00", "10.00", "110.00"},
        {"cash, fixed price", fixed, optCash, 0, "25.00", "0.00", "0.00"},
        {"manufacturer percent", manuPercent, optManu, 0, "95.00", "15.00", "110.00"},
        // 112.00 with the VAT, 5 % of it 5.60 off; recorded beside the 10.00.
        {"manufacturer percent with VAT", manuPercent, optManu, 12, "106.40", "15.60", "110.00"},
        {"manufacturer per unit", manuAmount, optManu, 0, "94.00", "16.00", "110.00"},
        {"manufacturer, fixed price", fixedManu, optManu, 0, "90.00", "10", "50.00"},
        {"manufacturer, MDRP fixed price", mdrpFixed, optManu, 0, "250.00", "0.00", "50.00"},
        {"others, fixed price", fixedOthers, optOthers, 0, "90.00", "10.00", "50.00"},
        {"others with VAT", marked, optOthers, 12, "112.00", "10.00", "110.00"},
        // 21.00 less 2.10, plus 12 % of 18.90 (2.268 to 2.27).
        {"cash with VAT, 3.00 x 7", sevenAt3, optCash, 12, "21.17", "2.10", "3.00"},
        // 18.30 less 1.83, plus 12 % of 16.47 (1.9764 to 1.98).
        {"cash with VAT, 3.05 x 6", sixAt305, optCash, 12, "18.45", "1.83", "3.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = shown(runKvt(c.line, chosen(c.option), KvtPricing::Percent, c.vat));
        EXPECT_EQ(r.amount, c.amount);
        EXPECT_EQ(r.discount, c.discount);
        EXPECT_EQ(r.unitPrice, c.unitPrice);
    }
}

TEST(KvtDiscountTest, MarkUpEngineGivesTheHandFigures)
{
    auto grouped = [](double gross, double quantity) {
        AssessmentLine line = grossLine(gross, 1);
        line.quantity = quantity ? LineNumber::plain(quantity) : LineNumber();
        line.rateA = centsOf(112);
        line.groupVatRate = LineNumber::plain(12);
        line.groupCashRate = LineNumber::plain(10);
        line.groupEmployeeRate = LineNumber::plain(20);
        line.unitPrice = centsOf(7);
        line.ownPrice = line.unitPrice;
        return line;
    };
    AssessmentLine noVat = grouped(250, 3);
    noVat.rateA = centsOf(50);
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
        // The engine never writes the unit price: the line keeps its own.
        EXPECT_EQ(r.unitPrice, "7.00");
    }
    // The group VAT rate does not change the price.
    AssessmentLine withoutGroupVat = grouped(250, 1);
    withoutGroupVat.groupVatRate = LineNumber::plain(0);
    EXPECT_EQ(groupPrice(withoutGroupVat, 10, 1), vb::Money::fromCents(12320));
    EXPECT_EQ(groupPrice(grouped(250, 1), 10, 1), vb::Money::fromCents(12320));
    // Employee prices no fixed-price line whose code reads 0: it is left at
    // its own price, nothing off, whatever an earlier option gave it.
    fixed.code = QStringLiteral("A12");
    fixed.amount = centsOf(20);
    fixed.discountAmount = centsOf(5);
    fixed.discountMark = DiscountMark::Discounted;
    const Result atOwnPrice = shown(runKvt(fixed, chosen(optEmployee), KvtPricing::MarkUpGroup));
    EXPECT_EQ(atOwnPrice.amount, "25.00");
    EXPECT_EQ(atOwnPrice.discount, "0.00");
    EXPECT_EQ(atOwnPrice.mark, "");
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
            EXPECT_TRUE(lines.totalDiscount().isZero());
        }
    }
}

TEST(KvtDiscountTest, MdrpLinesUnderOthersKeepTheirGrossAmount)
{
    AssessmentLine mdrp = grossLine(250);
    mdrp.mdrp = LineFlag::Yes;
    mdrp.amount = centsOf(1);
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
    lines[1].outPatientPrice = centsOf(26);
    lines[2] = grossLine(60, 2);
    lines[2].fixedPrice = LineNumber::plain(30);
    lines[3] = grossLine(70, 1); // no insured price: left as it is
    const AssessmentLine untouched = lines[3];
    // The senior's price without VAT that an earlier choice left behind.
    lines[1].unitPrice = centsOf(22.32);
    lines[2].unitPrice = centsOf(26.79);
    priceInsuredLines(lines, InsurerCover::Dependent);
    EXPECT_EQ(shown(lines[1]).amount, "80.00");
    EXPECT_EQ(shown(lines[1]).discount, "20");
    EXPECT_EQ(shown(lines[1]).mark, "26.00");
    EXPECT_EQ(shown(lines[1]).unitPrice, "25.00");
    EXPECT_EQ(shown(lines[2]).amount, "60");
    EXPECT_EQ(shown(lines[2]).discount, "0");
    EXPECT_EQ(shown(lines[2]).unitPrice, "30.00");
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
