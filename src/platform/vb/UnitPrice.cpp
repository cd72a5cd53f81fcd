#include "platform/vb/UnitPrice.h"

#include "platform/vb/NumberFormat.h"

#include <cmath>

namespace vb {

QString unitPriceText(double price)
{
    // The printed pattern without its thousands separators.
    static const QString ungrouped = kUnitPricePattern.toString().remove(u',');
    return format(price, ungrouped);
}

QString unitPriceText(Money price)
{
    return unitPriceText(price.toDouble());
}

QString amountText(Money amount)
{
    return amount.text(2);
}

QString amountText(double amount)
{
    return Money::fromDouble(amount).text(2);
}

QString groupedAmountText(Money amount)
{
    QString text = amountText(amount);
    const qsizetype firstDigit = text.startsWith(u'-') ? 1 : 0;
    for (qsizetype at = text.indexOf(u'.') - 3; at > firstDigit; at -= 3)
        text.insert(at, u',');
    return text;
}

Money priceMakingAmount(Money amount, double quantity, const MoneyFigure& near)
{
    const Money kept = near.units();
    if (quantity == 0)
        return kept;
    const auto makesAmount = [&](Money price) { return (MoneyFigure(price) * quantity).cents() == amount; };
    if (makesAmount(kept))
        return kept;
    // Toward the amount's own price a unit, the first that makes the amount
    // is the nearest; past it by a cent's worth a unit, none does.
    const MoneyFigure exact = MoneyFigure(amount) / quantity;
    const Money step = Money::fromUnits((exact <=> kept) > 0 ? 1 : -1);
    const double steps = 0.01 / std::abs(quantity) / 0.0001 + 2;
    const MoneyFigure beyond = exact + (MoneyFigure(step) * steps);
    for (Money price = kept + step; step.units() > 0 ? (beyond <=> price) > 0 : (beyond <=> price) < 0;
         price += step)
        if (makesAmount(price))
            return price;
    return kept;
}

} // namespace vb
