#include "platform/ui/DisabledButtons.h"

#include "platform/ui/CommandGate.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>

namespace ui {

namespace {

// The reason of one button, kept as its child; it watches the button's
// clicks while the button is disabled.
class DisabledButtonReason : public QObject {
public:
    DisabledButtonReason(QAbstractButton* button, std::function<void()> reason)
        : QObject(button), button_(button), reason_(std::move(reason))
    {
        button->installEventFilter(this);
    }

    // The reason is asked for once the event that asked is over: it may show
    // a message box or close the window the button is on.
    void ask()
    {
        QMetaObject::invokeMethod(
            this, [this] { reason_(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != button_ || button_->isEnabled() || event->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !button_->rect().contains(mouse->position().toPoint()))
            return false;
        ask();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
    std::function<void()> reason_;
};

// The access key of a button's text: the letter after a single "&".
QChar accessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toUpper();
        ++i; // "&&" is an ampersand shown
    }
    return {};
}

} // namespace

void sayWhyWhenDisabled(QAbstractButton* button, std::function<void()> reason)
{
    if (button)
        new DisabledButtonReason(button, std::move(reason));
}

bool pressDisabledButton(QWidget* window, QChar letter)
{
    if (!window || letter.isNull())
        return false;
    const QChar wanted = letter.toUpper();
    QPointer<QAbstractButton> button;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (!b->isEnabled() && b->isVisible() && b->window() == window && accessKey(b->text()) == wanted) {
            button = b;
            break;
        }
    if (!button)
        return false;
    // As a click on it: what was typed is taken first, and a refusal, or a
    // line a code just brought, keeps the command waiting.
    if (!settleBeforeCommand(window, button) || !button)
        return true;
    if (button->isEnabled() && button->isVisible()) {
        button->animateClick(); // as an enabled button's access key presses it
        return true;
    }
    for (QObject* child : button->children())
        if (auto* reason = dynamic_cast<DisabledButtonReason*>(child)) {
            reason->ask();
            break;
        }
    return true;
}

} // namespace ui
