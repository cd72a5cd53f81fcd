#pragma once
// Credit memos the wards announced, to confirm (placeholder).
#include "core/PlaceholderForm.h"

namespace homemeds {

TOLBRANE_PLACEHOLDER_FORM(frmListPharmaCommunication, "List Credit Memo Communication")
};

} // namespace homemeds
