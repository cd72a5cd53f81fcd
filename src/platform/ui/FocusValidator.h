#pragma once
// Validate-on-leave: a box's check runs when the focus leaves it for a
// control that causes validation, and a failed check keeps the focus in the
// box; a button that had been pressed then does not act. Controls marked with
// setCausesValidation(false) (Print, Close) take the focus without the check.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);

    QHash<QWidget*, Check> checks_;
    QPointer<QWidget> swallowRelease_;
    bool checking_ = false;
};

} // namespace ui
