// The two rounding rules of the runtime.
#include "platform/vb/AppError.h"
#include "platform/vb/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct RoundingCase {
    double x;
    int digits;
    double expected;
};

TEST(Rounding, HalfAwayFromZero)
{
    const RoundingCase cases[] = {
        {2.5, 0, 3},     {-2.5, 0, -3},   {0.5, 0, 1},      {1.4999, 0, 1},   {2.675, 2, 2.68},
        {1.005, 2, 1.01}, {-1.005, 2, -1.01}, {0.125, 2, 0.13}, {12.344, 2, 12.34}, {99.995, 2, 100},
        {0.4, 0, 0},     {1.5, 0, 2},     {0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vb::roundHalfAway(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
}

TEST(Rounding, RoundGoesToTheEvenDigit)
{
    const RoundingCase cases[] = {
        {2.5, 0, 2},    {3.5, 0, 4},     {-2.5, 0, -2},  {0.125, 2, 0.12}, {0.135, 2, 0.14},
        {12.5, 0, 12},  {2.51, 0, 3},    {1.23456, 3, 1.235}, {7, 0, 7},   {0.5, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(vb::roundHalfEven(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
        EXPECT_DOUBLE_EQ(vb::round(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
    }
    EXPECT_THROW(vb::round(1.5, -1), vb::AppError);
    EXPECT_TRUE(std::isnan(vb::round(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
