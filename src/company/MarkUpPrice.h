#pragma once
// The company-medicine price: the item's list cost plus the mark-up
// percentage the user types (a figure of core::figures::markUp), read when
// the line is priced; never rounded to the cent, only to the four decimals a
// money column keeps.
#include "platform/vb/Money.h"

#include <QString>

namespace company {

inline const QString kMarkUpTitle = QStringLiteral("MARK-UP");

// unit price = list cost + (mark-up / 100) x list cost, to four decimals.
vb::Money markUpUnitPrice(vb::Money listCost, double markUpPercent);

} // namespace company
