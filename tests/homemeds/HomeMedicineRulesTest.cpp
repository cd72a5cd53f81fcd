// The take-home form's own rules: the refill question, the slip of each
// posting pass, and the request a posted line marks.
#include "homemeds/HomeMedicineRules.h"

#include <gtest/gtest.h>

namespace {

TEST(HomeMedicineRules, TheRefillQuestionIsAskedOnlyAboveWhatIsLeft)
{
    EXPECT_FALSE(homemeds::refillQuestion(5, 5).has_value());
    EXPECT_FALSE(homemeds::refillQuestion(5, 0).has_value());
    EXPECT_EQ(homemeds::refillQuestion(5, 6),
              "Quantity of item to be dispensed is more than the number of item left for refill. Patient  has 5 "
              "item/s left for refill. DO YOU WANT TO CONTINUE?");
    EXPECT_TRUE(homemeds::refillQuestion(2.5, 3)->contains(" has 2.5 item/s"));
}

TEST(HomeMedicineRules, OnlyTheFirstPassGoesUnderTheTakeHomeRowsNumber)
{
    using homemeds::SlipSource;
    const auto first = homemeds::slipOfPass(0, QStringLiteral(" 0000042 "));
    EXPECT_EQ(first.source, SlipSource::HomeMedicineRow);
    EXPECT_EQ(first.number, "0000042");
    // Later passes never reuse it: each slip holds at most its share of lines.
    EXPECT_EQ(homemeds::slipOfPass(1, QStringLiteral("0000042")).source, SlipSource::Counter);
    EXPECT_EQ(homemeds::slipOfPass(0, QStringLiteral("  ")).source, SlipSource::Counter);
    EXPECT_EQ(homemeds::slipOfPass(0, std::nullopt).source, SlipSource::Counter);
}

TEST(HomeMedicineRules, APostedLineMarksTheRequestedItemDispensedOnceCovered)
{
    struct Case {
        const char* posted;
        const char* requested;
        double issued, asked;
        const char* item;
        bool dispensed;
    } cases[] = {
        {"LOS50", "LOS50", 30, 30, "LOS50", true},
        {"LOS50", "LOS50", 20, 30, "LOS50", false},
        // An over-issue the refill question allowed still closes the request.
        {"LOS50", "LOS50", 35, 30, "LOS50", true},
        // A substitute marks the request of the item the ward asked for.
        {"MET500", "LOS50", 30, 30, "LOS50", true},
        // A line added at the pharmacy has no other item to mark.
        {"PAR500", "", 10, 0, "PAR500", true},
    };
    for (const Case& c : cases) {
        const auto mark = homemeds::requestMark(QString::fromLatin1(c.posted), QString::fromLatin1(c.requested),
                                                c.issued, c.asked);
        EXPECT_EQ(mark.itemId, c.item) << c.posted;
        EXPECT_EQ(mark.dispensed, c.dispensed) << c.posted << " " << c.issued;
    }
}

} // namespace
