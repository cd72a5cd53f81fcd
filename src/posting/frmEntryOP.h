#pragma once
// Manual posting for an out-patient (placeholder).
#include "core/PlaceholderForm.h"

namespace posting {

TOLBRANE_PLACEHOLDER_FORM(frmEntryOP, "Manual Posting ( OUT-PATIENT )")
};

} // namespace posting
