#include "posted/PostedTotals.h"

#include "core/SeniorListDiscount.h"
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
    vb::Money issued, adjusted, returned;
    for (const PostedLine& line : lines) {
        switch (kindOf(line)) {
        case LineKind::Issued: issued += line.shownAmount(); break;
        case LineKind::Adjusted: adjusted += line.shownAmount(); break;
        case LineKind::Returned: returned += line.shownAmount(); break;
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
        // The list's paper takes the same discount off the same amount.
        line.seniorDiscount = apply && takes.value(line.itemId)
                                  ? line.baseAmount - core::seniorListAmount(line.baseAmount, percent)
                                  : vb::Money();
        // Each figure as the line shows it: its amount before and after.
        const vb::Money shown = line.shownAmount();
        const vb::Money off = line.amount.cents() - shown;
        if (kindOf(line) == LineKind::Issued) {
            out.total += shown;
            out.discount += off;
        } else {
            out.total -= shown;
            out.discount -= off;
        }
    }
    return out;
}

vb::Money CashDiscount(const QVector<PostedLine>& lines)
{
    vb::Money sum;
    for (const PostedLine& line : lines)
        sum += line.discount.cents();
    return sum;
}

} // namespace posted
