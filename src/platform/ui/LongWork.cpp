#include "platform/ui/LongWork.h"

#include "platform/ui/HandlerFrames.h"
#include "platform/ui/WorkInput.h"
#include "platform/vb/NestedLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QThread>
#include <algorithm>

namespace ui {

namespace {

ProgressPresenter* current = nullptr;
LongWork* innermost = nullptr;
WorkClock clock;
// A statement's wait outside long work, shown as long work (watchDatabaseWaits).
std::unique_ptr<LongWork> statementWork;
void endKeptWait();
// The nested loops long work runs for itself (its progress, a statement's
// wait) open now: a wait kept between round trips goes on through them, as
// the work that runs them is that wait's.
int ownLoops = 0;
class OwnLoop {
public:
    OwnLoop() { ++ownLoops; }
    ~OwnLoop() { --ownLoops; }
    OwnLoop(const OwnLoop&) = delete;
    OwnLoop& operator=(const OwnLoop&) = delete;
};

// How often the windows get their events during the work: often enough to
// paint and take Cancel at once, seldom enough to cost the work nothing.
constexpr qint64 kEventsEveryMs = 40;
// A key or click this long before the work began did not start it.
constexpr qint64 kInputStartsWorkWithinMs = 5000;
// How long after the key that started it a statement's wait outside long
// work shows its window; before that it takes no events at all, so that a
// short wait runs nothing beside its statement.
constexpr qint64 kWaitShownAfterMs = 500;
// How long a progress window just shown may take to be put on the screen
// before it is drawn anyway.
constexpr int kShowingMs = 250;
// The bar's steps: the work's own count is shown as a share of this.
constexpr int kBarSteps = 1000;

qint64 now()
{
    if (clock)
        return clock();
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

// The time of the last key or click the program took, on the work's clock.
qint64 lastInputAt = -1;

class InputWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            lastInputAt = now();
            break;
        default:
            break;
        }
        return false;
    }
};

// Shows the window at once, drawn: on a busy machine it would otherwise wait
// for the next step of the work to be put on the screen and painted.
void drawNow(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (handle && !handle->isExposed()) {
        QEventLoop showing;
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &showing, &QEventLoop::quit);
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &showing, [&] {
            if (handle->isExposed())
                showing.quit();
        });
        giveUp.start(kShowingMs);
        check.start(5);
        showing.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window.repaint();
}

class ProgressWindow : public ProgressPresenter {
public:
    explicit ProgressWindow(int showAfterMs) : showAfterMs_(showAfterMs) {}
    ~ProgressWindow() override { end(); }

    void begin(const QString& what) override
    {
        what_ = what;
        cancelled_ = false;
        nextEventsAt_ = 0;
    }

    bool advance(const WorkStep& step, qint64 elapsedMs) override
    {
        if (cancelled_)
            return false;
        if (elapsedMs < nextEventsAt_ || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return true; // not due yet, or a command-line tool has nobody to ask
        nextEventsAt_ = elapsedMs + kEventsEveryMs;
        if (!dialog_ && elapsedMs >= showAfterMs_)
            show(step);
        if (!dialog_) {
            // The windows repaint (a dialog just closed leaves no trace on
            // them), but no key or click reaches them: nothing may start
            // beside the work.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        showStep(step);
        // The window redraws and takes Cancel between two steps of the work.
        QCoreApplication::processEvents();
        return !cancelled_;
    }

    void end() override
    {
        if (!dialog_)
            return;
        delete dialog_;
        dialog_ = nullptr;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    void show(const WorkStep& step)
    {
        dialog_ = new QProgressDialog;
        dialog_->setObjectName(QStringLiteral("dlgProgress"));
        dialog_->setWindowTitle(QStringLiteral("Please wait"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setMinimumWidth(360);
        // Cancel answers a click and Esc, never Enter or Space: a double
        // press of the command that started the work, whose second press
        // comes as the window shows, must not stop it. The button takes no
        // focus, so neither key reaches it, and it is nobody's default.
        for (QPushButton* cancel : dialog_->findChildren<QPushButton*>()) {
            cancel->setAutoDefault(false);
            cancel->setFocusPolicy(Qt::NoFocus);
        }
        QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [this] { cancelled_ = true; });
        shown_ = {};
        bar_ = -2;
        showStep(step);
        dialog_->show();
        // Cancel is pointed at with the ordinary pointer, not the hourglass.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        drawNow(*dialog_);
    }

    // The words and the bar: a count where the work knows its size, else a
    // busy bar.
    void showStep(const WorkStep& step)
    {
        if (step.detail != shown_) {
            shown_ = step.detail;
            dialog_->setLabelText(what_ + u'\n' + step.detail);
        }
        const int bar = step.total > 0 ? int(std::clamp(step.done, qint64(0), step.total) * kBarSteps / step.total) : -1;
        if (bar == bar_)
            return;
        if ((bar < 0) != (bar_ < 0) || bar_ == -2)
            dialog_->setRange(0, bar < 0 ? 0 : kBarSteps);
        if (bar >= 0)
            dialog_->setValue(bar);
        bar_ = bar;
    }

    int showAfterMs_;
    QString what_;
    QString shown_;
    int bar_ = -2; // the bar's value shown; -1 busy, -2 nothing yet
    bool cancelled_ = false;
    qint64 nextEventsAt_ = 0;
    QPointer<QProgressDialog> dialog_;
};

} // namespace

ProgressPresenter* setProgressPresenter(ProgressPresenter* presenter)
{
    ProgressPresenter* previous = current;
    current = presenter;
    return previous;
}

std::unique_ptr<ProgressPresenter> makeProgressWindow(int showAfterMs)
{
    return std::make_unique<ProgressWindow>(showAfterMs);
}

void watchUserInput()
{
    static QPointer<InputWatch> watch;
    if (!watch && qApp) {
        watch = new InputWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

WorkClock setWorkClock(WorkClock replacement)
{
    WorkClock previous = std::move(clock);
    clock = std::move(replacement);
    lastInputAt = -1; // a reading of the clock replaced
    return previous;
}

qint64 workClockNow()
{
    return now();
}

LongWork::LongWork(const QString& what)
{
    endKeptWait();
    // Work inside other work reports to the window already there.
    if (innermost)
        return;
    started_ = now();
    // The user has waited since the key that started the work.
    if (lastInputAt >= 0 && lastInputAt <= started_ && started_ - lastInputAt <= kInputStartsWorkWithinMs)
        started_ = lastInputAt;
    begin(what);
}

LongWork::LongWork(const QString& what, qint64 startedAt)
{
    started_ = startedAt;
    begin(what);
}

void LongWork::begin(const QString& what)
{
    if (current) {
        presenter_ = current;
    } else {
        owned_ = makeProgressWindow();
        presenter_ = owned_.get();
    }
    innermost = this;
    input_ = std::make_unique<WorkInput>();
    presenter_->begin(what);
    // A statement of the work says how far it is while it runs: its own
    // time (a sort before the first row) shows the window too, and so does
    // its wait for another workstation.
    previousWait_ = db::setStatementWaitHook([this] { return statementWaits(); });
}

LongWork::~LongWork()
{
    if (!presenter_)
        return;
    db::setStatementWaitHook(std::move(previousWait_));
    presenter_->end();
    input_.reset();
    innermost = nullptr;
}

bool LongWork::advance(const WorkStep& step)
{
    return presenter_->advance(step, now() - started_) && !input_->escaped();
}

bool LongWork::statementWaits()
{
    if (!presenter_)
        return true;
    // A statement of a handler whose window went meanwhile stops.
    if (currentHandlerStopped())
        return false;
    // What the statement waits for, unless it is the work's own reading,
    // which the work says itself where it says anything.
    WorkStep shown = step_;
    const db::StatementWait& wait = db::statementWait();
    if (wait.waitingFor != db::WaitingFor::Work || shown.detail.isEmpty())
        shown = WorkStep{statementWaitText(wait)};
    bool goOn = true;
    {
        // The windows take their events: the statement's handler goes on only
        // if its window is still there afterwards.
        const OwnLoop own;
        const vb::NestedLoop loop;
        goOn = advance(shown);
    }
    return goOn && !currentHandlerStopped();
}

bool longWorkRunning()
{
    return innermost != nullptr;
}

void reportProgress(const WorkStep& step)
{
    LongWork* work = innermost;
    if (!work)
        return;
    work->step_ = step;
    // The windows take their events meanwhile: the work's handler goes on
    // only if its window is still there afterwards.
    const OwnLoop own;
    const vb::NestedLoop loop;
    if (loop.skipped())
        return;
    const bool goOn = work->advance(step);
    loop.returned();
    if (!goOn)
        throw WorkCancelled();
}

QString statementWaitText(const db::StatementWait& wait)
{
    switch (wait.waitingFor) {
    case db::WaitingFor::Writer: return QStringLiteral("Waiting for another workstation to finish saving ...");
    case db::WaitingFor::Readers: return QStringLiteral("Waiting for other workstations to finish reading ...");
    case db::WaitingFor::Work: break;
    }
    if (wait.rows > 0)
        return QStringLiteral("Reading %L1 lines ...").arg(wait.rows);
    return wait.writes ? QStringLiteral("Saving ...") : QStringLiteral("Reading ...");
}

namespace {

bool onTheWindowsThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The window the user waits in, by its caption.
QString waitingWindowCaption()
{
    const QWidget* window = QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    const QString caption = window ? window->windowTitle().trimmed() : QString();
    return caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption;
}

// When the statement waiting outside long work began to wait, on the work's
// clock; -1: none waits.
qint64 waitStartedAt = -1;
// The handler whose statements to a server wait as one (its depth among the
// handlers running, ui/HandlerFrames.h); 0: the wait ends with its statement.
int waitingHandlerDepth = 0;

void endStatementWork()
{
    // Cleared first: the window's hiding may deliver events, and handlers end.
    std::unique_ptr<LongWork> work = std::move(statementWork);
    waitStartedAt = -1;
    waitingHandlerDepth = 0;
    work.reset();
}

// A wait kept between a handler's round trips ends, outside a statement,
// before a nested loop (a box, a modal window: the user is asked now) and
// before long work (which shows its own window).
void endKeptWait()
{
    if (waitStartedAt >= 0 && ownLoops == 0 && !db::statementRunning())
        endStatementWork();
}

} // namespace

// A statement waits outside long work: once its window is due, half a second
// after the key that started it, it becomes long work of its own until the
// statement ends. Before that it takes no events at all, so that a short
// wait runs nothing beside its statement. A command-line tool has no window
// to show.
bool LongWork::statementWaitsOutsideWork()
{
    if (!statementWork) {
        if (innermost || !qobject_cast<QApplication*>(QCoreApplication::instance()) || !onTheWindowsThread())
            return true;
        const qint64 at = now();
        if (waitStartedAt < 0) {
            waitStartedAt = lastInputAt >= 0 && lastInputAt <= at && at - lastInputAt <= kInputStartsWorkWithinMs
                ? lastInputAt
                : at;
            // A handler's round trips to a server wait as one: its window,
            // once shown, stays from one statement to the next.
            if (db::statementWait().betweenRoundTrips)
                waitingHandlerDepth = handlerDepth();
        }
        if (at - waitStartedAt < kWaitShownAfterMs)
            return true;
        statementWork.reset(new LongWork(waitingWindowCaption(), waitStartedAt));
    }
    return statementWork->statementWaits();
}

void LongWork::statementEnded()
{
    // The round trips of a handler still running wait on.
    if (waitingHandlerDepth > 0 && handlerDepth() >= waitingHandlerDepth)
        return;
    endStatementWork();
}

void handlerEnded()
{
    if (waitingHandlerDepth > 0 && handlerDepth() < waitingHandlerDepth)
        endStatementWork();
}

void watchDatabaseWaits()
{
    db::setStatementWaitHook(&LongWork::statementWaitsOutsideWork);
    db::setStatementEndHook(&LongWork::statementEnded);
    vb::setNestedLoopBeginHook(&endKeptWait);
}

} // namespace ui
