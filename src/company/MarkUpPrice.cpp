#include "company/MarkUpPrice.h"

#include "platform/vb/Money.h"

#include <cmath>

namespace company {

vb::Money markUpUnitPrice(vb::Money listCost, double markUpPercent)
{
    // Kept to the four decimals of the money columns it is stored in, not to
    // the cent: the line's amount is figured from the price every record
    // and the slip show.
    return (vb::MoneyFigure(listCost) + listCost.percent(markUpPercent)).units();
}

} // namespace company
