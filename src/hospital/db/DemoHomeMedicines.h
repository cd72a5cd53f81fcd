#pragma once
// What the take-home and ward-communication forms show in the demo hospital
// beyond the requests and memos of its first day: a ward credit memo of two
// lines still waiting for the pharmacy's confirmation, and a take-home
// request of another doctor. Dates are relative to the demo's today.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

// Adds the rows to a demo hospital whose patients, doctors and first
// postings are already there.
void loadDemoHomeMedicines(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
