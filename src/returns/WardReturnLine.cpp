#include "returns/WardReturnLine.h"

#include "platform/vb/NumberFormat.h"

namespace returns {

bool isPostableLine(const WardReturnLine& line)
{
    return line.returned > 0 && line.amount > 0 && !line.itemId.trimmed().isEmpty()
        && !line.chargeSlip.trimmed().isEmpty();
}

QString wardReturnTotal(const WardReturnLines& lines)
{
    double sum = 0;
    for (const WardReturnLine& line : lines)
        sum += line.amount;
    return vb::cstr(sum);
}

bool acceptsQuantity(const WardReturnLine& line, double quantity)
{
    return quantity > 0 && quantity <= line.issued;
}

} // namespace returns
