#pragma once
// Base of every sibling component: the connection step the start-up runs on
// each of them. All components work on the one session that clsCurrentUser
// opened; connecting never opens a second connection.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace hospital {

class Component {
public:
    virtual ~Component() = default;

    // The start-up's connection step (InitConnect for Patient and clsDrug,
    // InitConnection for the others; both mean the same here). True when the
    // session opened with connectionString is open; the component then works
    // on it. False leaves the component unconnected.
    bool InitConnection(const QString& connectionString);
    bool InitConnect(const QString& connectionString) { return InitConnection(connectionString); }

    // Hands the component the session directly (tests, and clsStation built
    // for each tree load).
    void attach(std::shared_ptr<db::Connection> connection);
    // Lets go of the session (the main window's release at the end).
    void release();

    bool isConnected() const { return connection_ && connection_->isOpen(); }

protected:
    // The session; raises vb::AppError when the component was never connected.
    db::Connection& connection() const;
    std::shared_ptr<db::Connection> sharedConnection() const { return connection_; }

private:
    std::shared_ptr<db::Connection> connection_;
};

} // namespace hospital
