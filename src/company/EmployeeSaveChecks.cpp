#include "company/EmployeeSaveChecks.h"

#include "platform/vb/Rounding.h"

#include <cmath>

namespace company {

bool creditLimitApplies(const QString& site, bool employeeCreditLimitSetting)
{
    return employeeCreditLimitSetting || site.trimmed().compare(QLatin1String("KVT"), Qt::CaseInsensitive) == 0;
}

bool withinCreditLimit(double creditLimit, double chargesSoFar, double netAmount)
{
    const auto cents = [](double v) { return std::llround(vb::roundHalfAway(v, 2) * 100.0); };
    return cents(creditLimit) > cents(chargesSoFar) + cents(netAmount);
}

} // namespace company
