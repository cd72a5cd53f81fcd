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
    if (line.fixedEmployeePrice != 0)
        return std::nullopt;
    if (markUpGroup) {
        if (line.amount <= 0)
            return std::nullopt;
        return KvtDiscount{(vb::MoneyFigure::of(line.amountAtOutPrice) - vb::MoneyFigure::of(line.amount)).cents().toDouble(),
                           std::nullopt};
    }
    if (line.amountBeforeDiscount <= 0)
        return std::nullopt;
    const vb::MoneyFigure a = vb::MoneyFigure::of(line.amountBeforeDiscount);
    const vb::MoneyFigure base = a / (line.markUpOut / 100.0 + 1.0);
    const vb::Money d = base.percent(employeePercent).cents();
    const vb::Money vat = (a - d).percent(vatPercent).cents();
    return KvtDiscount{d.toDouble(), (a - d + vat).cents().toDouble()};
}

} // namespace company
