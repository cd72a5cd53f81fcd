#pragma once
// The item search of the forms that find an item by its code alone, wherever
// it is stocked: its stock on hand is that of the location this workstation
// issues from (gLocationID), the figure a line shows, checks and posts.
#include "hospital/components/DrugItem.h"

#include <QString>
#include <optional>

namespace core {

// Loads the item into the drug component (gDrug) and returns it when found.
std::optional<hospital::DrugItem> searchItemByCode(const QString& code);

} // namespace core
