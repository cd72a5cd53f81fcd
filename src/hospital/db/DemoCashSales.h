#pragma once
// The demo hospital's cash sales still to make: a transcribed prescription of
// the ICU patient who has written orders. Dates are relative to the demo's
// today.
#include "hospital/db/SqlRunner.h"

#include <QDateTime>

namespace hospital {

void loadDemoCashSales(const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
