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

bool hasZeroEntry(const QVector<ZeroCheckLine>& lines)
{
    for (const ZeroCheckLine& line : lines) {
        if (line.itemCode.trimmed().isEmpty())
            continue;
        bool ok = false;
        const double amount = line.amountText.trimmed().toDouble(&ok);
        if (line.quantity == 0 || !ok || amount == 0)
            return true;
    }
    return false;
}

} // namespace company
