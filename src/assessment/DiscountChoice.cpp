#include "assessment/DiscountChoice.h"

#include "core/EnteredFigures.h"
#include "platform/vb/Conversions.h"

#include <cmath>

namespace assessment {

namespace {

double percentIn(QString text)
{
    return vb::val(text.remove(QLatin1Char('%')));
}

// The percent of the class panel's box ("%" signs aside), as its figure rule
// takes it: a percentage it refuses (Apply says why) gives no discount.
double typedPercent(QString text)
{
    return vb::readFigure(text.remove(QLatin1Char('%')), core::figures::percent()).value.value_or(0);
}

} // namespace

bool DiscountChoice::seniorType() const
{
    return is(DiscountOption::optSeniorCitizen)
        || (is(DiscountOption::optManual) && othersText.left(2) == QLatin1String("PW"));
}

double discountRate(const DiscountSettings& s, const DiscountChoice& c)
{
    using enum DiscountOption;
    const double typeRate = percentIn(c.rateText);
    if (!s.atSite("KVT") && !s.optionPanel)
        return typedPercent(c.percentText); // the class-and-percent panel
    if (s.atSite("KRB")) {
        if (c.is(optManu))
            return s.gsisDependent;
        if (c.is(optEmployee))
            return s.gsisMember;
        if (c.is(optSeniorCitizen))
            return s.seniorDiscount;
        if (c.is(optCash))
            return s.cashDiscount;
        if (c.is(optNone))
            return 0;
        return typeRate;
    }
    if (c.is(optOthers) || c.is(optManu) || c.is(optCash))
        return s.cashDiscount;
    if (c.is(optEmployee))
        return s.employeeDiscount;
    if (c.is(optSeniorCitizen))
        return s.seniorDiscount;
    if (c.is(optManual))
        return typeRate;
    if (c.is(optNone))
        return 0;
    return typedPercent(c.percentText);
}

vb::Money computeDiscount(const DiscountSettings& settings, const DiscountChoice& choice, vb::Money amount)
{
    return amount.percent(discountRate(settings, choice)).cents();
}

double discountPercentOf(vb::Money discount, vb::Money base)
{
    if (discount.isZero() || base.isZero())
        return 0;
    // The fewest places that make the discount again.
    const double exact = discount.toDouble() / base.toDouble() * 100;
    double percent = exact;
    for (int places = 0; places <= 6; ++places) {
        const double scale = std::pow(10.0, places);
        percent = std::round(exact * scale) / scale;
        if (base.percent(percent).cents() == discount.cents())
            break;
    }
    return percent;
}

} // namespace assessment
