#include "dialogs/KeyFilters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

namespace dialogs {

namespace {

class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    EventHook(QWidget* widget, QEvent::Type type, Handler handler)
        : QObject(widget)
        , type_(type)
        , handler_(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == type_ && handler_(event);
    }

private:
    QEvent::Type type_;
    Handler handler_;
};

class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

void onKeyPress(QWidget* widget, std::function<bool(int, const QString&)> action)
{
    new EventHook(widget, QEvent::KeyPress, [action](QEvent* e) {
        auto* key = static_cast<QKeyEvent*>(e);
        return action(key->key(), key->text());
    });
}

void onKeyRelease(QWidget* widget, std::function<bool(int, const QString&)> action)
{
    new EventHook(widget, QEvent::KeyRelease, [action](QEvent* e) {
        auto* key = static_cast<QKeyEvent*>(e);
        return action(key->key(), key->text());
    });
}

void onEnter(QWidget* widget, std::function<void()> action)
{
    onKeyPress(widget, [action](int key, const QString&) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        action();
        return true;
    });
}

void onFocusIn(QWidget* widget, std::function<void()> action)
{
    new EventHook(widget, QEvent::FocusIn, [action](QEvent*) {
        action();
        return false;
    });
}

void selectAllOnFocus(QLineEdit* box)
{
    // After the box's own focus handling, which may place the caret.
    new EventHook(box, QEvent::FocusIn, [box](QEvent* e) {
        static_cast<QObject*>(box)->event(e);
        box->selectAll();
        return true;
    });
}

void upperCaseInput(QLineEdit* box)
{
    box->setValidator(new UpperCaseValidator(box));
}

} // namespace dialogs
