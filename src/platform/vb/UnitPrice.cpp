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

} // namespace vb
