// The one rule for what an entry form takes as a quantity, an amount or a
// price: what the hospital's columns hold, the amount a quantity makes
// included.
#include "core/EnteredFigures.h"
#include "platform/vb/AppError.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(EnteredFigures, AQuantityIsTakenUpToWhatItsColumnsAndItsAmountHold)
{
    struct Case {
        const char* what;
        double quantity;
        double unitPrice;
        bool taken;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{"an everyday quantity", 30, 18, true},
                          Case{"the largest whole quantity", 2147483647, 3.5, true},
                          Case{"one more", 2147483648, 3.5, false},
                          Case{"twenty nines", 99999999999999999999.0, 95, false},
                          Case{"a quantity whose amount no money column holds", 2000000000, 500000, false},
                          Case{"not a number", nan, 1, false}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!core::quantityRefusal(c.quantity, c.unitPrice), c.taken);
    }
    EXPECT_EQ(core::quantityRefusal(3e9, 1).value_or(QString()),
              "Please enter a valid quantity. A line takes at most 2,147,483,647.");
    EXPECT_EQ(core::quantityRefusal(2e9, 5e5).value_or(QString()),
              "Please enter a valid quantity. Its amount is more than a line can take.");
}

TEST(EnteredFigures, AnAmountOrAPriceIsTakenUpToWhatAMoneyColumnHolds)
{
    EXPECT_FALSE(core::amountRefusal(900000000000000));
    EXPECT_TRUE(core::amountRefusal(1e15));
    // A price is also the amount of its quantity.
    EXPECT_FALSE(core::amountRefusal(1e6, 1000));
    EXPECT_TRUE(core::amountRefusal(1e12, 1000));
    EXPECT_EQ(core::amountRefusal(std::numeric_limits<double>::infinity()).value_or(QString()),
              "Please enter valid amount.");
}

// A line's figures are asked again at the save: a record that keeps them as
// numbers is refused for one no money column holds, never saved as another
// amount (a number that is not one would otherwise come out as 0.00).
TEST(EnteredFigures, ASaveRefusesALineWhoseFiguresNoColumnHoldsAndNamesIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto refusal = [](auto save) -> QString {
        try {
            save();
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), core::kFiguresRefused);
            return e.description();
        }
        return {};
    };
    struct Case {
        const char* what;
        double quantity, unitPrice, amount;
        const char* refused; // "" when the line is saved
    } cases[] = {
        {"an everyday line", 3, 9.9767, 29.93, ""},
        {"an amount that is not a number", 3, 9.98, nan, "Nothing was saved. Line 2 (PAR500): Please enter valid amount."},
        {"a price that is not a number", 3, nan, 29.93,
         "Nothing was saved. Line 2 (PAR500): Please enter a valid quantity. Its amount is more than a line can take."},
        {"an amount beyond the column", 1, 1, 1e16, "Nothing was saved. Line 2 (PAR500): Please enter valid amount."},
        {"the largest amount's last cents", 1, 1, 922337203685477.58,
         "Nothing was saved. Line 2 (PAR500): Please enter valid amount."},
        {"a quantity beyond its columns", 3e9, 1, 1,
         "Nothing was saved. Line 2 (PAR500): Please enter a valid quantity. A line takes at most 2,147,483,647."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal([&] {
                      const core::SavedLine line = core::savedLine(2, " PAR500 ", c.quantity, c.unitPrice, c.amount);
                      core::checkSavedLine(2, line);
                      EXPECT_EQ(line.amount, vb::Money::fromDouble(c.amount));
                  }),
                  QString::fromLatin1(c.refused));
    }
    // A line of money: what its quantity makes of its price is still asked.
    EXPECT_EQ(refusal([] { core::checkSavedLine(1, {"OME20", 2e9, vb::Money::fromDouble(5e5), vb::Money()}); }),
              "Nothing was saved. Line 1 (OME20): Please enter a valid quantity. Its amount is more than a line can take.");
}

} // namespace

namespace {

// The places a bound is written with, as a refusal writes it.
int placesOf(double bound)
{
    const QString text = QString::number(bound, 'g', 15);
    return text.contains(u'.') ? int(text.section(u'.', 1).size()) : 0;
}

} // namespace

// Every kind's refusal agrees with itself: a bound that is not whole is
// written to the places the kind takes, so no message offers four decimals
// up to a figure of two (the surcharge's items price, a price).
TEST(EnteredFigures, EveryKindsBoundIsWrittenToThePlacesItTakes)
{
    using namespace core::figures;
    const std::pair<const char*, const vb::FigureKind*> kinds[] = {
        {"quantity", &quantity()},   {"whole quantity", &wholeQuantity()}, {"price", &price()},
        {"price before VAT", &priceBeforeVat()}, {"amount", &amount()}, {"items price", &itemsPrice()},
        {"percent", &percent()},     {"whole percent", &wholePercent()}, {"mark-up", &markUp()},
        {"copies", &copies()},       {"minutes", &minutes()},
    };
    for (const auto& [what, kind] : kinds) {
        SCOPED_TRACE(what);
        const int places = placesOf(kind->most);
        EXPECT_TRUE(places == 0 || places == kind->decimals)
            << vb::outOfRangeMessage(*kind).toStdString();
        EXPECT_EQ(placesOf(kind->least), 0) << vb::outOfRangeMessage(*kind).toStdString();
    }
    EXPECT_EQ(vb::outOfRangeMessage(itemsPrice()),
              QStringLiteral("Please enter an amount from 0 to 99,999,999.9999 (4 decimals at most)."));
}
