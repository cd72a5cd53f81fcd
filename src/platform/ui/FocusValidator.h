#pragma once
// Validate-on-leave: a box's check runs when the focus leaves it for a
// control that causes validation, however the focus moves (a key, a click, an
// accelerator, a pick in a combo's list, a click that reaches the window
// before it is active again), and a failed check keeps the focus in the box;
// a button that had been pressed then does not act. Controls marked with
// setCausesValidation(false) (Print, Close) take the focus without the check;
// the check is still owed and runs as soon as the focus reaches a control
// that causes validation. The date boxes and the cell editors are settled
// before any command all the same (CommandGate.h).
// Handlers should still run the check themselves before acting on the value.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

void setCausesValidation(QWidget* control, bool causes);
bool causesValidation(const QWidget* control);

class FocusValidator : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>; // true when the value may stand

    explicit FocusValidator(QObject* parent = nullptr);

    // Runs check when the focus leaves box.
    void watch(QWidget* box, Check check);
    // Runs the check of box now (for the action handlers).
    bool validate(QWidget* box);
    // Runs now the check a box still owes (it was left for a control that
    // skips the check); false when it fails, the focus then back in the box.
    // For a command that skips the check but acts on the values.
    bool validateOwed();
    bool owesCheck() const { return pending_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    bool watchesWindow(const QWidget* window) const;

    QHash<QWidget*, Check> checks_;
    QPointer<QWidget> swallowRelease_;
    QPointer<QWidget> lastFocused_; // in a window of the watched boxes
    QPointer<QWidget> pending_;     // a box left without its check
    bool checking_ = false;
};

} // namespace ui
