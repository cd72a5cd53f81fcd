#pragma once
// What the idle benchmarks share: the main window on the demo hospital, as
// the program leaves it after PH001's log-in.
#include "DemoSession.h"
#include "shell/frmPharma.h"

#include <QCoreApplication>
#include <memory>

namespace bench {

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
