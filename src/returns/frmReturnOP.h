#pragma once
// Out-patient returns (1) and corrections (2) (placeholder).
#include "core/PlaceholderForm.h"

namespace returns {

TOLBRANE_PLACEHOLDER_FORM(frmReturnOP, "Return / Correction ( OUT-PATIENT )")
    int ReturnOrAdjustment = 0;
};

} // namespace returns
