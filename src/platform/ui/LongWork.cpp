#include "platform/ui/LongWork.h"

#include "platform/ui/HandlerFrames.h"
#include "platform/vb/NestedLoop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

namespace ui {

namespace {

ProgressPresenter* current = nullptr;
LongWork* innermost = nullptr;
WorkClock clock;

// How often the windows get their events during the work: often enough to
// paint and take Cancel at once, seldom enough to cost the work nothing.
constexpr qint64 kEventsEveryMs = 40;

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

    bool advance(const QString& detail, qint64 elapsedMs) override
    {
        if (cancelled_)
            return false;
        if (elapsedMs < nextEventsAt_ || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return true; // not due yet, or a command-line tool has nobody to ask
        nextEventsAt_ = elapsedMs + kEventsEveryMs;
        if (!dialog_ && elapsedMs >= showAfterMs_)
            show(detail);
        if (!dialog_) {
            // The windows repaint (a dialog just closed leaves no trace on
            // them), but no key or click reaches them: nothing may start
            // beside the work.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        }
        if (detail != shown_) {
            shown_ = detail;
            dialog_->setLabelText(what_ + u'\n' + detail);
        }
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
    void show(const QString& detail)
    {
        dialog_ = new QProgressDialog;
        dialog_->setObjectName(QStringLiteral("dlgProgress"));
        dialog_->setWindowTitle(QStringLiteral("Please wait"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setRange(0, 0); // how long is not known: a busy bar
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
        shown_ = detail;
        dialog_->setLabelText(what_ + u'\n' + detail);
        dialog_->show();
        // Cancel is pointed at with the ordinary pointer, not the hourglass.
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }

    int showAfterMs_;
    QString what_;
    QString shown_;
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

WorkClock setWorkClock(WorkClock replacement)
{
    WorkClock previous = std::move(clock);
    clock = std::move(replacement);
    return previous;
}

qint64 workClockNow()
{
    return now();
}

LongWork::LongWork(const QString& what)
{
    // Work inside other work reports to the window already there.
    if (innermost)
        return;
    if (current) {
        presenter_ = current;
    } else {
        owned_ = makeProgressWindow();
        presenter_ = owned_.get();
    }
    innermost = this;
    started_ = now();
    presenter_->begin(what);
    // A statement of the work says how far it is while it runs: its own
    // time (a sort before the first row) shows the window too.
    // A statement of a handler whose window went meanwhile stops too.
    previousWait_ = db::setStatementWaitHook([this] { return advance(detail_) && !currentHandlerStopped(); });
}

LongWork::~LongWork()
{
    if (!presenter_)
        return;
    db::setStatementWaitHook(std::move(previousWait_));
    presenter_->end();
    innermost = nullptr;
}

bool LongWork::advance(const QString& detail)
{
    return presenter_->advance(detail, now() - started_);
}

bool longWorkRunning()
{
    return innermost != nullptr;
}

void reportProgress(const QString& detail)
{
    LongWork* work = innermost;
    if (!work)
        return;
    work->detail_ = detail;
    // The windows take their events meanwhile: the work's handler goes on
    // only if its window is still there afterwards.
    const vb::NestedLoop loop;
    if (loop.skipped())
        return;
    const bool goOn = work->advance(detail);
    loop.returned();
    if (!goOn)
        throw WorkCancelled();
}

} // namespace ui
