#include "platform/ui/EventGuard.h"

#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <QScopedValueRollback>

namespace ui {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUncaughtError(std::current_exception());
        return false;
    }
}

void showUncaughtError(std::exception_ptr error)
{
    static bool showing = false;
    QString description;
    try {
        std::rethrow_exception(error);
    } catch (const vb::AppError& e) {
        description = e.description();
    } catch (const std::exception& e) {
        description = QString::fromLocal8Bit(e.what());
    } catch (...) {
        description = QStringLiteral("An unexpected error occurred.");
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    if (showing)
        return;
    QScopedValueRollback<bool> guard(showing, true);
    vb::MsgBox(description, vb::vbCritical);
}

} // namespace ui
