#pragma once
// A return announced by a ward; the fields are taken from the list as they stand (placeholder).
#include "core/PlaceholderForm.h"

namespace returns {

TOLBRANE_PLACEHOLDER_FORM(frmPostReturn, "Post Return")
    QString IDNum;
    QString HospNum;
    QString CMSlip;
    QString PatientName;
};

} // namespace returns
