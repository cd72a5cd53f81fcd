#pragma once
// While a lock screen is up, nothing of the work behind it can be read on the
// unattended workstation: every other window of the program (the main
// window, each form, modal or not, each box) is drawn as one plain colour
// over its whole content, and so is each window shown meanwhile (a notice a
// timer opens), but for the boxes the lock screen asks itself. Nothing behind
// changes: once the lock ends, each window shows again as it was, with its
// focus, its typed text and its dialogs.
#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Lives with the lock screen's window `shown` (its child): conceals the others
// each time it is shown, until it is hidden.
class ConcealedWindows : public QObject {
public:
    explicit ConcealedWindows(QWidget& shown);
    ~ConcealedWindows() override;
    ConcealedWindows(const ConcealedWindows&) = delete;
    ConcealedWindows& operator=(const ConcealedWindows&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin();
    void end();
    void conceal(QWidget* window);
    // The window shown, or one it opened (its boxes are kept above it).
    bool belongsToShown(const QWidget* window) const;

    QPointer<QWidget> shown_;
    QList<QPointer<QWidget>> covers_;
    bool concealing_ = false;
};

} // namespace ui
