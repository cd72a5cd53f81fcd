#include "platform/vb/Currency.h"

#include "platform/vb/AppError.h"
#include "platform/vb/DecimalDigits.h"

#include <cmath>
#include <limits>

namespace vb {

Currency Currency::fromDouble(double x)
{
    if (!std::isfinite(x))
        throw runtimeError(err::Overflow);
    const auto d = detail::DecimalDigits::fromDouble(x).rounded(4, detail::HalfRule::ToEven);
    const std::string digits = d.integerPart() + d.fractionPart(4);
    qint64 units = 0;
    for (char c : digits) {
        // Beyond ±922,337,203,685,477.5807 the units do not fit in 64 bits.
        if (__builtin_mul_overflow(units, qint64(10), &units)
            || __builtin_add_overflow(units, qint64(c - '0'), &units))
            throw runtimeError(err::Overflow);
    }
    return Currency(d.negative ? -units : units);
}

QString Currency::toString() const
{
    const bool negative = units_ < 0;
    // Work on the magnitude as unsigned so the most negative value survives.
    const quint64 magnitude = negative ? quint64(0) - quint64(units_) : quint64(units_);
    QString text = QString::number(magnitude / kScale);
    QString fraction = QStringLiteral("%1").arg(magnitude % kScale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

Currency Currency::operator+(Currency other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum))
        throw runtimeError(err::Overflow);
    return Currency(sum);
}

Currency Currency::operator-(Currency other) const
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference))
        throw runtimeError(err::Overflow);
    return Currency(difference);
}

Currency Currency::operator-() const
{
    if (units_ == std::numeric_limits<qint64>::min())
        throw runtimeError(err::Overflow);
    return Currency(-units_);
}

} // namespace vb
