#pragma once
// Cash assessment (placeholder).
#include "core/PlaceholderForm.h"

namespace assessment {

TOLBRANE_PLACEHOLDER_FORM(frmCashEntry, "Assessment Entry")
    bool isTransNote = false;
};

} // namespace assessment
