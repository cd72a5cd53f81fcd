#pragma once
// The demo hospital's posting history for the posted-medicine lists and the
// stock card: issued, returned and adjusted lines of an in-patient and an
// out-patient, and paid cash purchases of both.
#include "hospital/db/SqlRunner.h"

#include <QDateTime>

namespace hospital {

void loadPostedDemo(const SqlRunner& sql, const QDateTime& now);

} // namespace hospital
