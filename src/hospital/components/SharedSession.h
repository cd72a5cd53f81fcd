#pragma once
// The one open session of the program. clsCurrentUser publishes the
// connection it opened; components find it by the connection string the
// start-up hands them, so every component shares that one session.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace hospital::SharedSession {

// Makes connection the session found by its connection string.
void publish(const std::shared_ptr<db::Connection>& connection);
// Forgets connection (it stays open for whoever still holds it).
void withdraw(const db::Connection* connection);
// The open published session whose connection string is connectionString
// (compared exactly), else nullptr.
std::shared_ptr<db::Connection> find(const QString& connectionString);

} // namespace hospital::SharedSession
