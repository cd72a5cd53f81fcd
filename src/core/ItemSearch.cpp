#include "core/ItemSearch.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "hospital/components/clsDrug.h"

namespace core {

std::optional<hospital::DrugItem> searchItemByCode(const QString& code)
{
    hospital::DrugObject& drug = gDrug->Drug();
    if (!drug.SearchDrug(code, std::nullopt, std::nullopt, gLocationID))
        return std::nullopt;
    return drug.Item();
}

QHash<QString, hospital::DrugItem> searchItemsByCode(const QStringList& codes)
{
    return gDrug->Drug().SearchDrugs(codes, std::nullopt, gLocationID);
}

} // namespace core
