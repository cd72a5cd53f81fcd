// The one reading of a typed figure: digits and one point, within its kind's
// range and places, else the word that refuses it.
#include "platform/vb/TypedFigures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

const vb::FigureKind kQuantity{QStringLiteral("quantity"), 0, 99999, 2, true, QString()};
const vb::FigureKind kPrice{QStringLiteral("price"), 0, 9999999.99, 4, false, QStringLiteral("Please enter the price.")};
// A kind whose range goes below 0: its figures may begin with a minus sign.
const vb::FigureKind kChange{QStringLiteral("change"), -1000, 1000, 1, false, QString()};

TEST(TypedFigures, AFigureIsDigitsAndOnePointAndNothingElse)
{
    const struct {
        const char* text;
        bool shape;
    } cases[] = {{"7", true},       {"0", true},       {"12.5", true},  {"5.", true},   {".5", true},
                 {"", false},       {".", false},      {"1,000", false}, {"1,5", false}, {"5abc", false},
                 {"1e2", false},    {"1e15", false},   {"-3", false},   {"--2", false}, {"+4", false},
                 {" 4", false},     {"4 ", false},     {"0x10", false}, {"1.2.3", false}, {"inf", false},
                 {"NaN", false}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::isFigureShape(QString::fromLatin1(c.text)), c.shape) << c.text;
    // Another script's digits are no digits here.
    EXPECT_FALSE(vb::isFigureShape(QStringLiteral("\u0661\u0662")));
    EXPECT_FALSE(vb::beginsFigure(QStringLiteral("\uFF11")));
    // What can still become a figure as it is typed.
    for (const char* text : {"", ".", "12.", "0.5"})
        EXPECT_TRUE(vb::beginsFigure(QString::fromLatin1(text))) << text;
    for (const char* text : {"1.2.", "1e", "-", ","})
        EXPECT_FALSE(vb::beginsFigure(QString::fromLatin1(text))) << text;
    // A minus sign first, and only first, where the kind goes below 0.
    for (const char* text : {"-", "-.", "-12.", "12"})
        EXPECT_TRUE(vb::beginsFigure(QString::fromLatin1(text), kChange)) << text;
    for (const char* text : {"--", "1-", "-1-", "+1", "- 1"})
        EXPECT_FALSE(vb::beginsFigure(QString::fromLatin1(text), kChange)) << text;
    EXPECT_FALSE(vb::beginsFigure(QStringLiteral("-"), kQuantity));
}

TEST(TypedFigures, AFigureIsTakenWithinItsKindsRangeAndPlaces)
{
    const QString notAFigure = vb::notAFigureMessage();
    const QString quantityRange = QStringLiteral("Please enter a quantity from 0 to 99,999 (2 decimals at most).");
    const QString priceRange = QStringLiteral("Please enter a price above 0, up to 9,999,999.99 (4 decimals at most).");
    // The least bound grouped after its sign.
    const QString changeRange = QStringLiteral("Please enter a change above -1,000, up to 1,000 (1 decimal at most).");
    const QString signedNotAFigure = vb::notAFigureMessage(kChange);
    const std::string longNines(400, '9'); // past what a double holds
    const struct {
        const vb::FigureKind* kind;
        const char* text;
        double value;     // when taken
        QString refusal;  // empty when taken
    } cases[] = {
        {&kQuantity, "0", 0, {}},
        {&kQuantity, "99999", 99999, {}},
        {&kQuantity, "2.50", 2.5, {}},             // a trailing zero is no place more
        {&kQuantity, "2.500000", 2.5, {}},
        {&kQuantity, "007", 7, {}},
        {&kQuantity, ".25", 0.25, {}},
        {&kQuantity, "99999.01", 0, quantityRange},
        {&kQuantity, "1.255", 0, quantityRange},
        {&kQuantity, "99999999999999999999", 0, quantityRange},
        {&kQuantity, longNines.c_str(), 0, quantityRange},
        {&kQuantity, "1e15", 0, notAFigure},
        {&kQuantity, "1,5", 0, notAFigure},
        {&kPrice, "0", 0, priceRange},
        {&kPrice, "0.0001", 0.0001, {}},
        {&kPrice, "1234.567", 1234.567, {}},
        {&kPrice, "9999999.99", 9999999.99, {}},
        {&kPrice, "10000000", 0, priceRange},
        {&kQuantity, "-3", 0, notAFigure},          // no sign where the range stays above 0
        {&kChange, "-3", -3, {}},
        {&kChange, "-999.5", -999.5, {}},
        {&kChange, "-0", 0, {}},
        {&kChange, "-1000", 0, changeRange},        // its least is not taken
        {&kChange, "-2.25", 0, changeRange},
        {&kChange, "-", 0, signedNotAFigure},
        {&kChange, "3-", 0, signedNotAFigure},
        {&kChange, "--3", 0, signedNotAFigure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const vb::TypedFigure figure = vb::readFigure(QString::fromLatin1(c.text), *c.kind);
        EXPECT_EQ(figure.refusal, c.refusal);
        EXPECT_EQ(figure.taken(), c.refusal.isEmpty());
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(figure.value);
            EXPECT_DOUBLE_EQ(*figure.value, c.value);
        } else {
            EXPECT_FALSE(figure.value);
        }
    }
    // An empty box: no figure, refused where its kind says a word for it.
    EXPECT_TRUE(vb::readFigure(QString(), kQuantity).taken());
    EXPECT_TRUE(vb::readFigure(QString(), kQuantity).empty);
    EXPECT_EQ(vb::readFigure(QString(), kPrice).refusal, "Please enter the price.");
    EXPECT_EQ(vb::outOfRangeMessage({QStringLiteral("number of copies"), 1, 99, 0, true, QString()}),
              "Please enter a number of copies from 1 to 99 (a whole number).");
}

// A box shorter than its kind's widest figure cuts what is typed past its
// length: the word refusing it says what the box holds, its decimals those a
// figure there can have; a box that holds the widest figure is not named.
TEST(TypedFigures, TheRangeWordOfAShortBoxSaysWhatCanBeTypedThere)
{
    const vb::FigureKind markUp{QStringLiteral("mark-up percentage"), -100, 500, 3, false, QString()};
    EXPECT_EQ(vb::widestFigure(markUp), 7);    // -99.999
    EXPECT_EQ(vb::widestFigure(kQuantity), 8); // 99999.99
    EXPECT_EQ(vb::widestFigure(kChange), 6);   // -999.9
    const struct {
        const vb::FigureKind* kind;
        int length;
        const char* word;
    } cases[] = {
        {&markUp, 5, "Please enter a mark-up percentage above -100, up to 500 (3 decimals at most, 5 characters in all)."},
        {&markUp, 7, "Please enter a mark-up percentage above -100, up to 500 (3 decimals at most)."},
        {&kQuantity, 5, "Please enter a quantity from 0 to 99,999 (2 decimals at most, 5 characters in all)."},
        {&kQuantity, 3, "Please enter a quantity from 0 to 99,999 (1 decimal at most, 3 characters in all)."},
        {&kQuantity, 32767, "Please enter a quantity from 0 to 99,999 (2 decimals at most)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::outOfRangeMessage(*c.kind, c.length), QLatin1String(c.word)) << c.length;
    EXPECT_EQ(vb::readFigure(QStringLiteral("600"), markUp, 5).refusal, vb::outOfRangeMessage(markUp, 5));
}

} // namespace
