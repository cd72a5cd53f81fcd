#pragma once
// Whether a hospital's SQL Server holds the tables Tolbrane keeps of its own
// (the server script creates them), asked before the components connect so
// that one missing table gives one clear message instead of errors later.
#include "platform/db/Connection.h"

#include <QString>

namespace hospital {

// The message that names the first of the program's own tables the
// connection does not find and tells the administrator what to run; empty
// when every one is there. An error of the connection itself is raised.
QString missingOwnTableMessage(db::Connection& connection);

} // namespace hospital
