#pragma once
// What a return or an adjustment credits for a line: the quantity taken back
// at the unit amount charged on its slip, to the cent, never above what is
// left of that slip line's charge; the quantity that empties the line takes
// exactly what is left, so the credits of a line add up to its charge
// whatever the rounding of each. The forms show this figure and the posting
// works it out again inside its transaction.
#include "hospital/components/clsIssuedMedicines.h"

#include "platform/vb/Money.h"

namespace returns {

// Quantities are compared as the cells show them; a rounding speck is no rest.
inline constexpr double kQuantityTolerance = 1e-9;

vb::Money creditFor(double quantity, double unitAmount, const hospital::SlipLineLeft& left);

} // namespace returns
