#include "company/MarkUpPrice.h"

#include "platform/vb/Money.h"

#include <cmath>

namespace company {

QString MarkUpEntry::refusal() const
{
    switch (state) {
    case State::Missing: return kMarkUpMissing;
    case State::NotANumber: return kMarkUpNotANumber;
    case State::Percent: break;
    }
    return {};
}

MarkUpEntry readMarkUp(const QString& boxText)
{
    if (boxText.isEmpty())
        return {};
    bool ok = false;
    const double percent = boxText.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(percent))
        return {MarkUpEntry::State::NotANumber, 0};
    return {MarkUpEntry::State::Percent, percent};
}

vb::Money markUpUnitPrice(vb::Money listCost, double markUpPercent)
{
    // Kept to the four decimals of the money columns it is stored in, not to
    // the cent: the line's amount is figured from the price every record
    // and the slip show.
    return (vb::MoneyFigure(listCost) + listCost.percent(markUpPercent)).units();
}

} // namespace company
