#include "returns/WardReturnLoading.h"

#include "core/Components.h"
#include "core/Lookups.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/vb/Conversions.h"

namespace returns {

WardReturnLines loadWardReturn(const WardMemoKey& ward)
{
    WardReturnLines lines = wardReturnLines(ward.hospNum, ward.idNum, ward.memo);
    for (WardReturnLine& line : lines) {
        line.unitAmount = vb::val(core::GetActualAmount(line.chargeSlip, line.itemId.trimmed()));
        creditWardLine(line, gIssuedMedicines->Returnable(ward.idNum, line.chargeSlip, line.itemId));
    }
    return lines;
}

} // namespace returns
