#pragma once
// The demo hospital's paid cash purchases of registered patients, which the
// cash posted-medicine list shows (the demo week's other purchases are walk-in
// customers'): an in-patient's and an out-patient's.
#include "hospital/db/SqlRunner.h"

#include <QDateTime>

namespace hospital {

void loadPostedDemo(const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
