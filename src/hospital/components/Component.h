#pragma once
// Base of every sibling component. All components work on the one session
// that clsCurrentUser opened: start-up hands that connection object to each
// of them; a component never opens a second connection.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace hospital {

class Component {
public:
    virtual ~Component() = default;

    // Hands the component the session (the start-up's connection step, and
    // clsStation built for each tree load). True when the session is open:
    // the component then works on it.
    bool attach(std::shared_ptr<db::Connection> connection);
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
