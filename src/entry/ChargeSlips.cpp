#include "entry/ChargeSlips.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"

namespace entry {

QString takeChargeSlip()
{
    if (gClientName == kPerUserSlipSite)
        return TakeUserChargeSlip();
    return gDrug->Drug().Chargeslip().TakeDispensingChargeSlip();
}

} // namespace entry
