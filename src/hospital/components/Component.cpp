/*
 * Holds a component's share of the session. attach stores it and reports whether it is open,
 * release drops this share, and connection() raises error 3704 when there is no session or it is
 * closed.
 */
#include "hospital/components/Component.h"

#include "platform/vb/AppError.h"

namespace hospital {

bool Component::attach(std::shared_ptr<db::Connection> connection)
{
    connection_ = std::move(connection);
    return isConnected();
}

void Component::release()
{
    connection_.reset();
}

db::Connection& Component::connection() const
{
    if (!connection_ || !connection_->isOpen())
        throw vb::AppError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *connection_;
}

} // namespace hospital
