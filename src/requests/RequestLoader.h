#pragma once
// Lists a patient's pending requests as request lines, the same way for an
// in-patient and an out-patient (the kind says where they differ): a generic
// request waits for its item, an item request is priced by the kind's rules,
// the MDRP price last; a request whose generic or item is not found takes no
// line. The lines are numbered without gaps.
#include "requests/ItemFactsCache.h"
#include "requests/RequestKind.h"
#include "requests/RequestLineRules.h"
#include "requests/RequestPatient.h"

namespace db {
class Recordset;
}

namespace requests {

struct ListingSettings {
    bool barcodeMode = false;
    bool mdrpPricing = false; // the MDRP pricing switch
};

struct ListedRequest {
    RequestLines lines;
    QString targetLocation;   // the first request's target location
    // The doctor of the last listed request, where each names one.
    std::optional<QString> doctorCode;
    QString doctorName;
};

ListedRequest listRequestLines(db::Recordset& pending, const RequestKind& kind, const RequestPatient& patient,
                               const ListingSettings& settings, ItemFactsCache& facts);

} // namespace requests
