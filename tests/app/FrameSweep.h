#pragma once
// Each window's frame as its design describes it: which buttons its title
// bar shows, whether it has one, whether it stands in the task bar. A window
// without close box, minimise and maximise button takes no window manager's
// frame at all (some draw their buttons on every title bar) and shows its
// own caption band; a window whose design names no frame is a dialog with a
// close box only. The every-window sweep checks each window it opens here.
class QString;
class QWidget;

namespace windowsweep {

void checkFrame(const QWidget& window, const QString& name);

} // namespace windowsweep
