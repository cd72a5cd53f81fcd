#include "requests/ItemFactsCache.h"

namespace requests {

void ItemFactsCache::fetch(const QStringList& codes)
{
    QStringList unknown;
    for (const QString& code : codes)
        if (!facts_.contains(itemFactsKey(code)))
            unknown << code;
    if (unknown.isEmpty())
        return;
    const QHash<QString, ItemFacts> read = itemFacts(unknown);
    for (auto it = read.begin(); it != read.end(); ++it)
        facts_.insert(it.key(), it.value());
}

const ItemFacts& ItemFactsCache::of(const QString& code)
{
    const QString key = itemFactsKey(code);
    if (!facts_.contains(key))
        fetch({code});
    // An empty code has no facts to read: it keeps those of no item.
    return facts_[key];
}

} // namespace requests
