#pragma once
// The two rounding rules of the runtime. Both work on the number's decimal
// digits (15 significant), as the runtime prints it.

namespace vb {

// Halves go away from zero: what Format does (2.675 -> 2.68, -0.5 -> -1).
double roundHalfAway(double x, int digits = 0);

// Halves go to the even digit: the runtime's Round and integer conversions
// (2.5 -> 2, 3.5 -> 4, 0.125 at 2 digits -> 0.12).
double roundHalfEven(double x, int digits = 0);

// Round: halves to the even digit; fewer than 0 digits raises 5 (Invalid
// procedure call or argument).
double round(double x, int digits = 0);

} // namespace vb
