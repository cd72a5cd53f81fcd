// The posted lists' totals, without a window: each line counts at the cents
// its column shows and the printed list prints, so that every total is the
// sum of the figures beside it, and the senior-citizen discount is rounded
// once, with the line it comes off.
#include "posted/PostedTotals.h"

#include <gtest/gtest.h>
#include <ostream>

namespace vb {
// A failed comparison names the amounts.
inline void PrintTo(const Money& amount, std::ostream* out)
{
    *out << amount.text(4).toStdString();
}
} // namespace vb

namespace {

using posted::LineKind;
using posted::PostedLine;
using posted::TotalsRule;

vb::Money m(double x)
{
    return vb::Money::fromDouble(x);
}

PostedLine line(const char* status, double amount, const char* item = "PAR500", double discount = 0)
{
    PostedLine l;
    l.status = QString::fromLatin1(status);
    l.itemId = QString::fromLatin1(item);
    l.amount = l.baseAmount = m(amount);
    l.discount = m(discount);
    return l;
}

// Amounts kept to four places: 1.0050 shows and prints 1.01, so two of them
// are 2.02 on the screen and on the paper, not the 2.01 they come to unshown.
TEST(PostedTotals, EachLineCountsAtTheCentsItShows)
{
    const QVector<PostedLine> lines{line("Issued", 1.005), line(" issued ", 1.005), line("Returned", 0.335),
                                    line("Adjusted", 0.005), line("Adjusted", 0.005)};
    const posted::ListTotals apart = posted::ComputeTotals(lines, TotalsRule::Separate);
    EXPECT_EQ(apart.posted, m(2.02));
    EXPECT_EQ(apart.returned, m(0.34));
    EXPECT_EQ(apart.adjusted, m(0.02));
    EXPECT_EQ(apart.total, m(1.66));
    const posted::ListTotals off = posted::ComputeTotals(lines, TotalsRule::AdjustedOffPosted);
    EXPECT_EQ(off.posted, m(2.00));
    EXPECT_EQ(off.returned, m(0.34));
    EXPECT_EQ(off.adjusted, vb::Money());
    EXPECT_EQ(off.total, m(1.66));
}

// 20 % off 10.0050 leaves 8.004: the line shows 8.00 where it showed 10.01,
// so it counts 8.00 in "Total:" and 2.01 in "Total Discount:", and the list's
// posted less returned less discount is its total on the screen as on the
// printed list, which works "Total:" out from the others.
TEST(PostedTotals, TheSeniorDiscountComesOffEachLineAsItShows)
{
    QVector<PostedLine> lines{line("Issued", 10.005), line("Issued", 10.005), line("Issued", 10.005),
                              line("Issued", 16.005, "SYR5"), line("Returned", 14.005), line("Adjusted", 0.0066)};
    const auto takes = [](const QString& item) { return item != QLatin1String("SYR5"); };
    const posted::ListTotals listed = posted::ComputeTotals(lines, TotalsRule::Separate);
    posted::DiscountTotals d = posted::SCDiscounter(lines, true, 20, takes);
    QStringList shown;
    for (const PostedLine& l : lines)
        shown << l.shownAmount().text(2);
    EXPECT_EQ(shown, (QStringList{"8.00", "8.00", "8.00", "16.01", "11.20", "0.01"}));
    EXPECT_EQ(d.total, m(24 + 16.01 - 11.2 - 0.01));  // the exact nets come to 28.81
    EXPECT_EQ(d.discount, m(3 * 2.01 - 2.81 - 0)); // the exact discounts to 3.20
    EXPECT_EQ(listed.posted - listed.returned - listed.adjusted - d.discount, d.total);

    // A quarter off 0.0066 leaves 0.00495: to the cent once, 0.00; through
    // the four places a column keeps first, it would be 0.01.
    d = posted::SCDiscounter(lines, true, 25, takes);
    EXPECT_EQ(lines[5].shownAmount(), vb::Money());

    // Cleared, every line shows its amount again, and nothing is off.
    d = posted::SCDiscounter(lines, false, 20, takes);
    EXPECT_EQ(d.discount, vb::Money());
    EXPECT_EQ(d.total, listed.total);
    EXPECT_EQ(lines[0].shownAmount(), m(10.01));
}

// A cash list's discount is the sum of its lines' discounts as printed.
TEST(PostedTotals, ACashListsDiscountAddsUpItsPrintedDiscounts)
{
    const QVector<PostedLine> lines{line("Issued", 40, "PAR500", 9.9750), line("Issued", 27.86, "LOS50", 6.9750)};
    EXPECT_EQ(posted::CashDiscount(lines), m(9.98 + 6.98));
}

} // namespace
