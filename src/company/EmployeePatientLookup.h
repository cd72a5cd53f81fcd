#pragma once
// Finding the person an employee purchase is charged to: an out-patient visit
// typed or picked, an employee registered as a new out-patient from the
// employee list when the picker returns nothing, or a master patient record
// (posted as a new visit). The visit is taken as found: an employee's
// purchase goes on the employee's company account, not on the visit's bill.
#include "entry/OutpatientLookup.h"

namespace company {

entry::OutpatientLookup findEmployeePatient(const QString& typed);

} // namespace company
