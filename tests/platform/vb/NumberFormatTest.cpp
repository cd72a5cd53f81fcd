// Writing numbers: Format with the patterns the forms use, CStr and Str.
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    double x;
    const char16_t* pattern;
    const char16_t* text;
};

void expectAll(std::initializer_list<Case> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ(vb::format(c.x, c.pattern), QString::fromUtf16(c.text))
            << c.x << " with " << QString::fromUtf16(c.pattern).toStdString();
}

TEST(Format, TwoDecimalsWithAtLeastOneIntegerDigit)
{
    expectAll({
        {0.5, u"0.00", u"0.50"},          {5.5, u"###0.00", u"5.50"},
        {0, u"#####0.00", u"0.00"},       {1250.5, u"######0.00", u"1250.50"},
        {12345678.9, u"#######0.00", u"12345678.90"}, // the "#" count never limits digits
        {2.675, u"########0.00", u"2.68"}, // halves away from zero on the decimal value
        {1.005, u"#########0.00", u"1.01"},
        {0.125, u"0.00", u"0.13"},        {-0.125, u"0.00", u"-0.13"},
        {-5.5, u"######0.00", u"-5.50"},  {0.004, u"0.00", u"0.00"},
        {-0.004, u"0.00", u"0.00"},       {99.995, u"0.00", u"100.00"},
    });
}

TEST(Format, NoLeadingZero)
{
    expectAll({
        {0.5, u"######.00", u".50"}, {0, u"#######.00", u".00"}, {12, u"####.00", u"12.00"},
        {1234567.891, u"#########.00", u"1234567.89"}, {-0.25, u"######.00", u"-.25"},
    });
}

TEST(Format, MinimumIntegerDigits)
{
    expectAll({
        {5, u"#####00.00", u"05.00"},     {5, u"######00.00", u"05.00"},
        {123.456, u"#######00.00", u"123.46"}, {0, u"########00.00", u"00.00"},
        {5.5, u"##000.00", u"005.50"},    {42, u"###000.00", u"042.00"},
        {1234.5, u"####000.00", u"1234.50"},
    });
}

TEST(Format, ThousandsSeparators)
{
    expectAll({
        {1250.5, u"#,##0.00", u"1,250.50"},       {1250.5, u"###,###,##0.00", u"1,250.50"},
        {0, u"##,###,##0.00", u"0.00"},           {999.999, u"#,###,##0.00", u"1,000.00"},
        {1234567.5, u"##,###,###0.00", u"1,234,567.50"}, {-1234.5, u"#,##0.00", u"-1,234.50"},
        {123456789012.345, u"###,###,##0.00", u"123,456,789,012.35"},
    });
}

TEST(Format, WholeNumbersAndZeroFill)
{
    expectAll({
        {1.5, u"#########0", u"2"},  {0.4, u"#########0", u"0"},  {2.5, u"0", u"3"},
        {-2.5, u"######0", u"-3"},   {12, u"###", u"12"},         {0, u"###", u""},
        {0.4, u"###", u""},          {42, u"000000", u"000042"},  {12, u"00000000", u"00000012"},
        {1234567, u"000000", u"1234567"}, {7, u"00", u"07"},
    });
}

TEST(Format, TextAroundThePattern)
{
    // A pattern without placeholders writes the plain number.
    expectAll({
        {42, u"C000000M", u"C000042M"}, {12.5, u"", u"12.5"},
    });
}

TEST(CStr, PlainNumberText)
{
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {12.5, "12.5"},   {10, "10"},          {26.664, "26.664"}, {0, "0"},     {-0.5, "-0.5"},
        {37, "37"},       {20.25, "20.25"},    {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {1e15, "1E+15"},  {1e-5, "1E-05"},     {123456789012345, "123456789012345"},
        {0.0001, "0.0001"}, {1250.5, "1250.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::cstr(c.x), QString::fromLatin1(c.text)) << c.text;
}

TEST(Str, LeadingBlankForNumbersThatAreNotNegative)
{
    EXPECT_EQ(vb::str(1250.5), QStringLiteral(" 1250.5"));
    EXPECT_EQ(vb::str(1), QStringLiteral(" 1"));
    EXPECT_EQ(vb::str(0), QStringLiteral(" 0"));
    EXPECT_EQ(vb::str(-12.5), QStringLiteral("-12.5"));
}

// A unit price shows whole cents to the cent and a price charged at four
// places (a share of a discounted receipt, a price without its VAT) at its
// four, so that its line multiplies out: 9.9767 x 3 is the 29.93 beside it.
TEST(UnitPrice, ToTheCentOrToThePlacesItWasChargedAt)
{
    const struct {
        double price;
        const char* cell;
        const char* paper;
    } cases[] = {
        {2.5, "2.50", "2.50"},           {9.9767, "9.9767", "9.9767"},  {2.926, "2.926", "2.926"},
        {1250.5, "1250.50", "1,250.50"}, {3.12739, "3.1274", "3.1274"}, {-2.9267, "-2.9267", "-2.9267"},
        {0, "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::unitPriceText(c.price), QString::fromLatin1(c.cell)) << c.price;
        EXPECT_EQ(vb::unitPriceText(vb::Money::fromDouble(c.price)), QString::fromLatin1(c.cell)) << c.price;
        EXPECT_EQ(vb::format(c.price, vb::kUnitPricePattern.toString()), QString::fromLatin1(c.paper)) << c.price;
    }
}

// The price a rule charged a unit, kept to four places where it still makes
// the line's amount, else the four-place price nearest it that does.
TEST(UnitPrice, APriceKeptToFourPlacesMakesItsAmount)
{
    const auto m = [](double x) { return vb::Money::fromDouble(x); };
    const struct {
        double amount, quantity, near;
        double kept;
    } cases[] = {
        {441.96, 33, 15 / 1.12, 13.3928},  // 13.3929 x 33 = 441.97
        {40.18, 3, 15 / 1.12, 13.3929},    // the rule's own price makes it
        {20.48, 7, 2.925, 2.925},
        {-20.48, -7, 2.925, 2.925},        // a line given back
        {2678.57, 200, 15 / 1.12, 13.3929}, // no four-place price makes it: the rule's
        {4.25, 0, 4.25, 4.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(vb::priceMakingAmount(m(c.amount), c.quantity, vb::MoneyFigure::of(c.near)), m(c.kept));
    }
}

} // namespace
