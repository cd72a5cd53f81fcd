#include "platform/vb/TypedFigures.h"

#include "platform/vb/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace vb {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9'; // ASCII only: another script's digits are no figure here
}

// Digits and at most one point; with whole, a digit somewhere.
bool shaped(QStringView text, bool whole)
{
    bool point = false;
    bool digit = false;
    for (const QChar c : text) {
        if (c == u'.') {
            if (point)
                return false;
            point = true;
        } else if (isAsciiDigit(c)) {
            digit = true;
        } else {
            return false;
        }
    }
    return !whole || digit;
}

// The places after the point that count: trailing zeros change nothing.
int decimalsOf(QStringView text)
{
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return 0;
    qsizetype end = text.size();
    while (end > point + 1 && text[end - 1] == u'0')
        --end;
    return int(end - point - 1);
}

// A bound as a message shows it: thousands grouped, no trailing zeros.
QString shown(double x)
{
    QString text = cstr(x);
    const qsizetype sign = text.startsWith(u'-') ? 1 : 0;
    const qsizetype point = text.indexOf(u'.');
    for (qsizetype at = (point < 0 ? text.size() : point) - 3; at > sign; at -= 3)
        text.insert(at, u',');
    return text;
}

// The text after a minus sign the kind takes.
QStringView unsigned_(QStringView text, const FigureKind& kind)
{
    return takesSign(kind) && text.startsWith(u'-') ? text.mid(1) : text;
}

} // namespace

bool beginsFigure(QStringView text)
{
    return shaped(text, false);
}

bool beginsFigure(QStringView text, const FigureKind& kind)
{
    return shaped(unsigned_(text, kind), false);
}

bool isFigureShape(QStringView text)
{
    return shaped(text, true);
}

bool takesSign(const FigureKind& kind)
{
    return kind.least < 0;
}

QString notAFigureMessage()
{
    return QStringLiteral("Please enter a number: digits, with one decimal point at most.");
}

QString notAFigureMessage(const FigureKind& kind)
{
    if (!takesSign(kind))
        return notAFigureMessage();
    return QStringLiteral("Please enter a number: digits, with one decimal point at most, and a minus sign before "
                          "them for one below 0.");
}

int widestFigure(const FigureKind& kind)
{
    const auto wholeDigits = [](double x) { return int(QString::number(std::floor(x), 'f', 0).size()); };
    const int decimals = kind.decimals > 0 ? kind.decimals + 1 : 0;
    int widest = wholeDigits(std::max(kind.most, 0.0)) + decimals;
    if (takesSign(kind)) {
        // Above a whole least not taken, the whole part is one less.
        const double below = -kind.least - (!kind.leastTaken && kind.least == std::floor(kind.least) ? 1 : 0);
        widest = std::max(widest, 1 + wholeDigits(below) + decimals);
    }
    return widest;
}

QString outOfRangeMessage(const FigureKind& kind, int length)
{
    const bool cut = length > 0 && length < widestFigure(kind);
    // A box too short for all of them says the decimals a figure there can have.
    const int decimals = cut ? std::min(kind.decimals, std::max(0, length - 2)) : kind.decimals;
    QString places = decimals == 0 ? QStringLiteral("a whole number")
                     : decimals == 1 ? QStringLiteral("1 decimal at most")
                                     : QStringLiteral("%1 decimals at most").arg(decimals);
    if (cut)
        places += QStringLiteral(", %1 characters in all").arg(length);
    const QString from = kind.leastTaken ? QStringLiteral("from %1 to %2").arg(shown(kind.least), shown(kind.most))
                                         : QStringLiteral("above %1, up to %2").arg(shown(kind.least), shown(kind.most));
    const bool vowel = !kind.name.isEmpty() && QStringLiteral("aeiou").contains(kind.name.at(0));
    return QStringLiteral("Please enter %1 %2 %3 (%4).").arg(vowel ? u"an" : u"a", kind.name, from, places);
}

TypedFigure readFigure(QStringView text, const FigureKind& kind, int length)
{
    TypedFigure figure;
    if (text.isEmpty()) {
        figure.empty = true;
        figure.refusal = kind.emptyRefusal;
        return figure;
    }
    if (!isFigureShape(unsigned_(text, kind))) {
        figure.refusal = notAFigureMessage(kind);
        return figure;
    }
    // Plain ASCII digits and a point, a minus sign before them: read
    // exactly, whatever the locale.
    const std::string digits = text.toString().toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    const bool read = error == std::errc() && end == digits.data() + digits.size() && std::isfinite(value);
    const bool inRange = read && (kind.leastTaken ? value >= kind.least : value > kind.least) && value <= kind.most;
    if (!inRange || decimalsOf(text) > kind.decimals) {
        figure.refusal = outOfRangeMessage(kind, length);
        return figure;
    }
    figure.value = value + 0.0;
    return figure;
}

} // namespace vb
