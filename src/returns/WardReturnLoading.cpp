#include "returns/WardReturnLoading.h"

#include "core/Components.h"
#include "hospital/components/clsIssuedMedicines.h"

namespace returns {

WardReturnLines loadWardReturn(const WardMemoKey& ward)
{
    WardReturnLines lines = wardReturnLines(ward.hospNum, ward.idNum, ward.memo);
    for (WardReturnLine& line : lines) {
        line.unitAmount = unitAmountCharged(ward.idNum, line.chargeSlip, line.itemId);
        creditWardLine(line, gIssuedMedicines->Returnable(ward.idNum, line.chargeSlip, line.itemId));
    }
    return lines;
}

} // namespace returns
