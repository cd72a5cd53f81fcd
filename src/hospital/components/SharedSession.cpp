#include "hospital/components/SharedSession.h"

#include <QMutex>
#include <vector>

namespace hospital::SharedSession {

namespace {
QMutex& registryMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<std::weak_ptr<db::Connection>>& registry()
{
    static std::vector<std::weak_ptr<db::Connection>> sessions;
    return sessions;
}

void dropExpired()
{
    auto& sessions = registry();
    std::erase_if(sessions, [](const std::weak_ptr<db::Connection>& s) { return s.expired(); });
}
} // namespace

void publish(const std::shared_ptr<db::Connection>& connection)
{
    if (!connection)
        return;
    QMutexLocker lock(&registryMutex());
    dropExpired();
    // The latest session wins when two carry the same string (tests that
    // open a fresh in-memory database each time).
    registry().push_back(connection);
}

void withdraw(const db::Connection* connection)
{
    QMutexLocker lock(&registryMutex());
    std::erase_if(registry(), [connection](const std::weak_ptr<db::Connection>& s) {
        auto locked = s.lock();
        return !locked || locked.get() == connection;
    });
}

std::shared_ptr<db::Connection> find(const QString& connectionString)
{
    QMutexLocker lock(&registryMutex());
    dropExpired();
    const auto& sessions = registry();
    for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
        auto session = it->lock();
        if (session && session->isOpen() && session->connectionString() == connectionString)
            return session;
    }
    return nullptr;
}

} // namespace hospital::SharedSession
