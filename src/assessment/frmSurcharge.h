#pragma once
// Surcharges (placeholder).
#include "core/PlaceholderForm.h"

namespace assessment {

TOLBRANE_PLACEHOLDER_FORM(frmSurcharge, "Surcharge")
};

} // namespace assessment
