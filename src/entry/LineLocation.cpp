#include "entry/LineLocation.h"

#include "hospital/components/clsDrug.h"

namespace entry {

QString postingLocation(const QString& lineLocation, const QString& formLocation)
{
    return lineLocation.trimmed().isEmpty() ? formLocation : lineLocation;
}

void ItemsAtLocations::read(const QList<std::pair<QString, QString>>& lines, const Search& search)
{
    QHash<QString, QStringList> codesAt;
    QStringList locations; // in the lines' order, so the searches are too
    for (const auto& [location, code] : lines) {
        if (!codesAt.contains(location))
            locations << location;
        codesAt[location] << code;
    }
    items_.clear();
    for (const QString& location : locations)
        items_.insert(location, search(codesAt.value(location), location));
}

std::optional<hospital::DrugItem> ItemsAtLocations::find(const QString& location, const QString& code) const
{
    const auto at = items_.constFind(location);
    if (at == items_.cend())
        return std::nullopt;
    const auto item = at->constFind(hospital::DrugObject::searchKey(code));
    if (item == at->cend())
        return std::nullopt;
    return *item;
}

} // namespace entry
