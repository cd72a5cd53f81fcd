#include "entry/TypeABDiscount.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/Rounding.h"

namespace entry {

double discountRate(const QString& listText, bool whole)
{
    QString text = listText;
    text.remove(QLatin1Char('%'));
    const double rate = vb::val(text);
    return whole ? vb::roundHalfEven(rate) : rate;
}

namespace {

double typeARate(const TypeABDiscount& d)
{
    return discountRate(d.choice().rateA, d.rules().wholeRates);
}

bool typeAIsDivisor(const TypeABRules& rules, double rate)
{
    return rules.typeA == TypeABRules::TypeAFormula::TwentyOrDivisor && rate != 20;
}

} // namespace

bool TypeABDiscount::canApply() const
{
    switch (choice_.type) {
    case DiscountType::None:
        return false;
    case DiscountType::A:
        return !(typeAIsDivisor(rules_, typeARate(*this)) && typeARate(*this) == 0);
    case DiscountType::B:
        return true;
    }
    return false;
}

double TypeABDiscount::ComputeDiscount(double amount) const
{
    if (choice_.type == DiscountType::A) {
        const double rate = typeARate(*this);
        if (typeAIsDivisor(rules_, rate))
            return amount - amount / rate;
        return amount * rate / 100;
    }
    const double first = discountRate(choice_.rateB1, rules_.wholeRates) / 100 * amount;
    const double second = discountRate(choice_.rateB2, true);
    return first + (amount - first) * second / 100;
}

std::optional<LineDiscountFigures> TypeABDiscount::onLine(double base) const
{
    if (base <= 0 || !canApply())
        return std::nullopt;
    const double discount = ComputeDiscount(base / rules_.discountBaseDivisor);
    const double rounded = vb::roundHalfAway(discount, 2);
    const double net = base - (rules_.netFromRoundedDiscount ? rounded : discount);
    return LineDiscountFigures{rounded, vb::roundHalfAway(net, 2)};
}

double percentOfGross(const QString& percentText, double gross)
{
    return vb::roundHalfAway(vb::val(percentText) / 100 * gross, 2);
}

} // namespace entry
