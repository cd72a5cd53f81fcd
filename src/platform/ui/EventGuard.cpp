#include "platform/ui/EventGuard.h"

#include "platform/ui/AltChords.h"
#include "platform/ui/CommandsAsTheyWere.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/ui/NoMinimisedDialogs.h"
#include "platform/ui/Refusals.h"

#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/SupportLog.h"
#include "platform/vb/WorkCancelled.h"

#include <QScopedValueRollback>

namespace ui {

namespace {

// Qt's own event loop rather than GLib's, chosen before the application
// object makes its loop. The program runs no GLib code, and GLib's loop makes
// a system call for every event posted: a third of the time a work form's
// window takes to open. A choice already in the environment stands.
int& withQtEventLoop(int& argc)
{
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    return argc;
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(withQtEventLoop(argc), argv)
{
    dropUnmatchedAltChords(*this);
    keepDialogsFromMinimising(*this);
    vb::setHandlerStoppedCheck(&currentHandlerStopped);
}

GuardedApplication::~GuardedApplication()
{
    vb::setHandlerStoppedCheck(nullptr);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    const HandlerFrame frame(receiver);
    const CommandsBeforeInput commands(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const vb::HandlerStopped&) {
        // Its window went while it waited: it just ends.
        return false;
    } catch (const vb::WorkCancelled&) {
        // The user cancelled its wait or its work: nothing of it was kept,
        // and its commands are there to take again.
        giveCommandsBack();
        return false;
    } catch (...) {
        showUncaughtError(std::current_exception());
        return false;
    }
}

void showUncaughtError(std::exception_ptr error)
{
    static bool showing = false;
    QString description;
    const vb::AppError* refusal = nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const vb::HandlerStopped&) {
        return; // no error: the handler's window went while it waited
    } catch (const vb::WorkCancelled&) {
        giveCommandsBack(); // no error: the user cancelled the work
        return;
    } catch (const vb::AppError& e) {
        description = e.description();
        refusal = &e;
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("An unexpected error occurred.");
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (showing) {
        // Another error's box is open: this one is not shown, but support reads it.
        if (vb::supportLogActive())
            qCCritical(vb::logUi).noquote() << QStringLiteral("error not shown, another error's box being open: ")
                                                   + description;
        return;
    }
    QScopedValueRollback<bool> guard(showing, true);
    // A save's refusal is told as one (the error object lives as long as
    // the exception_ptr does).
    if (refusal && tellRefusal(*refusal))
        return;
    vb::MsgBox(description, vb::vbCritical);
}

} // namespace ui
