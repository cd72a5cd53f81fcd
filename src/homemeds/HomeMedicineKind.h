#pragma once
// A take-home request as the request form's kind: priced as an in-patient's
// request, its stock-card line posted with the take-home request's number
// (the take-home queue is marked by the posting's own hook, inside the same
// pass).
#include "requests/RequestKind.h"

#include <memory>

namespace homemeds {

std::unique_ptr<requests::RequestKind> homeMedicineRequest(const requests::InpatientPriceRules& rules);

} // namespace homemeds
