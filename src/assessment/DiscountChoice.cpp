#include "assessment/DiscountChoice.h"

#include "core/EnteredFigures.h"
#include "platform/vb/Conversions.h"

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

} // namespace assessment
