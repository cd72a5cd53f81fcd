#include "company/EmployeeSaveChecks.h"

#include "platform/vb/Money.h"

namespace company {

bool creditLimitApplies(const QString& site, bool employeeCreditLimitSetting)
{
    return employeeCreditLimitSetting || site.trimmed().compare(QLatin1String("KVT"), Qt::CaseInsensitive) == 0;
}

bool withinCreditLimit(double creditLimit, double chargesSoFar, double netAmount)
{
    const auto cents = [](double v) { return vb::MoneyFigure::of(v).cents(); };
    return cents(creditLimit) > cents(chargesSoFar) + cents(netAmount);
}

} // namespace company
