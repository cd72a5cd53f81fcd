#pragma once
// Unit-dose dispensing of an admitted patient (placeholder).
#include "core/PlaceholderForm.h"

namespace unitdose {

TOLBRANE_PLACEHOLDER_FORM(frmUDEntry, "Automatic Dispensing ( Unit Dose )")
    QString PatientID; // untrimmed, as listed
};

} // namespace unitdose
