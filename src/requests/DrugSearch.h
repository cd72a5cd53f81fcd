#pragma once
// The one drug search of the request forms: by the patient's admission while
// the site searches that way, else at the current location or anywhere (with
// the current location's stock, core/ItemSearch.h). The
// found item is returned, so that nothing depends on what the drug component
// holds as its current item afterwards.
#include "hospital/components/DrugItem.h"
#include "requests/RequestPatient.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace requests {

enum class SearchScope { AtLocation, Anywhere };

std::optional<hospital::DrugItem> searchDrugFor(const QString& code, const RequestPatient& patient,
                                                SearchScope scope = SearchScope::AtLocation);

// The items of many codes found as searchDrugFor finds each, read at once (a
// request's lines: one statement, however many lines), keyed by
// hospital::DrugObject::searchKey; a code not found is left out.
QHash<QString, hospital::DrugItem> searchDrugsFor(const QStringList& codes, const RequestPatient& patient,
                                                  SearchScope scope = SearchScope::AtLocation);
// The same at a location named, not the current one.
QHash<QString, hospital::DrugItem> searchDrugsAt(const QStringList& codes, const QString& location);

} // namespace requests
