#pragma once
// A window made without a minimise button (every dialog and work form) is
// never left minimised. Some window managers draw the button on every window
// all the same; minimising a modal dialog there takes its owners off the
// screen with it, and on a workstation without a task bar nothing brings the
// program back. Such a window is shown again at once, active, as it was.
class QCoreApplication;

namespace ui {

// Installs the watch on the application (once).
void keepDialogsFromMinimising(QCoreApplication& application);

} // namespace ui
