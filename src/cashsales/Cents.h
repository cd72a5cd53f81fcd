#pragma once
// Money as the receipts, the labels and the refunds count it: in whole cents.
#include <QtGlobal>
#include <cmath>

namespace cashsales {

// The value in cents, halves away from zero.
inline qint64 cents(double value)
{
    return std::llround(value * 100);
}

// The value to the cent, halves away from zero (a figure of any size).
inline double toTheCent(double value)
{
    return std::round(value * 100) / 100;
}

} // namespace cashsales
