#pragma once
// What the benchmarks of the program's windows share: the demo hospital's
// session as the log-in leaves it, and message boxes that count rather than
// wait.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/MsgBox.h"
#include "support/ComponentSession.h"

#include <cstdio>
#include <memory>

namespace bench {

// A message box would wait for a person: count it and go on.
class CountingBoxes final : public vb::MessageBoxPresenter {
public:
    int show(const QString& prompt, int, const QString&) override
    {
        if (shown++ == 0)
            std::fprintf(stderr, "message box: %s\n", qPrintable(prompt));
        return vb::vbOK;
    }
    int shown = 0;
};

// PH001 logged in on the connection, the components attached as the log-in
// attaches them.
inline void logInOn(const std::shared_ptr<db::SqliteConnection>& connection)
{
    core::setSharedConnection(connection);
    gEmployeeCode = QStringLiteral("PH001");
    gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
    testsupport::attachEveryComponent(connection);
}

// The demo hospital in memory, logged in.
inline std::shared_ptr<db::SqliteConnection> demoSession()
{
    auto connection = hospital::createDemoDatabase(QStringLiteral(":memory:"));
    logInOn(connection);
    return connection;
}

} // namespace bench
