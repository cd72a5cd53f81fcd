#pragma once
// Refunds by credit advice (placeholder).
#include "core/PlaceholderForm.h"

namespace cashsales {

TOLBRANE_PLACEHOLDER_FORM(frmReturnCash, "Credit Advise")
};

} // namespace cashsales
