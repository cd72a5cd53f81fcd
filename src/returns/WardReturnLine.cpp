#include "returns/WardReturnLine.h"

#include "returns/ReturnCredit.h"

#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

namespace returns {

bool isPostableLine(const WardReturnLine& line)
{
    return line.returned > 0 && line.amount > 0 && !line.itemId.trimmed().isEmpty()
        && !line.chargeSlip.trimmed().isEmpty();
}

void creditWardLine(WardReturnLine& line, const hospital::SlipLineLeft& left)
{
    line.left = left;
    line.amount = creditFor(line.returned, line.unitAmount, left).toDouble();
    // An item the slip never charged is no return at all (the line cannot be
    // credited); one it charged and that went back whole is returned.
    line.alreadyReturned = line.unitAmount > 0 && left.quantity <= 0;
}

QString wardReturnTotal(const WardReturnLines& lines)
{
    double sum = 0;
    for (const WardReturnLine& line : lines)
        sum += line.amount;
    return vb::amountText(sum);
}

bool acceptsQuantity(const WardReturnLine& line, double quantity)
{
    return quantity > 0 && quantity <= line.issued;
}

} // namespace returns
