#include "platform/ui/FocusValidator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QWidget>

namespace ui {

namespace {
const char* const kCausesValidation = "causesValidation";
// A check runs, or a refusal puts the focus back, in some validator: the
// focus moving meanwhile in that window (back from the check's message,
// through the control a refusal leaves) is no box left for any validator to
// check. A window the check opens (a list to pick from) checks its own.
QPointer<QWidget> checkedWindow;

class CheckRunning {
public:
    explicit CheckRunning(QWidget* box) : outer_(checkedWindow) { checkedWindow = box->window(); }
    ~CheckRunning() { checkedWindow = outer_; }
    CheckRunning(const CheckRunning&) = delete;
    CheckRunning& operator=(const CheckRunning&) = delete;

private:
    QPointer<QWidget> outer_;
};
} // namespace

void setCausesValidation(QWidget* control, bool causes)
{
    control->setProperty(kCausesValidation, causes);
}

bool causesValidation(const QWidget* control)
{
    const QVariant v = control->property(kCausesValidation);
    return !v.isValid() || v.toBool();
}

FocusValidator::FocusValidator(QObject* parent)
    : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusValidator::focusChanged);
}

void FocusValidator::watch(QWidget* box, Check check)
{
    checks_.insert(box, std::move(check));
    connect(box, &QObject::destroyed, this, [this, box] { checks_.remove(box); });
}

bool FocusValidator::validate(QWidget* box)
{
    auto it = checks_.find(box);
    return it == checks_.end() || (*it)();
}

bool FocusValidator::validateOwed()
{
    QPointer<QWidget> box = pending_;
    pending_ = nullptr;
    if (!box || checking_)
        return true;
    const CheckRunning running(box);
    checking_ = true;
    const bool ok = validate(box);
    checking_ = false;
    if (!ok && box) {
        checking_ = true; // back in the box without checking it again
        box->setFocus(Qt::OtherFocusReason);
        lastFocused_ = box;
        checking_ = false;
    }
    return ok;
}

bool FocusValidator::watchesWindow(const QWidget* window) const
{
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it)
        if (it.key()->window() == window)
            return true;
    return false;
}

void FocusValidator::focusChanged(QWidget* old, QWidget* now)
{
    // A change another validator's refusal has already undone is stale.
    if (checking_ || (checkedWindow && now && now->window() == checkedWindow) || now != QApplication::focusWidget())
        return;
    // A filter left from a refusal reached by keyboard is stale now.
    if (swallowRelease_) {
        qApp->removeEventFilter(this);
        swallowRelease_ = nullptr;
    }
    if (!now || !watchesWindow(now->window()))
        return;
    // The control the focus leaves in this window. The focus may come from
    // outside it (a combo's list, another window, or the window made active
    // again after the click that moved the focus): then it is the control
    // that had the focus here last.
    QWidget* left = old && old->window() == now->window() ? old : lastFocused_.data();
    lastFocused_ = now;
    // A box left for a control that takes the focus without the check still
    // owes it: it runs when the focus next reaches a control that causes
    // validation, wherever the focus went in between.
    if (pending_ && pending_->window() == now->window() && left != pending_)
        left = pending_;
    if (!left || left->window() != now->window() || !checks_.contains(left))
        return;
    if (left == now) {
        pending_ = nullptr; // back in the box: its check runs when it is left again
        return;
    }
    if (!causesValidation(now)) {
        pending_ = left;
        return;
    }
    pending_ = nullptr;
    const CheckRunning running(left);
    checking_ = true;
    const bool ok = validate(left);
    if (!ok) {
        left->setFocus(Qt::OtherFocusReason);
        lastFocused_ = left;
        // The press that moved the focus must not act where it landed (the
        // focus moves before the control sees the press): no click of a
        // button, no list of a combo opened, no caret placed in a box.
        if (qobject_cast<QAbstractButton*>(now) || QGuiApplication::mouseButtons() != Qt::NoButton) {
            swallowRelease_ = now;
            qApp->installEventFilter(this);
        }
    }
    checking_ = false;
}

bool FocusValidator::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    // The press lands on the control that took the focus, or on a part of
    // it (the box inside a date picker).
    auto* w = qobject_cast<QWidget*>(watched);
    if (!swallowRelease_ || !w || (w != swallowRelease_ && !swallowRelease_->isAncestorOf(w)))
        return false;
    if (type == QEvent::MouseButtonRelease) {
        qApp->removeEventFilter(this);
        swallowRelease_ = nullptr;
    }
    return true;
}

} // namespace ui
