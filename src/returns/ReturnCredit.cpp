/*
 * Computes the credit for a quantity taken back from a slip line, capped at what is left of that
 * line's charge.
 */
#include "returns/ReturnCredit.h"

#include <algorithm>

namespace returns {

vb::Money creditFor(double quantity, double unitAmount, const hospital::SlipLineLeft& left)
{
    if (quantity <= 0)
        return {};
    // Emptying the line returns exactly the remaining amount. For example, 3 left worth 10.00
    // credits 10.00, not 3 × 3.33 = 9.99.
    if (quantity + kQuantityTolerance >= left.quantity)
        return left.amount;
    const vb::Money asked = (vb::Money::fromDouble(unitAmount) * quantity).cents();
    return std::min(asked, left.amount);
}

} // namespace returns
