#pragma once
// Returns the wards announced this morning and the pharmacy has still to post:
// an in-patient's two medicines and an out-patient's one, each line naming the
// charge slip the medicine was issued on in the demo's week.
#include "hospital/db/SqlRunner.h"

#include <QDateTime>

namespace hospital {

void loadDemoReturns(const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
