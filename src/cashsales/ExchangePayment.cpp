#include "cashsales/ExchangePayment.h"

#include <QStringList>
#include <algorithm>

namespace cashsales {

namespace {

struct Units {
    double quantity = 0;
    vb::Money amount;
};

// One replacement: what was given back and what was given, by item, in the
// order the items first came.
struct Exchange {
    QStringList order;
    QHash<QString, Units> back;
    QHash<QString, Units> given;
};

std::vector<Exchange> exchangesOf(const std::vector<ExchangeCardLine>& lines)
{
    std::vector<Exchange> exchanges;
    bool inNewLines = false;
    for (const ExchangeCardLine& l : lines) {
        // A reversal after new lines starts the next replacement.
        if (exchanges.empty() || (l.reversal() && inNewLines))
            exchanges.emplace_back();
        inNewLines = !l.reversal();
        Exchange& e = exchanges.back();
        const QString item = l.itemId.trimmed();
        if (!e.order.contains(item))
            e.order << item;
        Units& u = l.reversal() ? e.back[item] : e.given[item];
        u.quantity += l.quantity;
        u.amount += l.reversal() ? -l.amount : l.amount;
    }
    return exchanges;
}

} // namespace

QHash<QString, ExchangedItem> itemsAfterExchanges(const std::vector<ExchangeCardLine>& lines)
{
    QHash<QString, ExchangedItem> held; // what the last replacement left, by item
    for (const Exchange& e : exchangesOf(lines)) {
        // What the customer had paid for each line given back: its amount on
        // the receipt less what an earlier replacement put above the payment.
        QHash<QString, Units> paidBack;
        vb::Money credit;
        for (auto it = e.back.cbegin(); it != e.back.cend(); ++it) {
            const vb::Money excess = held.value(it.key()).excess;
            const vb::Money paid = std::max(vb::Money(), it->amount - excess);
            paidBack.insert(it.key(), {it->quantity, paid});
            credit += paid;
        }
        // The units the customer held keep their payment, at no more than the
        // new price; the others ask for what is left of the credit.
        QHash<QString, vb::Money> keptPart;
        QHash<QString, vb::Money> extraPart;
        vb::Money kept;
        vb::Money extra;
        for (const QString& item : e.order) {
            if (!e.given.contains(item))
                continue;
            const Units given = e.given.value(item);
            const Units before = paidBack.value(item);
            vb::Money k;
            vb::Money x = given.amount;
            if (before.quantity > 0 && given.quantity > 0) {
                const double keptUnits = std::min(given.quantity, before.quantity);
                const double extraUnits = given.quantity - keptUnits;
                // Paid per unit no more than the new price: b / h <= a / q.
                const bool paidNoMore = (before.amount * given.quantity / before.quantity) <= given.amount;
                k = (paidNoMore ? before.amount * keptUnits / before.quantity
                                : given.amount * keptUnits / given.quantity)
                        .cents();
                x = extraUnits > 0 ? (given.amount * extraUnits / given.quantity).cents() : vb::Money();
            }
            keptPart.insert(item, k);
            extraPart.insert(item, x);
            kept += k;
            extra += x;
        }
        const vb::Money left = std::max(vb::Money(), credit - kept);
        vb::Money shared; // of the credit left, given to the extra units so far
        QHash<QString, ExchangedItem> next;
        for (const QString& item : e.order) {
            if (!e.given.contains(item))
                continue;
            const Units given = e.given.value(item);
            vb::Money x = extraPart.value(item);
            if (extra > left && !x.isZero()) {
                // The credit runs short: shared in proportion, the last taking the rest.
                const bool last = std::none_of(e.order.cbegin() + e.order.indexOf(item) + 1, e.order.cend(),
                                               [&](const QString& i) { return !extraPart.value(i).isZero(); });
                x = last ? std::max(vb::Money(), left - shared)
                         : (left * double(x.units()) / double(extra.units())).cents();
                shared += x;
            }
            const vb::Money paid = std::min(given.amount, keptPart.value(item) + x);
            next.insert(item, {given.quantity, paid, given.amount - paid});
        }
        held = next;
    }
    return held;
}

} // namespace cashsales
