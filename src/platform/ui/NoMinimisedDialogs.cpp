#include "platform/ui/NoMinimisedDialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

class MinimiseWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !window->isMinimized() || (window->windowFlags() & Qt::WindowMinimizeButtonHint))
            return false;
        // After the window manager's own handling of the change has run.
        QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
            if (!w || !w->isMinimized())
                return;
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
            w->show();
            w->raise();
            w->activateWindow();
        });
        return false;
    }
};

} // namespace

void keepDialogsFromMinimising(QCoreApplication& application)
{
    static QPointer<QObject> installed;
    if (installed && installed->parent() == &application)
        return;
    installed = new MinimiseWatch(&application);
    application.installEventFilter(installed);
}

} // namespace ui
