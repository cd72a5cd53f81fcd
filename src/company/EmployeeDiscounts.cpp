#include "company/EmployeeDiscounts.h"

#include "platform/vb/Rounding.h"

namespace company {

entry::TypeABRules employeeTypeARules(const QString& site)
{
    entry::TypeABRules rules = entry::kEmployeeDiscountRules;
    if (site.trimmed().compare(QLatin1String("DALVO"), Qt::CaseInsensitive) == 0)
        rules.discountBaseDivisor = 1.12;
    return rules;
}

std::optional<KvtDiscount> kvtEmployeeDiscount(const KvtLine& line, bool markUpGroup, double employeePercent,
                                               double vatPercent)
{
    if (line.fixedEmployeePrice != 0)
        return std::nullopt;
    if (markUpGroup) {
        if (line.amount <= 0)
            return std::nullopt;
        return KvtDiscount{vb::roundHalfAway(line.amountAtOutPrice - line.amount, 2), std::nullopt};
    }
    const double a = line.amountBeforeDiscount;
    if (a <= 0)
        return std::nullopt;
    const double base = a / (line.markUpOut / 100.0 + 1.0);
    const double d = vb::roundHalfAway(employeePercent / 100.0 * base, 2);
    const double vat = vb::roundHalfAway((a - d) * vatPercent / 100.0, 2);
    return KvtDiscount{d, vb::roundHalfAway(a - d + vat, 2)};
}

} // namespace company
