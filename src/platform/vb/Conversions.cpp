#include "platform/vb/Conversions.h"

#include "platform/vb/AppError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace vb {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads a decimal number at the start of `text`: sign, digits, point,
// digits, exponent. Commas are taken between integer digits only when
// `commas` is set. Returns the characters used (0 for none) and the ASCII
// form of the number without commas.
qsizetype scanNumber(QStringView text, bool commas, std::string& ascii)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (i < n && (isDigit(text[i]) || (commas && text[i] == u',' && mantissaDigits > 0))) {
        if (text[i] != u',') {
            ascii.push_back(char(text[i].unicode()));
            ++mantissaDigits;
        }
        ++i;
    }
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        std::string fraction = ".";
        while (j < n && isDigit(text[j]))
            fraction.push_back(char(text[j++].unicode()));
        mantissaDigits += int(fraction.size()) - 1;
        if (mantissaDigits > 0) {
            ascii += fraction;
            i = j;
        }
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent.push_back(char(text[j++].unicode()));
        const qsizetype firstDigit = j;
        while (j < n && isDigit(text[j]))
            exponent.push_back(char(text[j++].unicode()));
        if (j > firstDigit) { // "1e" is the number 1 followed by text
            ascii += exponent;
            i = j;
        }
    }
    return i;
}

double toDouble(const std::string& ascii)
{
    double value = 0;
    const char* begin = ascii.data();
    if (*begin == '-')
        ++begin; // from_chars takes no "+" and we keep the sign ourselves
    const auto res = std::from_chars(begin, ascii.data() + ascii.size(), value);
    if (res.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity(); // tiny values underflow to 0 below
    return ascii.front() == '-' ? -value : value;
}

QStringView trimBlanks(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    return text.mid(b, e - b);
}

// The whole text as a strict number, or nothing.
std::optional<double> strictNumber(QStringView text)
{
    const QStringView t = trimBlanks(text);
    std::string ascii;
    if (t.isEmpty() || scanNumber(t, true, ascii) != t.size())
        return std::nullopt;
    double value = toDouble(ascii);
    if (std::isinf(value)) {
        // "1e-400" underflows to 0 in the runtime; only large values overflow
        if (ascii.find("e-") != std::string::npos)
            return 0.0;
        return value;
    }
    return value;
}

template <typename Int>
Int roundToInteger(double x)
{
    if (!std::isfinite(x))
        throw runtimeError(err::Overflow);
    const double lower = std::floor(x);
    const double diff = x - lower;
    double r = lower;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0))
        r = lower + 1;
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        throw runtimeError(err::Overflow);
    return Int(r);
}

} // namespace

double val(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string ascii;
    if (scanNumber(text.mid(i), false, ascii) == 0)
        return 0.0;
    const double value = toDouble(ascii);
    return std::isinf(value) ? 0.0 : value;
}

double valMoney(QStringView text)
{
    QString withoutCommas = text.toString();
    withoutCommas.remove(u',');
    return val(withoutCommas);
}

bool isNumeric(QStringView text)
{
    const auto value = strictNumber(text);
    return value && std::isfinite(*value);
}

double cdbl(QStringView text)
{
    const auto value = strictNumber(text);
    if (!value)
        throw runtimeError(err::TypeMismatch);
    if (!std::isfinite(*value))
        throw runtimeError(err::Overflow);
    return *value;
}

double cdbl(const QVariant& value)
{
    if (value.isNull())
        throw runtimeError(err::InvalidUseOfNull);
    switch (value.typeId()) {
    case QMetaType::QString:
        return cdbl(QStringView(value.toString()));
    case QMetaType::QByteArray:
        return cdbl(QStringView(QString::fromLatin1(value.toByteArray())));
    case QMetaType::Bool:
        return value.toBool() ? -1.0 : 0.0;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toDouble();
    default:
        throw runtimeError(err::TypeMismatch);
    }
}

qint16 cint(double x) { return roundToInteger<qint16>(x); }
qint16 cint(QStringView text) { return cint(cdbl(text)); }
qint16 cint(const QVariant& value) { return cint(cdbl(value)); }
qint32 clng(double x) { return roundToInteger<qint32>(x); }
qint32 clng(QStringView text) { return clng(cdbl(text)); }
qint32 clng(const QVariant& value) { return clng(cdbl(value)); }

} // namespace vb
