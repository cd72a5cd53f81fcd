#pragma once
// A senior citizen's out-patient visit with the ward requests it waits for:
// NAVARRO's dialysis visit of today, her epoetin and the saline of the
// session (which the unit, as wards do, sent without a dosage).
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

// After the assessment demo, which registers the visit.
void loadSeniorVisitDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
