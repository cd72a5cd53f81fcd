#pragma once
// The demo hospital's employees: their own employee accounts (one ordinary,
// one fringe benefit) with credit limits, one employee with an out-patient
// visit of today and one known only to the master file, to be registered.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

void loadCompanyDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
