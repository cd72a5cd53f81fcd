#include "platform/vb/Rounding.h"

#include "platform/vb/AppError.h"
#include "platform/vb/DecimalDigits.h"

#include <cmath>

namespace vb {

namespace {
double roundDecimal(double x, int digits, detail::HalfRule rule)
{
    if (!std::isfinite(x))
        return x;
    return detail::DecimalDigits::fromDouble(x).rounded(digits, rule).toDouble();
}
} // namespace

double roundHalfAway(double x, int digits)
{
    return roundDecimal(x, digits, detail::HalfRule::AwayFromZero);
}

double roundHalfEven(double x, int digits)
{
    return roundDecimal(x, digits, detail::HalfRule::ToEven);
}

double round(double x, int digits)
{
    if (digits < 0)
        throw runtimeError(err::InvalidProcedureCall);
    return roundHalfEven(x, digits);
}

} // namespace vb
