#pragma once
// In-patient returns (1) and corrections (2) (placeholder).
#include "core/PlaceholderForm.h"

namespace returns {

TOLBRANE_PLACEHOLDER_FORM(frmReturn, "Return / Correction ( IN-PATIENT )")
    int ReturnOrAdjustment = 0;
};

} // namespace returns
