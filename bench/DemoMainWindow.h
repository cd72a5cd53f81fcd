#pragma once
// What the idle benchmarks share: the main window on the demo hospital, as
// the program leaves it after PH001's log-in, and message boxes that count
// rather than wait.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/MsgBox.h"
#include "shell/frmPharma.h"

#include <QCoreApplication>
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

// The demo hospital in memory, its components attached as the log-in
// attaches them.
inline std::shared_ptr<db::SqliteConnection> demoSession()
{
    auto connection = hospital::createDemoDatabase(QStringLiteral(":memory:"));
    core::setSharedConnection(connection);
    gEmployeeCode = QStringLiteral("PH001");
    gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
    for (const core::ComponentSlot& slot : core::componentTable()) {
        if (slot.connectionStep == 0)
            continue;
        std::shared_ptr<hospital::Component> made =
            hospital::ComponentFactory::instance().create(QString::fromLatin1(slot.className));
        made->attach(connection);
        core::setComponentObject(QString::fromLatin1(slot.global), made);
    }
    return connection;
}

// The main window loaded and shown on the session.
inline std::unique_ptr<shell::frmPharma> shownMainWindow()
{
    auto window = std::make_unique<shell::frmPharma>();
    window->resize(1200, 700);
    window->Form_Load();
    window->show();
    QCoreApplication::processEvents();
    return window;
}

} // namespace bench
