#pragma once
// A blink: a step (a label's next colour, a figure's next frame) taken every
// interval while it is started and what it changes is on screen. Every blink
// of the program is driven by one timer, which wakes the program only when
// some blink is due and does not run at all while none is; blinks of
// intervals that divide each other step in the same wake-up (each is due on
// its interval's multiples of one clock). Used as a QTimer would be.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace ui {

class Blink : public QObject {
    Q_OBJECT
public:
    explicit Blink(int intervalMs, QObject* parent = nullptr);
    ~Blink() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    // Started again while running, it keeps its steps as they were.
    void start();
    void stop();
    bool isActive() const { return active_; }

    // What its steps change: while none of them is on screen (hidden, in a
    // window not shown, minimised or wholly covered), the blink is started
    // but takes no step. None given: it steps whenever started.
    void showsOn(const QList<QWidget*>& widgets);
    // Started, and what it changes on screen: it takes its steps.
    bool isStepping() const;

    // A blink that copies what `source` steps (a label taking the pulse's
    // colour): after its first step it steps only in the wake-up its source
    // has stepped in, right after it. Between, a copy would change nothing.
    void stepsAfter(Blink* source);

    // The blinks taking steps now (tests and benchmarks).
    static int running();

signals:
    // The step; an error leaving it is the event loop's (the step comes again).
    void timeout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class BlinkClock;
    void follow(); // joins or leaves the clock as it is started and shown
    // Watches the windows of what it changes for being shown, minimised,
    // covered and uncovered.
    void watchWindows();
    QList<QPointer<QWidget>> shownOn_;
    QList<QPointer<QObject>> windows_;
    QPointer<Blink> source_;
    int interval_;
    bool active_ = false;
    qint64 due_ = 0; // on the clock's time
};

} // namespace ui
