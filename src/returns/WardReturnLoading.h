#pragma once
// A ward's memo as the ward return form loads it: the patient's unposted
// lines, each priced at what its slip charged the patient for the item and
// credited out of what that slip line still holds.
#include "returns/ReturnQueries.h"
#include "returns/WardReturnLine.h"

namespace returns {

WardReturnLines loadWardReturn(const WardMemoKey& ward);

} // namespace returns
