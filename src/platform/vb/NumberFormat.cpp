#include "platform/vb/NumberFormat.h"

#include "platform/vb/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace vb {

namespace {

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    bool grouping = false;
    bool hasPoint = false;
    int requiredDecimals = 0;
    int decimals = 0;
};

bool parsePattern(QStringView pattern, NumberPattern& p)
{
    qsizetype first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern[first]))
        ++first;
    if (first == pattern.size())
        return false;
    qsizetype last = pattern.size();
    while (!isPlaceholder(pattern[last - 1]))
        --last;
    p.prefix = pattern.left(first).toString();
    p.suffix = pattern.mid(last).toString();
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = pattern[i];
        if (c == u'.' && !p.hasPoint) {
            p.hasPoint = true;
        } else if (!p.hasPoint) {
            if (c == u'0')
                ++p.minIntegerDigits;
            else if (c == u',')
                p.grouping = true;
        } else if (c == u'0' || c == u'#') {
            ++p.decimals;
            if (c == u'0')
                p.requiredDecimals = p.decimals;
        }
    }
    return true;
}

std::string groupThousands(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

} // namespace

QString format(double x, QStringView pattern)
{
    NumberPattern p;
    if (!std::isfinite(x) || !parsePattern(pattern, p))
        return cstr(x);

    const auto d = detail::DecimalDigits::fromDouble(x).rounded(p.decimals,
                                                                 detail::HalfRule::AwayFromZero);
    std::string integer = d.integerPart();
    if (int(integer.size()) < p.minIntegerDigits)
        integer.insert(0, std::size_t(p.minIntegerDigits) - integer.size(), '0');
    if (p.grouping)
        integer = groupThousands(integer);

    std::string fraction = d.fractionPart(p.decimals);
    while (int(fraction.size()) > p.requiredDecimals && fraction.back() == '0')
        fraction.pop_back();

    QString out;
    if (d.negative && !d.isZero())
        out += u'-';
    out += p.prefix;
    out += QString::fromLatin1(integer.data(), qsizetype(integer.size()));
    if (p.hasPoint) {
        out += u'.';
        out += QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    }
    out += p.suffix;
    return out;
}

QString cstr(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (std::isnan(x))
        return QStringLiteral("NaN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    QString text = QString::fromLatin1(buf, res.ptr - buf);
    text.replace(u'e', u'E');
    return text;
}

QString str(double x)
{
    const QString text = cstr(x);
    return text.startsWith(u'-') ? text : u' ' + text;
}

} // namespace vb
