#pragma once
// The statements of the shared dialogs and pickers. Values always go in as
// bound parameters.
#include "platform/db/Recordset.h"

#include <QString>

namespace dialogs::queries {

// True when a pharmacy supervisor has that id and that enciphered password.
bool isSupervisorPassword(const QString& employeeId, const QString& cipher);

// The rows of a look-up (frmLookup's types: 1 card type, 2 card number,
// 3 business class) for a search text, with the columns the picker shows.
db::Recordset lookupRows(int lookupType, const QString& text);

} // namespace dialogs::queries
