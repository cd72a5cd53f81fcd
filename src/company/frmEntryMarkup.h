#pragma once
// Company medicines for an in-patient at a mark-up (placeholder).
#include "core/PlaceholderForm.h"

namespace company {

TOLBRANE_PLACEHOLDER_FORM(frmEntryMarkup, "COMPANY MEDICINES (DIFFERENT MARKUP)")
};

} // namespace company
