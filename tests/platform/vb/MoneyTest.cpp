// Money: exact sums, figures rounded once to the cent or to four decimals,
// halves away from zero, and overflow raised instead of wrapped.
#include "platform/vb/AppError.h"
#include "platform/vb/Money.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vb::Money;

Money m(double x)
{
    return Money::fromDouble(x);
}

TEST(Money, SumsAreExactAndNumbersAreReadAsTheyPrint)
{
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += m(0.1);
    EXPECT_EQ(sum, m(1));
    EXPECT_EQ(m(1.005).units(), 10050); // its binary value lies below 1.005
    EXPECT_EQ(m(0.00005).units(), 1);   // a half at the fourth decimal goes away from zero
    EXPECT_EQ(m(-0.00005).units(), -1);
    EXPECT_EQ(m(-1.23456).units(), -12346);
    EXPECT_EQ(Money::fromCents(-250), m(-2.5));

    const struct {
        double x;
        const char* plain;
        const char* twoDecimals;
    } texts[] = {
        {12.5, "12.5", "12.50"}, {-0.0001, "-0.0001", "0.00"}, {1250, "1250", "1250.00"}, {0, "0", "0.00"},
        {2.675, "2.675", "2.68"}, {-0.005, "-0.005", "-0.01"}, {99.995, "99.995", "100.00"},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(m(t.x).toString(), QString::fromLatin1(t.plain)) << t.x;
        EXPECT_EQ(m(t.x).text(2), QString::fromLatin1(t.twoDecimals)) << t.x;
    }
    EXPECT_EQ(m(2.67857).text(4), QStringLiteral("2.6786"));
    EXPECT_EQ(m(7.5).text(0), QStringLiteral("8"));
}

// A figure is rounded once where it is written: a line's VAT-free amount is
// its gross over 1.12 to the cent, not a rounded unit price times the
// quantity, and its unit price keeps four decimals.
TEST(Money, AFigureIsRoundedOnceWhereItIsWritten)
{
    const Money gross = (m(3.00) * 100.0).cents();
    const Money base = (gross / 1.12).cents();
    EXPECT_EQ(base, m(267.86));
    const Money discount = base.percent(20).cents();
    EXPECT_EQ(discount, m(53.57));
    EXPECT_EQ(base - discount, m(214.29));
    const Money unitPrice = (m(3.00) / 1.12).units();
    EXPECT_EQ(unitPrice, m(2.6786));
    EXPECT_EQ((unitPrice * 100.0 - discount).cents(), m(214.29));

    // 0.00495 is half a cent less a hair: to the cent it is 0.00, though at
    // four decimals it would be 0.0050 and then round up.
    EXPECT_EQ((Money::fromUnits(99) / 2).cents(), Money());
    EXPECT_EQ((Money::fromUnits(99) / 2).units(), Money::fromUnits(50));

    EXPECT_EQ((m(12) / 1.12).cents(), m(10.71));
    EXPECT_EQ(((m(12) / 1.12).cents().percent(20)).cents(), m(2.14));
    EXPECT_EQ((m(10.5) * 3.0).percent(5).cents(), m(1.58)); // 1.575 away from zero
    EXPECT_EQ((m(-10.5) * 3.0).percent(5).cents(), m(-1.58));
    EXPECT_EQ((m(112) / (1 + 12.0 / 100)).cents(), m(100));
    EXPECT_EQ((m(10) * 0.5).cents(), m(5));

    // A share and the rest of one figure, each rounded alone: a senior's 20 %
    // of 99.99 without its VAT (89.2768) is 17.86 and the rest 71.42.
    const vb::MoneyFigure exclusive = m(99.99) / 1.12;
    EXPECT_EQ(exclusive.percent(20).cents(), m(17.86));
    EXPECT_EQ((exclusive - exclusive.percent(20)).cents(), m(71.42));
    EXPECT_EQ((exclusive + exclusive.percent(20)).cents(), m(107.13));
    // A number read from a FLOAT column is taken as it prints, not first
    // cut to four decimals: 2.00495 is 2.00 to the cent, not 2.0050's 2.01.
    EXPECT_EQ(vb::MoneyFigure::of(2.00495).cents(), m(2.00));
    EXPECT_EQ(vb::MoneyFigure::of(2.00495).units(), Money::fromUnits(20050));
}

TEST(Money, AFigureComparesExactlyWithAnAmount)
{
    const auto third = m(100) / 3.0;
    EXPECT_TRUE(third > m(33.3333));
    EXPECT_TRUE(third < m(33.3334));
    EXPECT_TRUE(m(104.50) * 2.0 == m(209));
}

TEST(Money, WhatDoesNotFitRaisesInsteadOfWrapping)
{
    const auto top = Money::fromUnits(std::numeric_limits<qint64>::max());
    EXPECT_THROW(top + Money::fromUnits(1), vb::AppError);
    EXPECT_THROW(-Money::fromUnits(std::numeric_limits<qint64>::min()), vb::AppError);
    EXPECT_EQ(Money::fromUnits(std::numeric_limits<qint64>::min()).toString(),
              QStringLiteral("-922337203685477.5808"));
    EXPECT_THROW(m(1e15), vb::AppError);
    EXPECT_THROW(m(std::numeric_limits<double>::infinity()), vb::AppError);
    EXPECT_THROW(m(std::numeric_limits<double>::quiet_NaN()), vb::AppError);
    EXPECT_THROW((m(3) * 1e15).cents(), vb::AppError);
    EXPECT_THROW(m(3) * 1e300, vb::AppError);
    try {
        (void)(m(3) / 0.0);
        ADD_FAILURE() << "a division by zero was not raised";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.number(), vb::err::DivisionByZero);
    }
}

} // namespace
