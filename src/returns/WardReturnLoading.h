#pragma once
// A ward's memo as the ward return form loads it: the patient's unposted
// lines, each priced at what its slip charged the patient for the item and
// credited out of what that slip line still holds.
#include "returns/ReturnQueries.h"
#include "returns/WardReturnLine.h"

namespace returns {

WardReturnLines loadWardReturn(const WardMemoKey& ward);
// Each line priced and credited from its slip as it stands now, for all
// lines at once; a slip that charged the patient no such item prices it 0.
void readSlipLines(WardReturnLines& lines, const QString& idNum);
// Each line with an item credited from what its slip holds now, at its
// unit amount as loaded: what a save weighs, for all lines at once.
void creditFromSlips(WardReturnLines& lines, const QString& idNum);

} // namespace returns
