#pragma once
// Manual posting for an in-patient (placeholder).
#include "core/PlaceholderForm.h"

namespace posting {

TOLBRANE_PLACEHOLDER_FORM(frmEntry, "Manual Posting ( IN-PATIENT )")
};

} // namespace posting
