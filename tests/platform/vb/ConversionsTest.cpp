// Reading numbers from text: the lenient Val, the generous IsNumeric and the
// strict conversions that raise.
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <limits>

namespace {

struct TextNumber {
    const char16_t* text;
    double value;
};

TEST(Val, ReadsTheLeadingNumber)
{
    // val skips leading blanks and stops at the first character that cannot continue a number. A
    // comma ends it ("1,250" gives 1), a second point ends it ("1.2.3" gives 1.2), and an exponent
    // with no digits is dropped ("1e" gives 1). Text with no leading number gives 0, and so does
    // "1e400", whose value is too large for a double.
    const TextNumber cases[] = {
        {u"12A", 12},        {u"", 0},           {u"1,250", 1},     {u"125.50", 125.5},
        {u" 1250.5", 1250.5}, {u"12.5abc", 12.5}, {u"A12", 0},       {u"abc", 0},
        {u"-3.25", -3.25},   {u"+7", 7},         {u".5", 0.5},      {u"1.2.3", 1.2},
        {u"1e3", 1000},      {u"2E-2x", 0.02},   {u"1e", 1},        {u"5%", 5},
        {u"\t 42 ", 42},     {u"-", 0},          {u".", 0},         {u"0.00", 0},
        {u"1e400", 0},       {u"10% ", 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::val(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(Val, MoneyLabelsDropEveryComma)
{
    // valMoney drops every comma before reading, so "12,345,678.90" gives 12345678.9 where val
    // would stop at 12.
    const TextNumber cases[] = {
        {u"1,250.50", 1250.5}, {u" 12,345,678.90", 12345678.9}, {u"", 0}, {u".00", 0}, {u"-1,000", -1000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::valMoney(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(IsNumeric, AcceptsWhatReadsAsANumber)
{
    // The whole trimmed text must read as a number. Commas may sit between digits but not first,
    // and a lone sign or point fails. A trailing % that val reads past also fails, as does a value
    // too large for a double.
    struct Case {
        const char16_t* text;
        bool numeric;
    } const cases[] = {
        {u"12", true},      {u" 12 ", true},   {u"-12.5", true},  {u"+3", true},     {u"1,000", true},
        {u"1,250.50", true}, {u"1e5", true},   {u"1.", true},     {u".5", true},     {u"0012", true},
        {u"", false},       {u"   ", false},   {u"12A", false},   {u"A12", false},   {u"1 2", false},
        {u".", false},      {u"-", false},     {u",1", false},    {u"1e", false},    {u"5%", false},
        {u"n/a", false},    {u"XXX", false},   {u"1e999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::isNumeric(c.text), c.numeric) << QString::fromUtf16(c.text).toStdString();
}

// Runs the call and returns the number of the AppError it raises, or 0 if it returns normally; an
// exception of any other type passes through.
long errorNumber(auto&& call)
{
    try {
        call();
    } catch (const vb::AppError& e) {
        return e.number();
    }
    return 0;
}

TEST(StrictConversions, RaiseOnTextThatIsNotANumber)
{
    // Unlike val, cdbl needs the whole text, though it allows commas and surrounding blanks. It
    // raises Type mismatch for empty or non-numeric text, Invalid use of Null for an empty
    // QVariant, and Overflow beyond the double range.
    EXPECT_DOUBLE_EQ(vb::cdbl(QStringLiteral(" 1,250.5 ")), 1250.5);
    EXPECT_DOUBLE_EQ(vb::cdbl(QVariant(QStringLiteral("12.5"))), 12.5);
    EXPECT_DOUBLE_EQ(vb::cdbl(QVariant(7)), 7);
    EXPECT_DOUBLE_EQ(vb::cdbl(QVariant(true)), -1); // the runtime's True

    EXPECT_EQ(errorNumber([] { vb::cdbl(QStringLiteral("")); }), vb::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { vb::cdbl(QStringLiteral("XXX")); }), vb::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { vb::cdbl(QStringLiteral("n/a")); }), vb::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { vb::cdbl(QVariant()); }), vb::err::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { vb::cdbl(QStringLiteral("1e999")); }), vb::err::Overflow);
    EXPECT_EQ(errorNumber([] { vb::clng(QStringLiteral("abc")); }), vb::err::TypeMismatch);

    try {
        vb::cdbl(QStringLiteral("XXX"));
        FAIL() << "no error";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Type mismatch"));
    }
}

TEST(IntegerConversions, RoundHalvesToEven)
{
    // A half goes to the even neighbour for both signs, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives
    // -2; other fractions round to nearest.
    struct Case {
        double x;
        int expected;
    } const cases[] = {
        {2.5, 2}, {3.5, 4}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4}, {12.5, 12},
        {2.4, 2}, {2.6, 3}, {-0.4, 0}, {0, 0}, {32767, 32767}, {-32768, -32768}, {32767.4, 32767},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::cint(c.x), c.expected) << c.x;
        EXPECT_EQ(vb::clng(c.x), c.expected) << c.x;
    }
    EXPECT_EQ(vb::cint(QStringLiteral("2.5")), 2);
    EXPECT_EQ(vb::cint(QVariant(QStringLiteral(" 3.5 "))), 4);
    // 1e9 + 0.5 is exactly halfway and 1e9 is even, so the result rounds down.
    EXPECT_EQ(vb::clng(1e9 + 0.5), 1000000000);
}

TEST(IntegerConversions, OverflowBeyondTheType)
{
    // The 16-bit Integer overflows above 32767 (a quantity of 40000 in an
    // Integer slot); the 32-bit Long holds it.
    EXPECT_EQ(errorNumber([] { vb::cint(32767.5); }), vb::err::Overflow); // rounds to 32768
    EXPECT_EQ(errorNumber([] { vb::cint(40000.0); }), vb::err::Overflow);
    EXPECT_EQ(errorNumber([] { vb::cint(-32768.6); }), vb::err::Overflow);
    EXPECT_EQ(vb::clng(40000.0), 40000);
    // 2147483647.5 rounds to the even 2147483648, one past the largest Long, so it overflows; a
    // NaN raises Overflow as well.
    EXPECT_EQ(errorNumber([] { vb::clng(2147483647.5); }), vb::err::Overflow);
    EXPECT_EQ(errorNumber([] { vb::clng(std::numeric_limits<double>::quiet_NaN()); }), vb::err::Overflow);
}

} // namespace
