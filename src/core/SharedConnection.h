#pragma once
// The one database connection every routine of the system works on. The
// current-user component opens it at log-in; start-up hands that object over
// here and to every sibling component (tests hand in a connection of their
// own).
#include "platform/db/Connection.h"

#include <memory>
#include <optional>

namespace core {

// The shared connection. Raises vb::AppError when none is open yet.
db::Connection& SQLConnection();
// The same object, to hand on (nullptr when none is set).
std::shared_ptr<db::Connection> sharedConnection();
void setSharedConnection(std::shared_ptr<db::Connection> connection);
bool hasSharedConnection();

// The shared connection's reads held together for a scope (see
// db::ReadsTogether); nothing when no connection is open.
class ReadsTogether {
public:
    ReadsTogether();
    ~ReadsTogether();
    ReadsTogether(const ReadsTogether&) = delete;
    ReadsTogether& operator=(const ReadsTogether&) = delete;

private:
    std::shared_ptr<db::Connection> connection_; // kept open while held: declared first, so let go last
    std::optional<db::ReadsTogether> reads_;
};

} // namespace core
