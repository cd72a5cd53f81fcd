#pragma once
// While long work runs or a statement waits (ui/LongWork.h), the windows
// behind it take no key or click: nothing may start beside the work, and a
// key typed meanwhile is not kept to act once it ends (Esc closing the window
// the moment a long list arrives). Esc pressed there cancels the work, as Esc
// on its progress window does. Windows shown since the work began (its
// progress window, a box it asks) take their input as ever.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class WorkInput : public QObject {
public:
    WorkInput();
    ~WorkInput() override;
    WorkInput(const WorkInput&) = delete;
    WorkInput& operator=(const WorkInput&) = delete;

    // Esc was pressed in a window behind the work.
    bool escaped() const { return escaped_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool behind(const QWidget* widget) const;

    QList<QPointer<QWidget>> behind_; // the windows there when the work began
    bool escaped_ = false;
};

} // namespace ui
