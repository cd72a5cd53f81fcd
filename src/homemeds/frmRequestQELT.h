#pragma once
// The day's package requests of the package-request system (placeholder).
#include "core/PlaceholderForm.h"

namespace homemeds {

TOLBRANE_PLACEHOLDER_FORM(frmRequestQELT, "Package Request Status")
};

} // namespace homemeds
