#pragma once
// The item search of the forms that find an item by its code alone, wherever
// it is stocked: its stock on hand is that of the location this workstation
// issues from (gLocationID), the figure a line shows, checks and posts.
#include "hospital/components/DrugItem.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace core {

// Loads the item into the drug component (gDrug) and returns it when found.
std::optional<hospital::DrugItem> searchItemByCode(const QString& code);

// The items of many codes, each as searchItemByCode finds it, read at once
// and keyed by hospital::DrugObject::searchKey; a code not found is left out.
// The drug component's current item stays as it was.
QHash<QString, hospital::DrugItem> searchItemsByCode(const QStringList& codes);

} // namespace core
