#include "platform/vb/UnitPrice.h"

#include "platform/vb/NumberFormat.h"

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

} // namespace vb
