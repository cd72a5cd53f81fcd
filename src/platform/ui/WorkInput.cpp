#include "platform/ui/WorkInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

WorkInput::WorkInput()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            behind_.append(window);
    QCoreApplication::instance()->installEventFilter(this);
}

WorkInput::~WorkInput()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WorkInput::behind(const QWidget* widget) const
{
    const QWidget* window = widget->window();
    for (const QPointer<QWidget>& w : behind_)
        if (w == window)
            return true;
    return false;
}

bool WorkInput::eventFilter(QObject* watched, QEvent* event)
{
    if (!isUserInput(event->type()) || !watched->isWidgetType() || !behind(static_cast<QWidget*>(watched)))
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        escaped_ = escaped_ || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
        break;
    case QEvent::Shortcut:
        escaped_ = escaped_ || static_cast<QShortcutEvent*>(event)->key() == QKeySequence(Qt::Key_Escape);
        break;
    default:
        break;
    }
    return true;
}

} // namespace ui
