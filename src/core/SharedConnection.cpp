#include "core/SharedConnection.h"

#include "platform/vb/AppError.h"

namespace core {

namespace {
std::shared_ptr<db::Connection>& slot()
{
    static std::shared_ptr<db::Connection> connection;
    return connection;
}
} // namespace

db::Connection& SQLConnection()
{
    if (!slot())
        throw vb::AppError(3709, QStringLiteral("The connection is not open."), QStringLiteral("mdlMain"));
    return *slot();
}

std::shared_ptr<db::Connection> sharedConnection()
{
    return slot();
}

void setSharedConnection(std::shared_ptr<db::Connection> connection)
{
    slot() = std::move(connection);
}

bool hasSharedConnection()
{
    return static_cast<bool>(slot());
}

ReadsTogether::ReadsTogether()
    : connection_(slot())
{
    if (connection_)
        reads_.emplace(*connection_);
}

ReadsTogether::~ReadsTogether() = default;

} // namespace core
