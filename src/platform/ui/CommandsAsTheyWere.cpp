#include "platform/ui/CommandsAsTheyWere.h"

#include "platform/ui/HeldCommands.h"

#include <QAbstractButton>
#include <QPointer>
#include <QVector>
#include <QWidget>

namespace ui {

namespace {

using Buttons = QVector<QPointer<QAbstractButton>>;

// One entry per key or click being handled, innermost last (a handler's box
// or progress window delivers keys of its own meanwhile).
QVector<Buttons>& kept()
{
    static QVector<Buttons> stack;
    return stack;
}

bool beginsACommand(const QWidget* receiver, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Timer:
        // An access key presses its button a moment later, by the button's timer.
        return qobject_cast<const QAbstractButton*>(receiver) != nullptr;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

} // namespace

CommandsBeforeInput::CommandsBeforeInput(QObject* receiver, const QEvent* event)
{
    const auto* widget = receiver && receiver->isWidgetType() ? static_cast<QWidget*>(receiver) : nullptr;
    if (!widget || !beginsACommand(widget, event))
        return;
    Buttons enabled;
    // Only buttons the program left enabled itself: one disabled with its
    // container comes back with the container.
    for (QAbstractButton* button : widget->window()->findChildren<QAbstractButton*>())
        if (!button->testAttribute(Qt::WA_ForceDisabled))
            enabled.append(button);
    kept().append(enabled);
    kept_ = true;
    window_ = widget->window();
}

CommandsBeforeInput::~CommandsBeforeInput()
{
    if (!kept_)
        return;
    kept().removeLast();
    if (window_)
        releaseIfChanged(window_);
}

void giveCommandsBack()
{
    if (kept().isEmpty())
        return;
    for (const QPointer<QAbstractButton>& button : kept().constLast())
        if (button && button->testAttribute(Qt::WA_ForceDisabled))
            button->setEnabled(true);
}

} // namespace ui
