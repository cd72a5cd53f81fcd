#pragma once
// The item facts of an open request (fixed charge, MDRP price, Medicare,
// antibiotic class), read for many items at once and kept for the form's
// life, so that listing, colouring and re-activating the form do not ask the
// database once per line.
#include "requests/RequestQueries.h"

#include <QHash>
#include <QStringList>

namespace requests {

class ItemFactsCache {
public:
    // Reads the facts of the codes not known yet, in one go.
    void fetch(const QStringList& codes);
    // The facts of a code, read now when not known yet.
    const ItemFacts& of(const QString& code);
    void clear() { facts_.clear(); }

private:
    QHash<QString, ItemFacts> facts_;
};

} // namespace requests
