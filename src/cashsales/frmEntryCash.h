#pragma once
// Cash sale of a transcribed request (placeholder).
#include "core/PlaceholderForm.h"

namespace cashsales {

TOLBRANE_PLACEHOLDER_FORM(frmEntryCash, "Pharmacy Cash Sales")
    QString IDNum;
    QString RoomID;
    bool EntrySaved = false;
};

} // namespace cashsales
