// Colour values written 0x00BBGGRR and measures in twips.
#include "platform/vb/Colors.h"
#include "platform/vb/Twips.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

// The high byte holds blue and the low byte holds red. So 0x00C0FFFF gives red FF, green FF and
// blue C0, which is (255, 255, 192). rgb packs the same way, so rgb(255, 128, 0) gives 0x0080FF,
// and colorFromBgr turns it back into the same colour.
TEST(Colors, BlueInTheHighByte)
{
    EXPECT_EQ(vb::colorFromBgr(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(vb::colorFromBgr(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(vb::colorFromBgr(0x00C0FFFF), QColor(255, 255, 192));
    EXPECT_EQ(vb::colorFromBgr(16711935), QColor(255, 0, 255)); // a class colour given as decimal text
    EXPECT_EQ(vb::bgrFromColor(QColor(0, 0, 255)), 0xFF0000u);
    EXPECT_EQ(vb::rgb(255, 128, 0), 0x0080FFu);
    EXPECT_EQ(vb::colorFromBgr(vb::rgb(12, 34, 56)), QColor(12, 34, 56));
}

TEST(Colors, SystemColoursFollowThePalette)
{
    const QPalette palette = QGuiApplication::palette();
    // Each system-colour constant resolves to a role of the current application palette, not to a
    // fixed value, so these expectations follow whatever palette is in force when the test runs.
    EXPECT_EQ(vb::colorFromBgr(vb::syscolor::InfoBackground), palette.color(QPalette::ToolTipBase));
    EXPECT_EQ(vb::colorFromBgr(vb::syscolor::WindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(vb::colorFromBgr(vb::syscolor::WindowText), palette.color(QPalette::Text));
    EXPECT_EQ(vb::colorFromBgr(vb::syscolor::Highlight), palette.color(QPalette::Highlight));
    EXPECT_EQ(vb::colorFromBgr(vb::syscolor::ButtonFace), palette.color(QPalette::Button));
}

TEST(Twips, FifteenToAPixelAt96Dpi)
{
    const struct {
        double twips;
        double dpi;
        int pixels;
    } cases[] = {
        {15, 96, 1},  {1440, 96, 96}, {15705, 96, 1047}, {8355, 96, 557}, {7, 96, 0},
        {8, 96, 1},   {0, 96, 0},     {1440, 144, 144},  {400, 120, 33},  {-150, 96, -10},
    };
    // Pixels are twips times dpi over 1440, rounded to nearest. So 15705 at 96 is 1047, 7 twips is
    // 0.47 and gives 0, 8 is 0.53 and gives 1, and 400 at 120 is 33.3 and gives 33.
    for (const auto& c : cases)
        EXPECT_EQ(vb::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    EXPECT_EQ(vb::pixelsToTwips(1047, 96), 15705);
    EXPECT_EQ(vb::pixelsToTwips(1, 120), 12);
    // With no dpi given, the conversion uses formDpi.
    EXPECT_EQ(vb::twipsToPixels(1440), qRound(vb::formDpi()));
}

TEST(Twips, AWiderFontWidensATwipButANarrowerOneNever)
{
    const double before = vb::fontScale();
    // The font scale is shared state: above 1.0 it multiplies the screen dpi, and a value below
    // 1.0 is held at 1.0. The last line puts the earlier scale back so later tests see it
    // unchanged.
    vb::setFontScale(1.25);
    EXPECT_EQ(vb::twipsToPixels(1440), qRound(vb::screenDpi() * 1.25));
    EXPECT_EQ(vb::pixelsToTwips(vb::twipsToPixels(3000)), 3000);
    vb::setFontScale(0.8);
    EXPECT_EQ(vb::fontScale(), 1.0);
    vb::setFontScale(before);
}

} // namespace
