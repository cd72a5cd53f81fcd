#pragma once
// Employee purchases on account (placeholder).
#include "core/PlaceholderForm.h"

namespace company {

TOLBRANE_PLACEHOLDER_FORM(frmEmployee, "Employee Medicines")
};

} // namespace company
