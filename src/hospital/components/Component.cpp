#include "hospital/components/Component.h"

#include "hospital/components/SharedSession.h"
#include "platform/vb/AppError.h"

namespace hospital {

bool Component::InitConnection(const QString& connectionString)
{
    auto session = SharedSession::find(connectionString);
    if (!session)
        return false;
    connection_ = std::move(session);
    return true;
}

void Component::attach(std::shared_ptr<db::Connection> connection)
{
    connection_ = std::move(connection);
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
