#pragma once
// Credit memos the wards announced, to confirm (placeholder).
#include "core/PlaceholderForm.h"

namespace homemeds {

TOLBRANE_PLACEHOLDER_FORM(frmListPharmaCommunication, "List Credit Memo Communication")
    // What "&Print List" prints the list under (report code 56): "1"
    // unconfirmed, "2" confirmed, "3" all, and the list's title. The list
    // hands both to the viewer (frmView.CreditMemoListType and
    // CreditMemoListTitle) with its request.
    QString ReportType;
    QString ReportTitle;
};

} // namespace homemeds
