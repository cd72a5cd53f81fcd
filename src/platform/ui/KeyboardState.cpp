#include "platform/ui/KeyboardState.h"

#include "platform/ui/XDisplay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

namespace {
constexpr unsigned kUseCoreKeyboard = 0x0100;
constexpr unsigned kCapsLockIndicator = 0x1;
} // namespace

KeyboardState& KeyboardState::instance()
{
    static KeyboardState* state = new KeyboardState; // lives with the application
    return *state;
}

KeyboardState::KeyboardState()
    : QObject(qApp)
    , x_(XDisplay::open())
{
    if (qApp)
        qApp->installEventFilter(this);
}

KeyboardState::~KeyboardState() = default;

bool KeyboardState::capsLock() const
{
    using GetIndicatorState = int (*)(void*, unsigned, unsigned*);
    if (x_) {
        if (auto get = reinterpret_cast<GetIndicatorState>(x_->symbol("XkbGetIndicatorState"))) {
            unsigned state = 0;
            if (get(x_->display(), kUseCoreKeyboard, &state) == 0)
                return state & kCapsLockIndicator;
        }
    }
    return caps_;
}

bool KeyboardState::eventFilter(QObject* watched, QEvent* event)
{
    // A key passes the filter at its window, at the focused control and at
    // each parent it goes on to: counted once, at the focused control.
    if (event->type() != QEvent::KeyPress || !event->spontaneous())
        return false;
    if (watched != static_cast<QObject*>(QApplication::focusWidget()))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->isAutoRepeat())
        return false;
    if (key->key() == Qt::Key_CapsLock) {
        caps_ = !caps_;
        emit changed();
    } else if (key->key() == Qt::Key_Insert) {
        insert_ = !insert_;
        emit changed();
    }
    return false;
}

} // namespace ui
