/*
 * Routes each drug lookup of a request form to one of three searches: by code anywhere, by the
 * patient's admission, or at the current location gLocationID. The patient's searchByAdmission
 * flag and the scope choose among them. The single search returns the item read from the shared
 * drug component right after its own search, and the batch searches return their own maps.
 */
#include "requests/DrugSearch.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/ItemSearch.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/Text.h"

namespace requests {

std::optional<hospital::DrugItem> searchDrugFor(const QString& code, const RequestPatient& patient, SearchScope scope)
{
    hospital::DrugObject& drug = gDrug->Drug();
    // Admission search wins over scope: Anywhere applies only when the patient is not searched by
    // admission.
    if (!patient.searchByAdmission && scope == SearchScope::Anywhere)
        return core::searchItemByCode(code);
    const bool found = patient.searchByAdmission ? drug.SearchDrug(code, gLocationID, vb::trim(patient.id))
                                                 : drug.SearchDrug(code, gLocationID);
    if (!found)
        return std::nullopt;
    return drug.Item();
}

QHash<QString, hospital::DrugItem> searchDrugsFor(const QStringList& codes, const RequestPatient& patient,
                                                  SearchScope scope)
{
    const hospital::DrugObject& drug = gDrug->Drug();
    if (!patient.searchByAdmission && scope == SearchScope::Anywhere)
        return drug.SearchDrugs(codes, std::nullopt, gLocationID);
    // The batch search has no admission form, so with searchByAdmission set it searches at the
    // current location.
    return searchDrugsAt(codes, gLocationID);
}

QHash<QString, hospital::DrugItem> searchDrugsAt(const QStringList& codes, const QString& location)
{
    return gDrug->Drug().SearchDrugs(codes, location);
}

} // namespace requests
