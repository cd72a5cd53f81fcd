#include "platform/ui/Blink.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace ui {

// The one timer of every blink: a single shot set for the earliest blink due.
class BlinkClock : public QObject {
public:
    static BlinkClock& instance()
    {
        static BlinkClock* clock = new BlinkClock; // lives as long as the event loop
        return *clock;
    }

    void add(Blink* blink)
    {
        remove(blink);
        const qint64 now = time_.elapsed();
        const qint64 step = std::max(1, blink->interval_);
        // Due on a multiple of its interval, so that blinks whose intervals
        // divide each other step together.
        blink->due_ = (now / step + 1) * step;
        blinks_.append(blink);
        schedule();
    }
    void remove(Blink* blink)
    {
        if (blinks_.removeAll(blink) > 0)
            schedule();
    }
    int running() const { return int(blinks_.size()); }
    bool has(Blink* blink) const { return blinks_.contains(blink); }

private:
    BlinkClock()
    {
        time_.start();
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    }

    void schedule()
    {
        if (blinks_.isEmpty()) {
            timer_.stop();
            return;
        }
        qint64 next = blinks_.first()->due_;
        for (const Blink* b : std::as_const(blinks_))
            next = std::min(next, b->due_);
        timer_.start(int(std::max<qint64>(0, next - time_.elapsed())));
    }

    void step()
    {
        const qint64 now = time_.elapsed();
        QList<QPointer<Blink>> due;
        for (Blink* b : std::as_const(blinks_))
            if (b->due_ <= now) {
                const qint64 step = std::max(1, b->interval_);
                // A late wake-up skips the steps it missed rather than catch up.
                b->due_ = (now / step + 1) * step;
                due.append(b);
            }
        // Set again before any step runs: a step that fails leaves the clock going.
        schedule();
        for (const QPointer<Blink>& b : due)
            if (b && b->active_)
                emit b->timeout();
    }

    QElapsedTimer time_;
    QTimer timer_;
    QList<Blink*> blinks_;
};

Blink::Blink(int intervalMs, QObject* parent)
    : QObject(parent)
    , interval_(intervalMs)
{
}

Blink::~Blink()
{
    BlinkClock::instance().remove(this);
}

void Blink::setInterval(int ms)
{
    interval_ = ms;
    if (isStepping())
        BlinkClock::instance().add(this);
}

void Blink::start()
{
    if (active_)
        return;
    active_ = true;
    follow();
}

void Blink::stop()
{
    if (!active_)
        return;
    active_ = false;
    follow();
}

void Blink::showsOn(const QList<QWidget*>& widgets)
{
    for (const QPointer<QWidget>& w : std::as_const(shownOn_))
        if (w)
            w->removeEventFilter(this);
    shownOn_.clear();
    for (QWidget* w : widgets) {
        shownOn_.append(w);
        w->installEventFilter(this);
    }
    follow();
}

bool Blink::isStepping() const
{
    if (!active_)
        return false;
    if (shownOn_.isEmpty())
        return true;
    return std::any_of(shownOn_.begin(), shownOn_.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); });
}

bool Blink::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        follow();
    return false;
}

void Blink::follow()
{
    BlinkClock& clock = BlinkClock::instance();
    if (!isStepping())
        clock.remove(this);
    else if (!clock.has(this))
        clock.add(this);
}

int Blink::running()
{
    return BlinkClock::instance().running();
}

} // namespace ui
