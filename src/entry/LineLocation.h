#pragma once
// Where a line's item is taken from, or goes back to: the location whose
// stock the line showed when its item was read. At ZQ every item entry asks
// from which pharmacy, so the lines of one form may come from two; each line
// posts at its own location, never at the one chosen last.
#include "hospital/components/DrugItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace entry {

// The location a line posts at: its own, else the form's (a line whose item
// was read with no location named).
QString postingLocation(const QString& lineLocation, const QString& formLocation);

// The items of a pass's lines, each read at its line's location: one search
// a location, however many lines.
class ItemsAtLocations {
public:
    // The items of the codes at the location, keyed by DrugObject::searchKey.
    using Search = std::function<QHash<QString, hospital::DrugItem>(const QStringList& codes, const QString& location)>;

    // Each line as (its posting location, its code).
    void read(const QList<std::pair<QString, QString>>& lines, const Search& search);
    std::optional<hospital::DrugItem> find(const QString& location, const QString& code) const;

private:
    QHash<QString, QHash<QString, hospital::DrugItem>> items_;
};

} // namespace entry
