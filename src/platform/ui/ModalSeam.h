#pragma once
// Every modal window of the system is shown through here. In the program a
// window runs its own modal loop; a test instead registers a driver for the
// window: the window is shown, the driver acts on it as a user would (types,
// clicks), and the window is closed if the driver left it open. No nested
// event loop and no timer is needed to script a dialog.
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace ui {

// A driver claims the windows its matcher accepts and acts on them once they
// are shown.
using ModalMatchFn = std::function<bool(const QDialog& window)>;
using ModalActFn = std::function<void(QDialog& window)>;

// Registers a driver; the newest registration is asked first. Returns an id
// for removeModalDriver.
int addModalDriver(ModalMatchFn matches, ModalActFn act);
void removeModalDriver(int id);

// What happens to a modal window that no driver claims. The default runs the
// window's own modal loop (QDialog::exec); tests install a handler that
// reports the unexpected window and closes it.
using UnclaimedModalFn = std::function<int(QDialog& window)>;
UnclaimedModalFn setUnclaimedModalHandler(UnclaimedModalFn handler);

// Shows window modally and returns its result code (QDialog::Accepted,
// QDialog::Rejected or what the window set with done()). A nested loop
// (vb/NestedLoop.h): when the window of the handler showing it went
// meanwhile, vb::HandlerStopped ends that handler instead.
int execModal(QDialog& window);
// The show alone, for a caller that brackets it as a nested loop itself
// (ui::Form::showModal, which first does its own bookkeeping).
int showModalWindow(QDialog& window);

// Number of modal windows being shown right now (nested shows count).
int modalDepth();
// Number of modal shows that have ended so far: a caller that sees it change
// across a command knows a modal window opened and closed meanwhile.
int modalShowsEnded();

} // namespace ui
