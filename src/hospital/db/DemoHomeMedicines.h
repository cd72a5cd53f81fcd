#pragma once
// What the take-home and ward-communication forms show in the demo hospital
// beyond the requests and memos of its first day: a ward credit memo of two
// lines still waiting for the pharmacy's confirmation and, at a site whose
// pharmacy lists them, the wards' take-home orders. Dates are relative to
// the demo's today.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

// Adds the rows to a demo hospital whose patients, doctors and first
// postings are already there.
void loadDemoHomeMedicines(HospitalData& h, const SqlRunner& sql, const QString& siteCode, const QDateTime& now);

// The wards' take-home orders of the demo: the first patient's losartan and
// paracetamol, and GARCIA's omeprazole cancelled yesterday and ordered again
// today. loadDemoHomeMedicines adds them where the site lists take-home
// orders; the take-home form's own tests add them at any site.
void loadDemoTakeHomeOrders(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
