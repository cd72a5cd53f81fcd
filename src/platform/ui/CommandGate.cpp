#include "platform/ui/CommandGate.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/EntryGridEditor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>

namespace ui {

namespace {

// A control inside a date picker: clicking into it edits the date.
bool insidePicker(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const DatePicker*>(w))
            return true;
    return false;
}

class CommandGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QWidget* window = nullptr;
        switch (event->type()) {
        case QEvent::Shortcut: window = shortcutWindow(watched); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: window = clickWindow(watched, static_cast<QMouseEvent*>(event)); break;
        case QEvent::ContextMenu: window = ownWindow(watched); break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                window = ownWindow(watched);
            break;
        }
        default: return false;
        }
        // A message shown while settling runs events of its own.
        if (!window || settling_)
            return false;
        settling_ = true;
        // What a cell editor holds first: its commit may say things of its own.
        const bool settled = EntryGridEditor::settleWindow(window, watched) && DatePicker::settleWindow(window);
        settling_ = false;
        return !settled; // refused: the key or click goes no further
    }

private:
    // The window of a control that may run a command, or nullptr: popups
    // (a menu open, a date picker's calendar) settle nothing. A control that
    // does not cause validation (a Close) settles all the same: it skips
    // only the checks of the box it is reached from (FocusValidator.h).
    static QWidget* ownWindow(QObject* watched)
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w)
            return nullptr;
        QWidget* window = w->window();
        return window->windowType() == Qt::Popup ? nullptr : window;
    }

    static QWidget* shortcutWindow(QObject* watched)
    {
        // A caption's access key only moves the focus to its box: leaving a
        // box checks it already.
        if (qobject_cast<QLabel*>(watched))
            return nullptr;
        if (watched->isWidgetType())
            return ownWindow(watched);
        // An action's or a shortcut's key acts in the window that has the keys.
        return QApplication::activeWindow();
    }

    static QWidget* clickWindow(QObject* watched, const QMouseEvent* event)
    {
        if (event->button() != Qt::LeftButton)
            return nullptr;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || insidePicker(w))
            return nullptr;
        // A button, a menu bar's title, and a double-click anywhere (a row
        // opened) run commands; other clicks move the focus at most, which
        // checks the box left.
        const bool runs = qobject_cast<QAbstractButton*>(w) || qobject_cast<QMenuBar*>(w)
                          || event->type() == QEvent::MouseButtonDblClick;
        return runs ? ownWindow(watched) : nullptr;
    }

    bool settling_ = false;
};

} // namespace

void installCommandGate()
{
    static CommandGate* gate = nullptr;
    if (!gate && qApp) {
        gate = new CommandGate(qApp);
        qApp->installEventFilter(gate);
    }
}

} // namespace ui
