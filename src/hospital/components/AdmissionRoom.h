#pragma once
// The room class of an admission, read where the hospital keeps it: the
// procedure its room pricing uses, so that no room table is assumed.
#include "platform/db/Connection.h"

#include <QString>

namespace hospital {

// Inventory..Pharma_GetRoomClassAndMarkUp's RoomClass, trimmed; "" when the
// admission has no room class (no row, or NULL) or the number is empty.
QString admissionRoomClass(db::Connection& connection, const QString& admissionNumber);

} // namespace hospital
