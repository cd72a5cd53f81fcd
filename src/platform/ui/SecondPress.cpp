#include "platform/ui/SecondPress.h"

#include "platform/vb/NestedLoop.h"

#include <QGuiApplication>
#include <algorithm>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

namespace ui {

namespace {

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

// A window whose coming or going moves what a press lands on (a tool
// window too): not a menu, a list dropped down, a tip, nor a window shown
// without ever taking the keys (the animated character).
bool movesPresses(const QObject* watched)
{
    const auto* w = qobject_cast<const QWidget*>(watched);
    if (!w || !w->isWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating))
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

} // namespace

SecondPress::SecondPress() = default;

unsigned long SecondPress::windows() const
{
    return windows_ + vb::NestedLoop::answersAsked();
}

const SecondPress::Press* SecondPress::Recent::before(unsigned long time) const
{
    const Press* found = nullptr;
    for (const Press& p : presses_)
        if (p.time < time && (!found || p.time > found->time))
            found = &p;
    return found;
}

bool SecondPress::Recent::seen(unsigned long time) const
{
    return std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.time == time; });
}

void SecondPress::Recent::add(const Press& press)
{
    constexpr qsizetype kKept = 16;
    presses_.append(press);
    if (presses_.size() > kKept)
        presses_.removeFirst();
}

bool SecondPress::isSecond(const Recent& delivered, int what, unsigned long time, int interval) const
{
    // The same press again (reaching a parent, or its double-click) is no
    // second one.
    if (delivered.seen(time))
        return false;
    const Press* first = delivered.before(time);
    return first && first->what == what && time - first->time <= unsigned(std::max(interval, 100))
           && windows() != first->windows;
}

bool SecondPress::consumed(Recent& delivered, Consumed& last, int what, int gesture, unsigned long time,
                           int interval)
{
    if (time == 0)
        return false;
    if (last.what == what && last.at == time)
        return true; // the consumed press again, reaching a parent
    if (isSecond(delivered, gesture, time, interval)) {
        last = Consumed{what, time};
        return true;
    }
    if (!delivered.seen(time))
        delivered.add(Press{gesture, time, windows()});
    return false;
}

bool SecondPress::consumes(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
        if (movesPresses(watched))
            ++windows_;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        return consumed(mouse_, buttonConsumed_, int(mouse->button()), int(mouse->button()), mouse->timestamp(),
                        QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (buttonConsumed_.what == 0 || int(mouse->button()) != buttonConsumed_.what)
            return false;
        buttonConsumed_.what = 0;
        return true;
    }
    case QEvent::ShortcutOverride: {
        // Asked once of each key press before its shortcut or the key itself.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isModifier(key->key())
            || !consumed(key_, keyConsumed_, key->key(), key->key() | int(key->modifiers()), key->timestamp(),
                         QGuiApplication::styleHints()->keyboardInputInterval()))
            return false;
        key->accept(); // no shortcut: the key comes as a key, to be consumed
        return true;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        return keyConsumed_.what != 0 && key->key() == keyConsumed_.what && key->timestamp() == keyConsumed_.at;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (keyConsumed_.what == 0 || key->key() != keyConsumed_.what || key->isAutoRepeat())
            return false;
        keyConsumed_.what = 0;
        return true;
    }
    default:
        return false;
    }
}

} // namespace ui
