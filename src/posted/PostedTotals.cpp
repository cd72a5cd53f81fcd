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
        case LineKind::Issued: issued += line.net().toDouble(); break;
        case LineKind::Adjusted: adjusted += line.net().toDouble(); break;
        case LineKind::Returned: returned += line.net().toDouble(); break;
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
        if (!takes.contains(line.itemId))
            takes.insert(line.itemId, takesDiscount(line.itemId));
        line.amount = line.baseAmount;
        line.seniorDiscount = apply && takes.value(line.itemId) ? line.baseAmount.percent(percent) : vb::Money();
        const double sign = kindOf(line) == LineKind::Issued ? 1.0 : -1.0;
        out.total += sign * line.net().toDouble();
        out.discount += sign * line.seniorDiscount.toDouble();
    }
    return out;
}

double CashDiscount(const QVector<PostedLine>& lines)
{
    double sum = 0;
    for (const PostedLine& line : lines)
        sum += line.discount.toDouble();
    return sum;
}

} // namespace posted
