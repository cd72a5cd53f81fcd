/*
 * Checks typed and saved figures against fixed bounds. Each kind in the figures namespace is a
 * FigureKind built once, on first call, from a name, a range and a number of decimals. The
 * typed... functions test a figure against its kind and against the amount it makes on its line,
 * and return a refusal text or nothing. quantityRefusal and amountRefusal apply the much wider
 * column limits instead. savedLine and checkSavedLine run those limits at a save and turn any
 * refusal into one vb::AppError (kFiguresRefused) that names the line.
 */
#include "core/EnteredFigures.h"

#include "platform/vb/AppError.h"
#include "platform/vb/NumberFormat.h"

#include <cmath>

namespace core {

namespace {

// Inside the bound, and a number at all (NaN compares false).
bool within(double value, double largest)
{
    // std::abs keeps the sign out of the test, so -5 and 5 pass alike; a NaN fails every
    // comparison and so is refused.
    return std::abs(value) <= largest;
}

QString invalidAmount()
{
    return QStringLiteral("Please enter valid amount.");
}

[[noreturn]] void refuse(int lineNumber, const QString& lineCode, const QString& refusal)
{
    const QString code = lineCode.trimmed();
    throw vb::AppError(kFiguresRefused, QStringLiteral("Nothing was saved. Line %1%2: %3")
                                            .arg(lineNumber)
                                            .arg(code.isEmpty() ? QString() : QStringLiteral(" (") + code + QStringLiteral(")"))
                                            .arg(refusal));
}

} // namespace

namespace figures {

namespace {
vb::FigureKind kind(const char* name, double least, double most, int decimals, bool leastTaken = true)
{
    return {QString::fromLatin1(name), least, most, decimals, leastTaken, QString()};
}
} // namespace

const vb::FigureKind& quantity()
{
    // Each kind is a function-local static, built once on first call and returned by reference, so
    // a caller may keep the reference.
    static const vb::FigureKind k = kind("quantity", 0, 99999, 2);
    return k;
}

const vb::FigureKind& wholeQuantity()
{
    static const vb::FigureKind k = kind("quantity", 0, 99999, 0);
    return k;
}

const vb::FigureKind& price()
{
    static const vb::FigureKind k = [] {
        // Passes false as leastTaken, as markUp does; the other kinds keep the default true.
        vb::FigureKind p = kind("price", 0, 9999999.9999, 4, false);
        p.emptyRefusal = QStringLiteral("Please enter the price.");
        return p;
    }();
    return k;
}

const vb::FigureKind& priceBeforeVat()
{
    static const vb::FigureKind k = [] {
        // Starts from a copy of price(), keeping its name, least and emptyRefusal, then widens
        // only the decimals and the largest value to six places.
        vb::FigureKind p = price();
        p.decimals = 6;
        p.most = 9999999.999999;
        return p;
    }();
    return k;
}

const vb::FigureKind& amount()
{
    static const vb::FigureKind k = kind("amount", 0, 99999999.99, 2);
    return k;
}

const vb::FigureKind& itemsPrice()
{
    static const vb::FigureKind k = [] {
        vb::FigureKind p = amount();
        p.decimals = 4;
        p.most = 99999999.9999;
        return p;
    }();
    return k;
}

const vb::FigureKind& percent()
{
    static const vb::FigureKind k = kind("percentage", 0, 100, 2);
    return k;
}

const vb::FigureKind& wholePercent()
{
    static const vb::FigureKind k = kind("percentage", 0, 100, 0);
    return k;
}

const vb::FigureKind& markUp()
{
    static const vb::FigureKind k = [] {
        // Below the cost down to nothing but the cost itself: at -100 the
        // line would be free, below it the price would be less than nothing.
        vb::FigureKind m = kind("mark-up percentage", -100, 500, 3, false);
        m.emptyRefusal = QStringLiteral("Please enter the mark-up percentage.");
        return m;
    }();
    return k;
}

const vb::FigureKind& copies()
{
    static const vb::FigureKind k = kind("number of copies", 1, 99, 0);
    return k;
}

const vb::FigureKind& minutes()
{
    static const vb::FigureKind k = kind("number of minutes", 1, 1440, 0);
    return k;
}

} // namespace figures

namespace {
// A line's amount within the amount kind's range.
bool lineAmountTaken(double amount)
{
    // Shares its bound with the amount kind: a line of quantity 50 at 2,000,000.00 makes
    // 100,000,000.00, which is above 99,999,999.99, and is refused.
    return std::abs(amount) <= figures::amount().most;
}

QString largestLineAmount()
{
    return vb::format(figures::amount().most, u"###,###,##0.00");
}
} // namespace

std::optional<QString> typedQuantityRefusal(double quantity, double unitPrice)
{
    const vb::FigureKind& q = figures::quantity();
    // Written as a negated range test so that a NaN quantity, for which both comparisons are
    // false, is refused too; 100000 fails the upper bound of 99999.
    if (!(quantity >= q.least && quantity <= q.most))
        return vb::outOfRangeMessage(q);
    if (!lineAmountTaken(quantity * unitPrice))
        return QStringLiteral("Please enter a smaller quantity: its amount is more than %1, the most a line takes.")
            .arg(largestLineAmount());
    return std::nullopt;
}

std::optional<QString> typedPriceRefusal(double price, double quantity)
{
    // Checks only the amount the price makes; the price's own range is left to its FigureKind.
    if (!lineAmountTaken(price * quantity))
        return QStringLiteral("Please enter a smaller price: its amount is more than %1, the most a line takes.")
            .arg(largestLineAmount());
    return std::nullopt;
}

std::optional<QString> quantityRefusal(double quantity, double unitPrice)
{
    // These are the column limits, far wider than the figures kinds: 100000 passes here though the
    // typed quantity kind refuses it.
    if (!within(quantity, kLargestQuantity))
        return QStringLiteral("Please enter a valid quantity. A line takes at most 2,147,483,647.");
    if (!within(quantity * unitPrice, kLargestAmount))
        return QStringLiteral("Please enter a valid quantity. Its amount is more than a line can take.");
    return std::nullopt;
}

std::optional<QString> amountRefusal(double amount, double quantity)
{
    // With the default quantity of 1, the second test repeats the first.
    if (!within(amount, kLargestAmount) || !within(amount * quantity, kLargestAmount))
        return invalidAmount();
    return std::nullopt;
}

SavedLine savedLine(int lineNumber, const QString& code, double quantity, double unitPrice, double amount)
{
    // The first refusal found wins: the quantity, then the unit price taken alone as an amount,
    // then the line's amount.
    std::optional<QString> refusal = quantityRefusal(quantity, unitPrice);
    if (!refusal)
        refusal = amountRefusal(unitPrice);
    if (!refusal)
        refusal = amountRefusal(amount);
    // refuse throws, so nothing below runs for a refused line.
    if (refusal)
        refuse(lineNumber, code, *refusal);
    try {
        return {code, quantity, vb::Money::fromDouble(unitPrice), vb::Money::fromDouble(amount)};
    } catch (const vb::AppError&) {
        // Within a hair of the largest amount, its printed digits are beyond it.
        refuse(lineNumber, code, invalidAmount());
    }
}

void checkSavedLine(int lineNumber, const SavedLine& line)
{
    // A unit price and an amount of money fit their columns; what a quantity
    // makes of its price may not.
    if (const std::optional<QString> refusal = quantityRefusal(line.quantity, line.unitPrice.toDouble()))
        refuse(lineNumber, line.code, *refusal);
}

QString quantityWithoutItemRefusal()
{
    return QStringLiteral("Please enter the item of this line first: its quantity is priced by the item.");
}

} // namespace core
