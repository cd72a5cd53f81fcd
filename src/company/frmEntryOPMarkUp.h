#pragma once
// Company medicines for an out-patient at a mark-up (placeholder).
#include "core/PlaceholderForm.h"

namespace company {

TOLBRANE_PLACEHOLDER_FORM(frmEntryOPMarkUp, "COMPANY MEDICINES (DIFFERENT MARKUP)")
};

} // namespace company
