// The assessment line record: how its numbers show, which lines are blank,
// complete or incomplete, the totals, and removing a line.
#include "LineFigures.h"
#include "assessment/AssessmentLine.h"

#include <gtest/gtest.h>

using namespace assessment;

namespace {

AssessmentLine pricedLine(const QString& code, double quantity, double amount)
{
    AssessmentLine line;
    line.code = code;
    line.description = QStringLiteral("ITEM ") + code;
    line.unitPrice = centsOf(amount / quantity);
    line.quantity = LineNumber::plain(quantity);
    line.amount = centsOf(amount);
    line.mdrp = LineFlag::No;
    line.seniorDiscountable = LineFlag::No;
    return line;
}

} // namespace

TEST(LineNumberTest, WritesAsTheGridShowsAndReadsBackWhatItShows)
{
    struct Case {
        LineNumber number;
        QString text;
        double value;
    };
    const Case cases[] = {
        {LineNumber(), "", 0},
        {centsOf(55), "55.00", 55},
        {centsOf(0.5), "0.50", 0.5},
        {centsOf(2.675), "2.68", 2.68}, // halves away from zero
        {centsOf(1234.5), "1234.50", 1234.5},
        {centsOf(-3.2), "-3.20", -3.2},
        {LineNumber::plain(125.5), "125.5", 125.5},
        {LineNumber::plain(10), "10", 10},
        {LineNumber::plain(120 * 0.1), "12", 12},
        {LineNumber::fromText(u"  "), "", 0},
        {LineNumber::fromText(u"5.5."), "5.5", 5.5},
        {LineNumber::fromText(u"abc"), "0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.number.text(), c.text);
        EXPECT_DOUBLE_EQ(c.number.value(), c.value) << c.text.toStdString();
    }
    EXPECT_TRUE(LineNumber().isBlank());
    EXPECT_FALSE(LineNumber::plain(0).isBlank());
}

TEST(AssessmentLineTest, ShowsEachFieldInItsColumn)
{
    AssessmentLine line = pricedLine("1001", 2, 111);
    line.discountMark = DiscountMark::Discounted;
    line.fixedPrice = LineNumber::plain(0);
    line.mdrp = LineFlag::Yes;
    line.outPatientPrice = LineNumber::plain(60.25);
    EXPECT_EQ(line.cellText(column::Code), "1001");
    EXPECT_EQ(line.cellText(column::UnitPrice), "55.50");
    EXPECT_EQ(line.cellText(column::Quantity), "2");
    EXPECT_EQ(line.cellText(column::Amount), "111.00");
    EXPECT_EQ(line.cellText(column::DiscountMark), "*");
    EXPECT_EQ(line.cellText(column::FixedPrice), "0");
    EXPECT_EQ(line.cellText(column::MdrpFlag), "1");
    EXPECT_EQ(line.cellText(column::SeniorDiscountable), "0");
    EXPECT_EQ(line.cellText(column::Spare), "");
    EXPECT_EQ(line.cellText(column::CardPrice), "");
    line.discountMark = DiscountMark::OutPatientPrice;
    EXPECT_EQ(line.cellText(column::DiscountMark), "60.25");
}

TEST(AssessmentLineTest, BlankCompleteAndIncomplete)
{
    AssessmentLine blank;
    EXPECT_TRUE(blank.isBlank());
    blank.code = QStringLiteral("   ");
    EXPECT_TRUE(blank.isBlank()) << "a code of blanks alone is blank";

    AssessmentLine quantityOnly;
    quantityOnly.quantity = LineNumber::plain(3);
    EXPECT_FALSE(quantityOnly.isBlank());
    EXPECT_FALSE(quantityOnly.isComplete());

    AssessmentLine noQuantity = pricedLine("1001", 1, 10);
    noQuantity.quantity = LineNumber::plain(0);
    EXPECT_FALSE(noQuantity.isComplete());
    noQuantity.quantity = LineNumber::fromText(u"x2");
    EXPECT_FALSE(noQuantity.isComplete()) << "a quantity that does not begin with a number reads 0";

    EXPECT_TRUE(pricedLine("1001", 1, 10).isComplete());
    EXPECT_DOUBLE_EQ(pricedLine("A12", 1, 1).codeValue(), 0);
    EXPECT_DOUBLE_EQ(pricedLine("1001", 1, 1).codeValue(), 1001);
}

TEST(AssessmentLinesTest, LineChecksNameTheIncompleteRows)
{
    AssessmentLines lines;
    EXPECT_EQ(lines.BlankRows(), 30);
    EXPECT_FALSE(lines.canSave());
    EXPECT_EQ(lines.NoSaveRows(), "");

    lines[1] = pricedLine("1001", 1, 10);
    lines[2] = pricedLine("1002", 1, 10);
    lines[2].quantity = LineNumber::plain(0);
    lines[5].quantity = LineNumber::plain(4);
    EXPECT_TRUE(lines.canSave()) << "one complete line is enough";
    EXPECT_EQ(lines.NoSaveRows(), " 2,  5");
    EXPECT_EQ(lines.BlankRows(), 27);
}

TEST(AssessmentLinesTest, TotalsAreToTheCentAndNoneZeroesTheDiscount)
{
    AssessmentLines lines;
    EXPECT_EQ(lines.TotalCharges(), "0.00");
    EXPECT_EQ(lines.TotalDiscount(false), "0.00");
    lines[1] = pricedLine("1001", 1, 1000);
    lines[2] = pricedLine("1002", 1, 234.5);
    lines[2].discountAmount = centsOf(11.2);
    EXPECT_EQ(lines.TotalCharges(), "1234.50");
    EXPECT_EQ(lines.TotalDiscount(false), "11.20");
    EXPECT_EQ(lines.TotalDiscount(true), "0.00");
}

TEST(AssessmentLinesTest, DeletingMovesTheLinesBelowUp)
{
    AssessmentLines lines;
    for (int row = 1; row <= 30; ++row)
        lines[row] = pricedLine(QString::number(1000 + row), 1, row);
    lines.deleteRow(2);
    EXPECT_EQ(lines[1].code, "1001");
    EXPECT_EQ(lines[2].code, "1003");
    EXPECT_EQ(lines[29].code, "1030");
    EXPECT_TRUE(lines[30].isBlank());

    EXPECT_TRUE(lines.holdsCode(QStringLiteral(" 1003 "), 1));
    EXPECT_FALSE(lines.holdsCode(QStringLiteral("1003"), 2)) << "the line's own row does not count";
    lines.clear();
    EXPECT_EQ(lines.BlankRows(), 30);
}
