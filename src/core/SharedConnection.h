#pragma once
// The one database connection every routine of the system works on. It is
// owned by the current-user component; start-up hands it over here once the
// user is logged in (tests hand in a connection of their own).
#include "platform/db/Connection.h"

#include <memory>

namespace core {

// The shared connection. Raises vb::AppError when none is open yet.
db::Connection& SQLConnection();
void setSharedConnection(std::shared_ptr<db::Connection> connection);
bool hasSharedConnection();

} // namespace core
