#pragma once
// A double as the runtime sees it when it prints or rounds: its 15
// significant decimal digits. Rounding works on these digits, so 2.675
// rounds to 2.68 and 1.005 to 1.01 although their binary values lie below.
#include <string>

namespace vb::detail {

enum class HalfRule { AwayFromZero, ToEven };

struct DecimalDigits {
    bool negative = false;
    std::string digits;  // significant digits, no trailing zeros; empty for zero
    int exponent = 0;    // value = 0.digits × 10^exponent

    static DecimalDigits fromDouble(double x);

    bool isZero() const { return digits.empty(); }
    DecimalDigits rounded(int decimals, HalfRule rule) const;
    // The integer part without a sign, "" when it is 0.
    std::string integerPart() const;
    // Exactly `count` digits after the decimal point (truncated, zero-filled).
    std::string fractionPart(int count) const;
    double toDouble() const;
};

} // namespace vb::detail
