// String functions with the runtime's rules: blanks only, 1-based positions.
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Trim, RemovesBlanksOnly)
{
    const struct {
        const char16_t* text;
        const char16_t* trimmed;
        const char16_t* left;
        const char16_t* right;
    } cases[] = {
        {u"  a b  ", u"a b", u"a b  ", u"  a b"},
        {u"", u"", u"", u""},
        {u"   ", u"", u"", u""},
        {u"\tx\t", u"\tx\t", u"\tx\t", u"\tx\t"}, // tabs are not blanks
        {u" 1250.5", u"1250.5", u"1250.5", u" 1250.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vb::trim(c.text), QString::fromUtf16(c.trimmed));
        EXPECT_EQ(vb::ltrim(c.text), QString::fromUtf16(c.left));
        EXPECT_EQ(vb::rtrim(c.text), QString::fromUtf16(c.right));
    }
}

TEST(Substrings, CountFromOneAndClampAtTheEnd)
{
    EXPECT_EQ(vb::left(u"Male", 1), QStringLiteral("M"));
    EXPECT_EQ(vb::left(u"ab", 5), QStringLiteral("ab"));
    EXPECT_EQ(vb::right(u"PH00012345", 8), QStringLiteral("00012345"));
    EXPECT_EQ(vb::right(u"ab", 5), QStringLiteral("ab"));
    EXPECT_EQ(vb::left(u"ab", 0), QString());
    EXPECT_EQ(vb::mid(u"08:30", 1, 2), QStringLiteral("08"));
    EXPECT_EQ(vb::mid(u"08:30", 4, 2), QStringLiteral("30"));
    EXPECT_EQ(vb::mid(u"08:30", 4), QStringLiteral("30"));
    EXPECT_EQ(vb::mid(u"08:30", 9, 2), QString());
    EXPECT_EQ(vb::mid(u"08:30", 5, 9), QStringLiteral("0"));
    // "last ten characters trimmed" of a combo line holding name, blanks and id
    EXPECT_EQ(vb::trim(vb::right(QStringLiteral("ANA CRUZ") + vb::space(100) + QStringLiteral("D042"), 10)), QStringLiteral("D042"));

    EXPECT_THROW(vb::mid(u"abc", 0, 1), vb::AppError);
    EXPECT_THROW(vb::left(u"abc", -1), vb::AppError);
}

TEST(InStr, OneBasedAndCaseSensitive)
{
    EXPECT_EQ(vb::inStr(u"Inventory.dbo.tbPharmaChargePrint", u"."), 10);
    EXPECT_EQ(vb::inStr(u"Inventory.dbo.tbPharmaChargePrint", u".", 11), 14);
    EXPECT_EQ(vb::inStr(u"Inventory..tbPharmaChargePrint", u"tbPharmaChargePrint"), 12);
    EXPECT_EQ(vb::inStr(u"ABC", u"b"), 0); // rights are searched case included
    EXPECT_EQ(vb::inStr(u"ABC", u"x"), 0);
    EXPECT_EQ(vb::inStr(u"ABC", u""), 1);
    EXPECT_EQ(vb::inStr(u"ABC", u"C", 4), 0);
    EXPECT_EQ(vb::space(3), QStringLiteral("   "));
    EXPECT_EQ(vb::ucase(u"abc1"), QStringLiteral("ABC1"));
    EXPECT_EQ(vb::lcase(u"ABC1"), QStringLiteral("abc1"));
}

} // namespace
