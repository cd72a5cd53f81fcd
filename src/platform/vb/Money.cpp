#include "platform/vb/Money.h"

#include "platform/vb/AppError.h"
#include "platform/vb/DecimalDigits.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

using Wide = __int128;
using WideMagnitude = unsigned __int128;

[[noreturn]] void overflow()
{
    throw runtimeError(err::Overflow);
}

Wide checkedMul(Wide a, Wide b)
{
    Wide product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        overflow();
    return product;
}

WideMagnitude magnitude(Wide x)
{
    return x < 0 ? WideMagnitude(0) - WideMagnitude(x) : WideMagnitude(x);
}

Wide gcd(Wide a, Wide b)
{
    WideMagnitude x = magnitude(a);
    WideMagnitude y = magnitude(b);
    while (y != 0) {
        const WideMagnitude r = x % y;
        x = y;
        y = r;
    }
    return Wide(x); // at most the larger magnitude, which fits: never the most negative value here
}

Wide powerOfTen(int exponent)
{
    Wide p = 1;
    for (int i = 0; i < exponent; ++i)
        p = checkedMul(p, 10);
    return p;
}

// A factor as the program prints it: its 15 significant digits, exactly.
struct Fraction {
    Wide numerator = 0;
    Wide denominator = 1;
};

Fraction decimalOf(double x)
{
    if (!std::isfinite(x))
        overflow();
    const auto d = detail::DecimalDigits::fromDouble(x);
    if (d.isZero())
        return {};
    Wide mantissa = 0;
    for (char c : d.digits)
        mantissa = mantissa * 10 + (c - '0'); // at most 15 digits
    if (d.negative)
        mantissa = -mantissa;
    const int power = d.exponent - int(d.digits.size());
    if (power >= 0)
        return {checkedMul(mantissa, powerOfTen(power)), 1};
    return {mantissa, powerOfTen(-power)};
}

// numerator / denominator to a whole number, halves away from zero.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const WideMagnitude n = magnitude(numerator);
    const WideMagnitude d = WideMagnitude(denominator);
    WideMagnitude q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    if (q > WideMagnitude(std::numeric_limits<qint64>::max()))
        overflow();
    return numerator < 0 ? -Wide(q) : Wide(q);
}

} // namespace

Money Money::fromCents(qint64 cents)
{
    qint64 units = 0;
    if (__builtin_mul_overflow(cents, qint64(100), &units))
        overflow();
    return Money(units);
}

Money Money::fromDouble(double x)
{
    return (fromUnits(kScale) * x).units();
}

Money Money::cents() const
{
    return MoneyFigure(*this).cents();
}

QString Money::toString() const
{
    const bool negative = units_ < 0;
    // Work on the magnitude as unsigned so the most negative value survives.
    const quint64 size = negative ? quint64(0) - quint64(units_) : quint64(units_);
    QString text = QString::number(size / kScale);
    QString fraction = QStringLiteral("%1").arg(size % kScale, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    return negative ? u'-' + text : text;
}

QString Money::text(int decimals) const
{
    if (decimals < 0 || decimals > 4)
        throw runtimeError(err::InvalidProcedureCall);
    const qint64 step = qint64(std::pow(10, 4 - decimals));
    const qint64 rounded = qint64(roundedQuotient(units_, step));
    const bool negative = rounded < 0;
    const quint64 size = negative ? quint64(0) - quint64(rounded) : quint64(rounded);
    const quint64 whole = quint64(std::pow(10, decimals));
    QString text = QString::number(size / whole);
    if (decimals > 0)
        text += u'.' + QStringLiteral("%1").arg(size % whole, decimals, 10, QLatin1Char('0'));
    return negative ? u'-' + text : text;
}

Money Money::operator+(Money other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(units_, other.units_, &sum))
        overflow();
    return Money(sum);
}

Money Money::operator-(Money other) const
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(units_, other.units_, &difference))
        overflow();
    return Money(difference);
}

Money Money::operator-() const
{
    if (units_ == std::numeric_limits<qint64>::min())
        overflow();
    return Money(-units_);
}

MoneyFigure Money::operator*(double factor) const
{
    return MoneyFigure(*this) * factor;
}

MoneyFigure Money::operator/(double divisor) const
{
    return MoneyFigure(*this) / divisor;
}

MoneyFigure Money::percent(double rate) const
{
    return MoneyFigure(*this).percent(rate);
}

MoneyFigure::MoneyFigure(Money amount) : numerator_(amount.units()) {}

MoneyFigure MoneyFigure::of(double number)
{
    return MoneyFigure(Money::fromUnits(Money::kScale)) * number;
}

MoneyFigure::MoneyFigure(Wide numerator, Wide denominator)
{
    if (denominator == 0)
        throw runtimeError(err::DivisionByZero);
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide common = gcd(numerator, denominator);
    numerator_ = common > 1 ? numerator / common : numerator;
    denominator_ = common > 1 ? denominator / common : denominator;
}

MoneyFigure MoneyFigure::scaled(Wide numerator, Wide denominator) const
{
    // Cancel across first, so that only what is left is multiplied.
    const Wide a = gcd(numerator_, denominator);
    const Wide b = gcd(numerator, denominator_);
    const Wide n1 = a > 1 ? numerator_ / a : numerator_;
    const Wide d2 = a > 1 ? denominator / a : denominator;
    const Wide n2 = b > 1 ? numerator / b : numerator;
    const Wide d1 = b > 1 ? denominator_ / b : denominator_;
    return {checkedMul(n1, n2), checkedMul(d1, d2)};
}

MoneyFigure MoneyFigure::operator*(double factor) const
{
    const Fraction f = decimalOf(factor);
    return scaled(f.numerator, f.denominator);
}

MoneyFigure MoneyFigure::operator/(double divisor) const
{
    const Fraction f = decimalOf(divisor);
    if (f.numerator == 0)
        throw runtimeError(err::DivisionByZero);
    return scaled(f.denominator, f.numerator);
}

MoneyFigure MoneyFigure::percent(double rate) const
{
    return *this * rate / 100;
}

MoneyFigure MoneyFigure::operator+(Money amount) const
{
    Wide sum = 0;
    if (__builtin_add_overflow(numerator_, checkedMul(amount.units(), denominator_), &sum))
        overflow();
    return {sum, denominator_};
}

MoneyFigure MoneyFigure::operator-(Money amount) const
{
    return *this + -amount;
}

MoneyFigure MoneyFigure::operator+(const MoneyFigure& other) const
{
    // Over the least common denominator, so that only what is needed is multiplied.
    const Wide common = gcd(denominator_, other.denominator_);
    const Wide mine = other.denominator_ / common;
    const Wide theirs = denominator_ / common;
    Wide sum = 0;
    if (__builtin_add_overflow(checkedMul(numerator_, mine), checkedMul(other.numerator_, theirs), &sum))
        overflow();
    return {sum, checkedMul(denominator_, mine)};
}

MoneyFigure MoneyFigure::operator-(const MoneyFigure& other) const
{
    return *this + MoneyFigure(-other.numerator_, other.denominator_);
}

Money MoneyFigure::rounded(qint64 step) const
{
    const Wide units = checkedMul(roundedQuotient(numerator_, checkedMul(denominator_, step)), step);
    if (units > std::numeric_limits<qint64>::max() || units < std::numeric_limits<qint64>::min())
        overflow();
    return Money::fromUnits(qint64(units));
}

double MoneyFigure::toDouble() const
{
    return double(numerator_) / double(denominator_) / Money::kScale;
}

Money MoneyFigure::cents() const
{
    return rounded(100);
}

Money MoneyFigure::units() const
{
    return rounded(1);
}

std::strong_ordering MoneyFigure::operator<=>(Money amount) const
{
    return numerator_ <=> checkedMul(Wide(amount.units()), denominator_);
}

} // namespace vb
