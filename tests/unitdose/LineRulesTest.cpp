// The unit-dose lines' rules without a window: what a line shows in each
// state, the total, the entry check, which lines a save takes, and when
// every line is set aside.
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/UnitDoseRules.h"

#include <gtest/gtest.h>

using namespace unitdose;

namespace {

// Builds an open line with a fixed stock of 300 and unit price of 12, so the expected cells below
// can spell them out; the code and the order item get the same value.
UnitDoseLine openLine(const char* code, double quantity, double amount, const char* dosage = "TID")
{
    UnitDoseLine l;
    l.number = 1;
    l.orderItem = l.code = QString::fromLatin1(code);
    l.description = QStringLiteral("ITEM tablet");
    l.dosage = QString::fromLatin1(dosage);
    // The quantity goes in as text, as an editor would give it, so the parsing in setQuantity is
    // exercised too.
    setQuantity(l, QString::number(quantity));
    setAmount(l, amount, kListedAmount);
    l.stock = 300;
    l.unitPrice = 12;
    l.remarks = QStringLiteral("after meals");
    return l;
}

// Takes the line by value, so each case changes its own copy and the base line stays open.
UnitDoseLine inState(UnitDoseLine l, LineState s)
{
    l.state = s;
    return l;
}

} // namespace

TEST(UnitDoseLine, EachStateShowsItsWordsAndFillers)
{
    struct Case {
        LineState state;
        const char* dosage;
        const char* requested;
        const char* quantity;
        const char* stock;
        const char* amount;
        const char* remarks;
        const char* unitPrice;
    };
    // Each case puts the same AMX500 line in one state. NotCharged keeps the remarks but hides the
    // unit price, while ByPassed and Discontinued keep the unit price and replace the remarks.
    for (const Case& c : {
             Case{LineState::Open, "TID", "", "3", "300", "36.00", "after meals", "12"},
             Case{LineState::NotCharged, "XXX", "", "XXX", "XXX", "XXX", "after meals", "XXX"},
             Case{LineState::ByPassed, "BYPASSED", "XXX", "XXX", "XXX", "XXX", "BYPASSED", "12"},
             Case{LineState::Discontinued, "DISCONTINUED", "!!!", "!!!", "!!!", "!!!", "--Discontinued--", "12"},
         }) {
        // With quantity 3 and amount 36 the open line shows "3" and "36.00". The requested column
        // is empty in the Open case, so any text there comes from the state.
        const UnitDoseLine l = inState(openLine("AMX500", 3, 36), c.state);
        SCOPED_TRACE(c.dosage);
        EXPECT_EQ(cellText(l, col::kCode), "AMX500");
        EXPECT_EQ(cellText(l, col::kDosage), c.dosage);
        EXPECT_EQ(cellText(l, col::kRequested), c.requested);
        EXPECT_EQ(cellText(l, col::kQuantity), c.quantity);
        EXPECT_EQ(cellText(l, col::kStock), c.stock);
        EXPECT_EQ(cellText(l, col::kAmount), c.amount);
        EXPECT_EQ(cellText(l, col::kRemarks), c.remarks);
        EXPECT_EQ(cellText(l, col::kUnitPrice), c.unitPrice);
        EXPECT_EQ(cellText(l, col::kRequestNumber), "");
    }
    // A line of no order shows nothing at all.
    for (int c = 0; c < col::kCount; ++c)
        EXPECT_EQ(cellText(UnitDoseLine{}, c), "");
}

TEST(UnitDoseLine, AmountsShowTheirPatternAndAreWorthWhatTheyShow)
{
    UnitDoseLine l = openLine("PAR500", 1, 0);
    EXPECT_EQ(l.amountText, "0.00");
    // A computed amount below one drops its leading zero and shows ".50", while a zero amount
    // keeps "0.00".
    setAmount(l, 0.5, kComputedAmount);
    EXPECT_EQ(l.amountText, ".50");
    EXPECT_DOUBLE_EQ(l.amount, 0.5);
    // Two thirds is rounded to two places, and the stored amount becomes 0.67 rather than 0.666…,
    // so the value matches its text.
    setAmount(l, 2.0 / 3, kComputedAmount);
    EXPECT_EQ(l.amountText, ".67");
    EXPECT_DOUBLE_EQ(l.amount, 0.67);
    setQuantity(l, QStringLiteral("2.5"));
    EXPECT_DOUBLE_EQ(l.quantity, 2.5);
}

TEST(UnitDoseRules, TotalCountsOnlyOpenLines)
{
    // Only A (36) and E (4.5) are open, so the total is 36 + 4.5 = 40.50. The by-passed,
    // discontinued and not-charged lines add nothing.
    const UnitDoseLines lines{openLine("A", 3, 36), inState(openLine("B", 2, 50), LineState::ByPassed),
                              inState(openLine("C", 1, 7), LineState::Discontinued),
                              inState(openLine("D", 1, 9), LineState::NotCharged), openLine("E", 1, 4.5)};
    EXPECT_EQ(totalCharges(lines), "40.50");
    EXPECT_EQ(totalCharges({}), "0.00");
}

TEST(UnitDoseRules, EntryCheckNamesTheFirstIncompleteOpenLine)
{
    // The result is a 1-based line number, and 0 means every open line is complete.
    EXPECT_EQ(firstIncompleteLine({}), 1); // the one blank line of an empty list
    EXPECT_EQ(firstIncompleteLine({openLine("A", 3, 36), openLine("B", 2, -5)}), 0); // negative amounts pass
    // Line B has quantity 0, so the second line is named.
    EXPECT_EQ(firstIncompleteLine({openLine("A", 3, 36), openLine("B", 0, 12)}), 2);
    // A zero amount counts as incomplete, and so does an empty dosage on the next check.
    EXPECT_EQ(firstIncompleteLine({openLine("A", 3, 0)}), 1);
    EXPECT_EQ(firstIncompleteLine({openLine("A", 3, 36, "")}), 1);
    // Set-aside and discontinued lines are not checked.
    EXPECT_EQ(firstIncompleteLine({inState(openLine("A", 0, 0), LineState::ByPassed),
                                   inState(openLine("B", 0, 0), LineState::NotCharged),
                                   inState(openLine("C", 0, 0), LineState::Discontinued)}),
              0);
}

TEST(UnitDoseRules, SaveTakesOpenCompleteLinesAndDiscontinuedOnes)
{
    EXPECT_TRUE(canSaveLine(openLine("A", 3, 36)));
    EXPECT_FALSE(canSaveLine(openLine("A", 0, 36)));
    // A dosage or code of only a space fails, so blanks are trimmed before the check.
    EXPECT_FALSE(canSaveLine(openLine("A", 3, 36, " ")));
    EXPECT_FALSE(canSaveLine(openLine(" ", 3, 36)));
    EXPECT_FALSE(canSaveLine(inState(openLine("A", 3, 36), LineState::ByPassed)));
    EXPECT_FALSE(canSaveLine(inState(openLine("A", 3, 36), LineState::NotCharged)));
    // A discontinued line is saved even with zero quantity and zero amount.
    EXPECT_TRUE(canSaveLine(inState(openLine("A", 0, 0), LineState::Discontinued)));
    EXPECT_FALSE(canSaveLine(UnitDoseLine{}));

    EXPECT_FALSE(canSave({}));
    EXPECT_FALSE(canSave({inState(openLine("A", 3, 36), LineState::ByPassed)}));
    // One savable line is enough for the whole list to be saved.
    EXPECT_TRUE(canSave({inState(openLine("A", 3, 36), LineState::ByPassed),
                         inState(openLine("B", 1, 1), LineState::Discontinued)}));
}

TEST(UnitDoseRules, AllByPassedNeedsEveryLineSetAside)
{
    EXPECT_FALSE(allByPassed({}));
    // NotCharged counts as set aside, the same as ByPassed. An open or discontinued line breaks
    // the rule, and an empty list gives false.
    EXPECT_TRUE(allByPassed({inState(openLine("A", 3, 36), LineState::ByPassed),
                             inState(openLine("B", 1, 1), LineState::NotCharged)}));
    EXPECT_FALSE(allByPassed({inState(openLine("A", 3, 36), LineState::ByPassed), openLine("B", 1, 1)}));
    EXPECT_FALSE(allByPassed({inState(openLine("A", 3, 36), LineState::Discontinued)}));
}

TEST(UnitDoseRules, DuplicatesAreFoundOnOtherLinesOnly)
{
    const UnitDoseLines lines{openLine("AMX500", 1, 1), openLine("PAR500", 1, 1)};
    // The index is the zero-based line to skip, so from index 1 the code on index 0 is found. The
    // spaces around the searched code are ignored.
    EXPECT_TRUE(isOnAnotherLine(lines, 1, QStringLiteral(" AMX500 ")));
    // From index 0, the line's own code does not count.
    EXPECT_FALSE(isOnAnotherLine(lines, 0, QStringLiteral("AMX500")));
    EXPECT_FALSE(isOnAnotherLine(lines, 0, QStringLiteral("OME20")));
}
