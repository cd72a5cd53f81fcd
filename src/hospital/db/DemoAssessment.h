#pragma once
// What the demo hospital needs for cash assessments beyond its other rows:
// items priced by mark-up group, with a fixed price, an MDRP price and a
// manufacturer's discount; a dialysis out-patient covered by an HMO.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

void loadAssessmentDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
