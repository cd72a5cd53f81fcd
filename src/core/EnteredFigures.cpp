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
        return QStringLiteral("Please enter valid amount.");
    return std::nullopt;
}

void checkSavedLine(int lineNumber, const SavedLine& line)
{
    std::optional<QString> refusal = quantityRefusal(line.quantity, line.unitPrice);
    if (!refusal)
        refusal = amountRefusal(line.unitPrice);
    if (!refusal)
        refusal = amountRefusal(line.amount);
    if (!refusal)
        return;
    const QString code = line.code.trimmed();
    throw vb::AppError(kFiguresRefused, QStringLiteral("Nothing was saved. Line %1%2: %3")
                                            .arg(lineNumber)
                                            .arg(code.isEmpty() ? QString() : QStringLiteral(" (") + code + QStringLiteral(")"))
                                            .arg(*refusal));
}

} // namespace core
