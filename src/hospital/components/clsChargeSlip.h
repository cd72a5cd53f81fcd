#pragma once
// The charge-slip picker of the returns (gChargeSlip): the patient's charge
// slips. Not the drug component's slip counters (Drug.Chargeslip).
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

class clsChargeSlip : public Component {
public:
    // Lists the charge slips posted to the patient (the name shown in the
    // picker's title); the chosen slip number, "" when nothing is chosen.
    QString ShowList(const QString& patientId, const QString& patientName);
};

} // namespace hospital
