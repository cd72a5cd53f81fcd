// The cash sale's rules without a window or a database: which lines can be
// saved, pricing, the type A/B discounts and the slip groups.
#include "cashsales/CashSaleRules.h"
#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementRules.h"

#include <gtest/gtest.h>

using namespace cashsales;

namespace {

vb::Money money(double x)
{
    return vb::Money::fromDouble(x);
}

// Builds a line from a cash price and a quantity, then prices it with priceLine so the price
// fields come from the rules under test rather than being set by hand. The code doubles as the
// description and defaults to ITEM; for example, 12.5 by 3 gives a unit price of 12.50 and an
// amount of 37.50.
CashSaleLine priced(double cashPrice, double quantity, const QString& code = QStringLiteral("ITEM"))
{
    CashSaleLine line;
    line.code = code;
    line.description = code;
    line.priceOut = money(cashPrice);
    line.quantityText = QString::number(quantity);
    priceLine(line, quantity);
    return line;
}

// A type A choice sets only its first rate; the two later fields stay empty, while the type B case
// below fills those two instead.
entry::DiscountChoice typeA(const char* rate)
{
    return {entry::DiscountType::A, QString::fromLatin1(rate), {}, {}};
}

} // namespace

TEST(CashSaleRules, PricingAtTheCashPrice)
{
    const CashSaleLine line = priced(12.5, 3);
    EXPECT_EQ(line.unitPrice, money(12.5));
    EXPECT_EQ(line.amount, money(37.5));
    EXPECT_EQ(amountText(*line.pricedAmount), "37.50");
}

TEST(CashSaleRules, DiscountsComputeFromThePricedAmountWithWholeRates)
{
    struct Case {
        entry::DiscountChoice choice;
        std::vector<double> amounts;
        std::vector<double> nets;
        double discount;
    };
    // Worked cases: 10% of 100 and 55.5 gives 90 and 49.95, a discount of 10 + 5.55 = 15.55. Type
    // B takes 10% and then 5% in turn, so 200 goes to 180 and then 171, a discount of 29. The 12.5
    // and 2.5 discounts land on whole amounts, 12 and 2.
    const Case cases[] = {
        {typeA("10%"), {100, 55.5}, {90, 49.95}, 15.55},
        {{entry::DiscountType::B, {}, QStringLiteral("10%"), QStringLiteral("5%")}, {200}, {171}, 29},
        {typeA("12.5%"), {100}, {88}, 12},  // halves go to the even number
        {typeA("2.5%"), {100}, {98}, 2},
    };
    for (const Case& c : cases) {
        // Each case starts from freshly priced lines, so no discount carries over from the case
        // before.
        CashSaleLines lines;
        for (double a : c.amounts)
            lines.push_back(priced(a, 1));
        ASSERT_TRUE(applyDiscounts(lines, c.choice));
        // The second call must leave the same nets, which holds only if the discount is taken from
        // the priced amount and not from the already discounted amount.
        ASSERT_TRUE(applyDiscounts(lines, c.choice)) << "applying twice does not compound";
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].amount, money(c.nets[i])) << c.choice.rateA.toStdString();
        EXPECT_EQ(totalDiscount(lines), money(c.discount));
    }
}

TEST(CashSaleRules, RemovingOrRepricingLeavesNoDiscountBehind)
{
    CashSaleLines lines{priced(100, 1), priced(55.5, 1)};
    // 155.50 less 10% is 155.50 - 15.55 = 139.95.
    applyDiscounts(lines, typeA("10%"));
    EXPECT_EQ(totalAmount(lines), money(139.95));
    // Removing restores each line's priced amount and leaves a total discount of zero.
    removeDiscounts(lines);
    EXPECT_EQ(totalAmount(lines), money(155.5));
    EXPECT_EQ(totalDiscount(lines), vb::Money());

    applyDiscounts(lines, typeA("10%"));
    priceLine(lines[0], 2);
    EXPECT_FALSE(lines[0].discounted) << "a new price is what the line costs and records";
    EXPECT_EQ(lines[0].amount, money(200));
    EXPECT_EQ(totalDiscount(lines), money(5.55));

    // This line is never priced, and applyDiscounts must still pass over it without marking it
    // discounted.
    CashSaleLine awaiting;
    awaiting.awaitingProduct = true;
    awaiting.code = QStringLiteral("6");
    CashSaleLines withAwaiting{awaiting};
    applyDiscounts(withAwaiting, typeA("10%"));
    EXPECT_FALSE(withAwaiting[0].discounted) << "a line awaiting its product gets no discount";
}

TEST(CashSaleRules, WhichLinesCanBeSaved)
{
    CashSaleLine awaiting = priced(5, 2, QStringLiteral("6"));
    awaiting.awaitingProduct = true;
    // Quantity 0 is set in both the pricing and the text, so the line looks complete but has
    // nothing to sell.
    CashSaleLine noQuantity = priced(5, 0);
    noQuantity.quantityText = QStringLiteral("0");
    CashSaleLine blank;
    blank.isEmpty = true;

    EXPECT_TRUE(canSave({priced(5, 1), priced(3, 2)}));
    EXPECT_FALSE(canSave({}));
    // One blank line among priced lines is enough for canSave to refuse, just as an empty sale is
    // refused.
    EXPECT_FALSE(canSave({priced(5, 1), blank})) << "a blank line keeps the sale from saving";
    // Rows are counted from 1. The awaiting line (row 2) and the zero quantity line (row 4) are
    // listed, but the blank row 3 is not; blankCount counts blank rows separately. When every line
    // can be saved the list is empty.
    EXPECT_EQ(noSaveRows({priced(5, 1), awaiting, blank, noQuantity}), " 2,  4");
    EXPECT_EQ(noSaveRows({priced(5, 1)}), "");
    EXPECT_EQ(blankCount({blank, priced(5, 1), blank}), 2);
}

TEST(CashSaleRules, NumbersAndGroups)
{
    // Padding only adds zeros on the left; a number already longer than the width comes back
    // unchanged.
    EXPECT_EQ(padWithZeros(QStringLiteral("12345"), 8), "00012345");
    EXPECT_EQ(padWithZeros(QStringLiteral("123456789"), 8), "123456789");
    EXPECT_EQ(slipGroupOf(QStringLiteral("A")), SlipGroup::Drug);
    // A trailing space after the class still gives the drug group, while an unknown or empty class
    // falls into the non-drug group.
    EXPECT_EQ(slipGroupOf(QStringLiteral("C ")), SlipGroup::Drug);
    EXPECT_EQ(slipGroupOf(QStringLiteral("SUP")), SlipGroup::NonDrug);
    EXPECT_EQ(slipGroupOf(QString()), SlipGroup::NonDrug) << "a line without a class is still recorded";
    // The thousands separator is skipped, so 1,250.50 reads as 1250.5.
    EXPECT_DOUBLE_EQ(leadingNumber(QStringLiteral("1,250.50")), 1250.5);
    // Equal amounts give a change of zero, not nullopt. When the first amount is below the second,
    // there is no change and the result is nullopt.
    EXPECT_EQ(changeFor(money(100), money(100)), std::optional<vb::Money>(vb::Money()));
    EXPECT_EQ(changeFor(money(50), money(100)), std::nullopt);
    EXPECT_EQ(moneyText(money(1250)), "1250.00");
    EXPECT_EQ(shownMoney(QStringLiteral("1e20")), std::nullopt) << "beyond money: no change is shown";
}

TEST(CreditAdviceRules, ARefundIsItsShareOfWhatIsLeftOfTheLinesPayment)
{
    struct Case {
        const char* what;
        double paidQuantity;
        double paidAmount;
        double returnedQuantity;
        double returnedAmount;
        double quantity;
        double refund;
    };
    // Worked cases: 8.00 for 3 units gives 2.67 for one unit. After 2.67 is refunded, 5.33 remains
    // for two units: both take 5.33, and one alone takes 2.665, rounded to 2.67. Once 5.34 is
    // gone, the last unit takes 8.00 - 5.34 = 2.66. Asking for more than is left is capped at what
    // remains.
    const Case cases[] = {
        {"the whole line gives back what was paid, not 3 x 2.67", 3, 8.00, 0, 0, 3, 8.00},
        {"one unit of three", 3, 8.00, 0, 0, 1, 2.67},
        {"two of the three left after one", 3, 8.00, 1, 2.67, 2, 5.33},
        {"one of the two left after one", 3, 8.00, 1, 2.67, 1, 2.67},
        {"the last unit takes the remainder", 3, 8.00, 2, 5.34, 1, 2.66},
        {"a whole line of 8.51", 3, 8.51, 0, 0, 3, 8.51},
        {"a whole line of 17.01", 7, 17.01, 0, 0, 7, 17.01},
        {"earlier refunds that took it all leave nothing", 10, 0.05, 5, 0.05, 5, 0},
        {"nothing left of the amount gives nothing", 4, 10, 2, 10, 2, 0},
        {"more than is left gives what is left", 3, 8.00, 1, 2.67, 5, 5.33},
        {"a line paid nothing", 2, 0, 0, 0, 2, 0},
        {"half units", 2.5, 10, 0, 0, 0.5, 2},
    };
    for (const Case& c : cases) {
        ReceiptLineBalance line;
        line.paidQuantity = c.paidQuantity;
        line.paidAmount = money(c.paidAmount);
        line.returnedQuantity = c.returnedQuantity;
        line.returnedAmount = money(c.returnedAmount);
        EXPECT_EQ(refundFor(line, c.quantity), money(c.refund)) << c.what;
    }
}

TEST(CreditAdviceRules, AfterAnExchangeAllThatWasPaidIsOnTheNewLines)
{
    using Lines = std::vector<ExchangeCardLine>;
    // Lines given back carry negative amounts and lines given carry positive ones, which is how
    // these cases build each exchange.
    const auto back = [](const char* item, double quantity, double amount) {
        return ExchangeCardLine{QString::fromLatin1(item), quantity, money(-amount)};
    };
    const auto given = [](const char* item, double quantity, double amount) {
        return ExchangeCardLine{QString::fromLatin1(item), quantity, money(amount)};
    };
    // Two PNSS1L sold at 104.50 and a LOS50 at 15.00, exchanged for one PNSS1L at today's 110.00.
    const Lines dearer{back("PNSS1L", 2, 209), back("LOS50", 1, 15), given("PNSS1L", 1, 110)};
    struct Case {
        const char* what;
        Lines lines;
        std::vector<std::pair<const char*, double>> paid; // each item held after, with what it was paid
    };
    // Worked split: 100 given back over 30, 50 and 10 (a total of 90) gives 33.33 and 55.56 by
    // share, and the last line takes 100 - 88.89 = 11.11. In the dearer case, 57.50 given back
    // over 15 and 30 gives 19.17, with 38.33 going to the last line.
    const Case cases[] = {
        {"the one line given takes all that was given back", dearer, {{"PNSS1L", 224}}},
        {"cheaper now: the units keep what was paid", {back("AMX500", 2, 20), given("AMX500", 2, 15)}, {{"AMX500", 20}}},
        {"dearer now, and a line given back pays for it",
         {back("PAR500", 5, 12.50), back("LOS50", 3, 45), given("PAR500", 5, 15), given("LOS50", 2, 30)},
         {{"PAR500", 19.17}, {"LOS50", 38.33}}},
        {"shared by amount, the last line the rest",
         {back("LOS50", 1, 100), given("MET500", 1, 30), given("PAR500", 2, 50), given("AMX500", 1, 10)},
         {{"MET500", 33.33}, {"PAR500", 55.56}, {"AMX500", 11.11}}},
        {"a quarter rounded up is paid from what was given back", {back("10001", 14, 168), given("10001", 3, 37)},
         {{"10001", 168}}},
        {"replaced again, what was paid goes on",
         {back("PNSS1L", 2, 209), back("LOS50", 1, 15), given("PNSS1L", 1, 110), back("PNSS1L", 1, 110),
          given("PNSS1L", 1, 110)},
         {{"PNSS1L", 224}}},
        {"replaced again for two items",
         {back("PNSS1L", 2, 209), back("LOS50", 1, 15), given("PNSS1L", 1, 110), back("PNSS1L", 1, 110),
          given("MET500", 2, 55), given("LOS50", 1, 55)},
         {{"MET500", 112}, {"LOS50", 112}}},
    };
    for (const Case& c : cases) {
        const QHash<QString, ExchangedItem> items = itemsAfterExchanges(c.lines);
        EXPECT_EQ(items.size(), qsizetype(c.paid.size())) << c.what;
        for (const auto& [item, paid] : c.paid) {
            const ExchangedItem held = items.value(QString::fromLatin1(item));
            EXPECT_EQ(held.paid, money(paid)) << c.what << ": " << item;
            // The expected amount is the last line for this item that is not a reversal, so paid
            // plus excess must add up to what the item costs now. Excess can be negative: 110 -
            // 224 = -114 in the first case.
            vb::Money amount;
            for (const ExchangeCardLine& l : c.lines)
                if (l.itemId == QString::fromLatin1(item) && !l.reversal())
                    amount = l.amount;
            EXPECT_EQ(held.paid + held.excess, amount) << c.what << ": " << item;
        }
    }
    // LOS50 is only given back and never taken again, so it has no entry afterwards.
    EXPECT_FALSE(itemsAfterExchanges(dearer).contains(QStringLiteral("LOS50"))) << "given back and not taken again";
}

TEST(ReplacementRules, AReversalPutsBackOnlyWhatTheReceiptTookFromTheStock)
{
    // Five units for 12.50 makes each unit worth 2.50, which is how the amounts in the parts below
    // are found.
    ReceiptLine line;
    line.itemId = QStringLiteral("100202");
    line.quantity = 5;
    line.amount = money(12.50);
    struct Case {
        const char* what;
        std::vector<StockTakenOut> out;
        std::vector<std::tuple<const char*, double, bool, double>> parts; // location, units, into stock, amount
    };
    // Parts taken from stock go back to the place they were taken from. Units the receipt never
    // took from stock form a part that does not go into stock. In the last case, 3 + 4 taken out
    // would exceed the line's 5 units, so the second location gets only 2, worth 5.00.
    const Case cases[] = {
        {"a paid assessment took nothing: nothing goes back", {}, {{"20", 5, false, 12.50}}},
        {"a sale's supplies go back where they were taken", {{"186", 5}}, {{"186", 5, true, 12.50}}},
        {"partly taken", {{"20", 2}}, {{"20", 2, true, 5.00}, {"20", 3, false, 7.50}}},
        {"two locations, never more than the line",
         {{"186", 3}, {"20", 4}},
         {{"186", 3, true, 7.50}, {"20", 2, true, 5.00}}},
    };
    for (const Case& c : cases) {
        const std::vector<ReversalPart> parts = reversalParts(line, c.out);
        ASSERT_EQ(parts.size(), c.parts.size()) << c.what;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto& [location, units, intoStock, amount] = c.parts[i];
            EXPECT_EQ(parts[i].location, QString::fromLatin1(location)) << c.what;
            EXPECT_EQ(parts[i].quantity, units) << c.what;
            EXPECT_EQ(parts[i].intoStock, intoStock) << c.what;
            EXPECT_EQ(parts[i].amount, money(amount)) << c.what;
        }
    }
}
