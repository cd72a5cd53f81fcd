#include "requests/DrugSearch.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/Text.h"

namespace requests {

std::optional<hospital::DrugItem> searchDrugFor(const QString& code, const RequestPatient& patient, SearchScope scope)
{
    hospital::DrugObject& drug = gDrug->Drug();
    bool found = false;
    if (patient.searchByAdmission)
        found = drug.SearchDrug(code, gLocationID, vb::trim(patient.id));
    else if (scope == SearchScope::AtLocation)
        found = drug.SearchDrug(code, gLocationID);
    else
        found = drug.SearchDrug(code);
    if (!found)
        return std::nullopt;
    return drug.Item();
}

} // namespace requests
