#pragma once
// Take-home and refill prescriptions (placeholder until the form is built).
#include "core/PlaceholderForm.h"

namespace homemeds {

TOLBRANE_PLACEHOLDER_FORM(frmCommEntryPres, "Communication File Entry")
    bool isHomeMed = false;
    QString PatientID;
    QString RequestedStationID;
    bool CancelledForm = false;
};

} // namespace homemeds
