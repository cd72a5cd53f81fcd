#include "platform/ui/Blink.h"

#include "platform/ui/CoveredWindows.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QScopeGuard>
#include <QWindow>
#include <algorithm>
#include <limits>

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

    // Its source has stepped: the blink steps in this wake-up too.
    void dueNow(Blink* blink)
    {
        if (!has(blink))
            return;
        blink->due_ = time_.elapsed();
        if (!stepping_)
            schedule();
    }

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
        qint64 next = kNever;
        for (const Blink* b : std::as_const(blinks_))
            next = std::min(next, b->due_);
        if (next == kNever) {
            timer_.stop(); // none, or copies waiting for their sources
            return;
        }
        timer_.start(int(std::max<qint64>(0, next - time_.elapsed())));
    }

    void step()
    {
        const qint64 now = time_.elapsed();
        // A blink made due by another's step steps in a round after it.
        for (int round = 0; round < 3; ++round) {
            QList<QPointer<Blink>> due;
            for (Blink* b : std::as_const(blinks_))
                if (b->due_ <= now) {
                    const qint64 step = std::max(1, b->interval_);
                    // A late wake-up skips the steps it missed rather than
                    // catch up; a copy waits for its source's next step.
                    b->due_ = b->source_ ? kNever : (now / step + 1) * step;
                    due.append(b);
                }
            if (due.isEmpty())
                break;
            // Set again before any step runs: a step that fails leaves the clock going.
            schedule();
            stepping_ = true;
            const auto done = qScopeGuard([this] { stepping_ = false; });
            for (const QPointer<Blink>& b : due)
                if (b && b->active_)
                    emit b->timeout();
        }
        schedule();
    }

    static constexpr qint64 kNever = std::numeric_limits<qint64>::max();

    QElapsedTimer time_;
    QTimer timer_;
    QList<Blink*> blinks_;
    bool stepping_ = false;
};

Blink::Blink(int intervalMs, QObject* parent)
    : QObject(parent)
    , interval_(intervalMs)
{
    connect(&CoveredWindows::instance(), &CoveredWindows::changed, this, [this](QWindow* window) {
        if (windows_.contains(window))
            follow();
    });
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

void Blink::stepsAfter(Blink* source)
{
    if (source_)
        disconnect(source_, &Blink::timeout, this, nullptr);
    source_ = source;
    if (source)
        connect(source, &Blink::timeout, this, [this] { BlinkClock::instance().dueNow(this); });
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

namespace {

// Whether the widget can be seen: shown, and its window neither minimised
// nor wholly covered (the window system no longer exposes it).
bool onScreen(const QWidget* w)
{
    if (!w || !w->isVisible())
        return false;
    const QWidget* top = w->window();
    if (top->isMinimized())
        return false;
    const QWindow* handle = top->windowHandle();
    return !handle || (handle->isExposed() && !CoveredWindows::instance().isCovered(handle));
}

} // namespace

bool Blink::isStepping() const
{
    if (!active_)
        return false;
    if (shownOn_.isEmpty())
        return true;
    return std::any_of(shownOn_.begin(), shownOn_.end(), [](const QPointer<QWidget>& w) { return onScreen(w); });
}

bool Blink::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        follow();
        break;
    default:
        break;
    }
    return false;
}

void Blink::watchWindows()
{
    QList<QObject*> now;
    for (const QPointer<QWidget>& w : std::as_const(shownOn_)) {
        if (!w)
            continue;
        QWidget* top = w->window();
        if (top != w && !now.contains(top))
            now << top;
        if (QWindow* handle = top->windowHandle(); handle && !now.contains(handle)) {
            now << handle;
            CoveredWindows::instance().follow(handle);
        }
    }
    for (const QPointer<QObject>& o : std::as_const(windows_))
        if (o && !now.contains(o.data()))
            o->removeEventFilter(this);
    QList<QPointer<QObject>> kept;
    for (QObject* o : now) {
        if (!windows_.contains(o))
            o->installEventFilter(this);
        kept << o;
    }
    windows_ = kept;
}

void Blink::follow()
{
    watchWindows();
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
