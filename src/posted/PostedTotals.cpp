#include "posted/PostedTotals.h"

#include "platform/vb/Text.h"

#include <QHash>

namespace posted {

LineKind kindOf(const PostedLine& line)
{
    const QString status = vb::ucase(vb::trim(line.status));
    if (status == QLatin1String("ISSUED"))
        return LineKind::Issued;
    if (status == QLatin1String("ADJUSTED"))
        return LineKind::Adjusted;
    return LineKind::Returned;
}

ListTotals ComputeTotals(const QVector<PostedLine>& lines, TotalsRule rule)
{
    double issued = 0, adjusted = 0, returned = 0;
    for (const PostedLine& line : lines) {
        switch (kindOf(line)) {
        case LineKind::Issued: issued += line.amount; break;
        case LineKind::Adjusted: adjusted += line.amount; break;
        case LineKind::Returned: returned += line.amount; break;
        }
    }
    ListTotals t;
    t.returned = returned;
    t.total = issued - adjusted - returned;
    if (rule == TotalsRule::AdjustedOffPosted) {
        t.posted = issued - adjusted;
    } else {
        t.posted = issued;
        t.adjusted = adjusted;
    }
    return t;
}

DiscountTotals SCDiscounter(QVector<PostedLine>& lines, bool apply, double percent,
                            const std::function<bool(const QString& itemId)>& takesDiscount)
{
    // One question per item, however many lines it has.
    QHash<QString, bool> takes;
    DiscountTotals out;
    for (PostedLine& line : lines) {
        const double base = line.baseAmount;
        if (!takes.contains(line.itemId))
            takes.insert(line.itemId, takesDiscount(line.itemId));
        const double discount = apply && takes.value(line.itemId) ? percent / 100.0 * base : 0.0;
        line.amount = base - discount;
        const double sign = kindOf(line) == LineKind::Issued ? 1.0 : -1.0;
        out.total += sign * line.amount;
        out.discount += sign * discount;
    }
    return out;
}

double CashDiscount(const QVector<PostedLine>& lines)
{
    double sum = 0;
    for (const PostedLine& line : lines)
        sum += line.discount;
    return sum;
}

} // namespace posted
