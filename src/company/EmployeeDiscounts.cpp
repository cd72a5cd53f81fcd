#include "company/EmployeeDiscounts.h"

#include "platform/vb/Money.h"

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
    if (!line.fixedEmployeePrice.isZero())
        return std::nullopt;
    if (markUpGroup) {
        if (line.amount <= vb::Money())
            return std::nullopt;
        return KvtDiscount{(line.amountAtOutPrice - line.amount).cents(), std::nullopt};
    }
    if (line.amountBeforeDiscount <= vb::Money())
        return std::nullopt;
    const vb::Money a = line.amountBeforeDiscount;
    const vb::MoneyFigure base = a / (line.markUpOut / 100.0 + 1.0);
    const vb::Money d = base.percent(employeePercent).cents();
    const vb::Money vat = (a - d).percent(vatPercent).cents();
    return KvtDiscount{d, (a - d + vat).cents()};
}

} // namespace company
