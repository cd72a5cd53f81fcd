#pragma once
// The oldest version of Tolbrane allowed to write the hospital's server, as
// Tolbrane's own table records it (ServerTables.h): the server script of a
// version whose saves check what older versions let through raises it. Asked
// once after the log-in, so that no workstation left on an older version
// saves without those checks, and none works on a server not yet brought
// forward for its own.
#include "platform/db/Connection.h"

#include <QString>

namespace hospital {

// The refusal of a server this version must not write: a later version's
// script raised its oldest version above this one (naming the version to
// install), or this version's script has not been run on it (naming the
// script). Empty when this version may write it.
QString serverVersionMessage(db::Connection& connection);

} // namespace hospital
