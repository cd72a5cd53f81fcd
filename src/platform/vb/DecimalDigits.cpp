#include "platform/vb/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace vb::detail {

namespace {
constexpr int kSignificantDigits = 15;

void trimTrailingZeros(std::string& s)
{
    while (!s.empty() && s.back() == '0')
        s.pop_back();
}
} // namespace

DecimalDigits DecimalDigits::fromDouble(double x)
{
    DecimalDigits d;
    if (x == 0 || !std::isfinite(x))
        return d;
    // "d.dddddddddddddde±XX", independent of the process locale.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific,
                             kSignificantDigits - 1);
    std::string text(buf, res.ptr);
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t e = text.find('e');
    for (std::size_t i = pos; i < e; ++i)
        if (text[i] != '.')
            d.digits.push_back(text[i]);
    int exp10 = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
    d.exponent = exp10 + 1;
    trimTrailingZeros(d.digits);
    return d;
}

DecimalDigits DecimalDigits::rounded(int decimals, HalfRule rule) const
{
    const long keep = long(exponent) + decimals;
    if (isZero() || keep >= long(digits.size()))
        return *this;
    DecimalDigits r;
    r.negative = negative;
    r.exponent = exponent;
    if (keep < 0)
        return DecimalDigits{}; // below half of the last kept place

    const char first = digits[std::size_t(keep)];
    bool up = false;
    if (first > '5') {
        up = true;
    } else if (first == '5') {
        const bool exactHalf = digits.find_first_not_of('0', std::size_t(keep) + 1) == std::string::npos;
        if (rule == HalfRule::AwayFromZero || !exactHalf) {
            up = true;
        } else {
            const int previous = keep > 0 ? digits[std::size_t(keep) - 1] - '0' : 0;
            up = previous % 2 == 1;
        }
    }
    r.digits = digits.substr(0, std::size_t(keep));
    if (up) {
        long i = keep - 1;
        for (; i >= 0; --i) {
            if (r.digits[std::size_t(i)] == '9') {
                r.digits[std::size_t(i)] = '0';
            } else {
                ++r.digits[std::size_t(i)];
                break;
            }
        }
        if (i < 0) {
            r.digits.insert(r.digits.begin(), '1');
            ++r.exponent;
        }
    }
    trimTrailingZeros(r.digits);
    if (r.digits.empty())
        return DecimalDigits{};
    return r;
}

std::string DecimalDigits::integerPart() const
{
    if (exponent <= 0)
        return {};
    std::string s = digits.substr(0, std::size_t(exponent));
    s.resize(std::size_t(exponent), '0');
    return s;
}

std::string DecimalDigits::fractionPart(int count) const
{
    std::string s;
    s.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const long index = long(exponent) + i; // digit i+1 after the point
        s.push_back(index >= 0 && index < long(digits.size()) ? digits[std::size_t(index)] : '0');
    }
    return s;
}

double DecimalDigits::toDouble() const
{
    if (isZero())
        return 0.0;
    std::string text = "0." + digits + "e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return negative ? -value : value;
}

} // namespace vb::detail
