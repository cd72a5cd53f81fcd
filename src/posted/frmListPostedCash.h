#pragma once
// The posted list of a cash customer (placeholder).
#include "core/PlaceholderForm.h"

namespace posted {

TOLBRANE_PLACEHOLDER_FORM(frmListPostedCash, "List Posted Cash")
    QString IDNum;
};

} // namespace posted
