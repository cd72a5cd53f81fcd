#pragma once
// The demo hospital's unit-dose orders beyond the first ones: oral and
// injectable items, an order the pharmacy and the ward discontinued, so that
// the unit-dose list shows every kind of line. Dates are relative to the
// demo's today.
#include "hospital/db/SqlRunner.h"

#include <QDateTime>

namespace hospital {

// Adds the orders to a demo hospital whose items, patients and first orders
// are already there.
void loadDemoUnitDose(const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
