#include "core/EnteredFigures.h"

#include "platform/vb/AppError.h"

#include <cmath>

namespace core {

namespace {

// Inside the bound, and a number at all (NaN compares false).
bool within(double value, double largest)
{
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

std::optional<QString> quantityRefusal(double quantity, double unitPrice)
{
    if (!within(quantity, kLargestQuantity))
        return QStringLiteral("Please enter a valid quantity. A line takes at most 2,147,483,647.");
    if (!within(quantity * unitPrice, kLargestAmount))
        return QStringLiteral("Please enter a valid quantity. Its amount is more than a line can take.");
    return std::nullopt;
}

std::optional<QString> amountRefusal(double amount, double quantity)
{
    if (!within(amount, kLargestAmount) || !within(amount * quantity, kLargestAmount))
        return invalidAmount();
    return std::nullopt;
}

SavedLine savedLine(int lineNumber, const QString& code, double quantity, double unitPrice, double amount)
{
    std::optional<QString> refusal = quantityRefusal(quantity, unitPrice);
    if (!refusal)
        refusal = amountRefusal(unitPrice);
    if (!refusal)
        refusal = amountRefusal(amount);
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

} // namespace core
