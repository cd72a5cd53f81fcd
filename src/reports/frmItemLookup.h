#pragma once
// "Product Search", the item look-up of the report dialogs (placeholder):
// the caller sets where and what to search, and after it closes reads the
// chosen code from gLookupValue and its name from ItemName.
#include "core/PlaceholderForm.h"

namespace reports {

TOLBRANE_PLACEHOLDER_FORM(frmItemLookup, "Product Search")
    QString SearchString;
    QString LocationCode;
    QString LocationName;
    QString ItemName;
};

} // namespace reports
