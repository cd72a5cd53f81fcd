#include "platform/ui/CommandGate.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/SecondPress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <functional>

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

// A message shown while settling runs events of its own: they settle nothing.
bool gateSettling = false;

bool settleOnce(const std::function<bool()>& settleWindow)
{
    if (gateSettling)
        return true;
    const QScopedValueRollback<bool> settling(gateSettling, true);
    return settleWindow();
}

class CommandGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A second press whose window went goes nowhere, and settles nothing.
        if (secondPress_.consumes(watched, event))
            return true;
        QWidget* window = nullptr;
        bool escape = false;
        switch (event->type()) {
        case QEvent::Shortcut: window = shortcutWindow(watched); break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: window = clickWindow(watched, static_cast<QMouseEvent*>(event)); break;
        case QEvent::ContextMenu: window = ownWindow(watched); break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                window = ownWindow(watched);
            escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
            if (escape)
                window = ownWindow(watched);
            break;
        }
        default: return false;
        }
        if (!window)
            return false;
        // Esc takes what a cell holds typed (its editor is the window's own
        // control, so it is named as none); a date box stays as it is.
        const bool settled = escape ? settleBeforeClosing(window) : settleBeforeCommand(window, watched);
        return !settled; // refused: the key or click goes no further
    }

private:
    SecondPress secondPress_;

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
};

} // namespace

void installCommandGate()
{
    static QPointer<CommandGate> gate;
    if (!qApp)
        return;
    if (!gate)
        gate = new CommandGate(qApp);
    // Installed again, it goes first: before a form's key preview, whose Esc
    // or Enter would act before what was typed is taken.
    qApp->installEventFilter(gate);
}

bool settleBeforeCommand(QWidget* window, const QObject* through)
{
    // What a cell editor holds first: its commit may say things of its own.
    return settleOnce([&] {
        return EntryGridEditor::settleWindow(window, through, EntryGridEditor::Answered::AskedAgain)
               && DatePicker::settleWindow(window);
    });
}

bool settleBeforeClosing(QWidget* window)
{
    return settleOnce([&] { return EntryGridEditor::settleWindow(window, nullptr); });
}

} // namespace ui
