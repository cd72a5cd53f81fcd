#pragma once
// Work that may last longer than a moment (a report's rows read and sorted,
// its pages laid out, printed or written to a file, its rows exported):
// while a LongWork is in scope, the code doing the work says how far it has
// come with reportProgress(), wherever it runs, and a statement it sends
// says so by itself while it runs (db/StatementWait.h). The program's windows
// keep painting meanwhile. From about a second on, a progress window shows
// what is being done and how far it is, with Cancel (and Esc); once the user
// cancelled, the next reportProgress() throws WorkCancelled (a statement
// stops and raises it), which unwinds the work before anything of it is
// kept. Without a LongWork reportProgress() does nothing, so code shared with
// work nobody may cancel (a slip printed inside a posting) reports freely.
//
//   ui::LongWork work(QStringLiteral("Preparing the report"));
//   ... ui::reportProgress(QStringLiteral("%1 rows read").arg(n)); ...
//
// The window is shown through a presenter, which tests replace, and the
// work's time is read from a clock tests may replace too.
#include "platform/db/StatementWait.h"
#include "platform/vb/WorkCancelled.h"

#include <QString>
#include <functional>
#include <memory>

namespace ui {

// Raised by reportProgress() once the user cancelled the work.
using WorkCancelled = vb::WorkCancelled;

class ProgressPresenter {
public:
    virtual ~ProgressPresenter() = default;
    // Work began: what is being done.
    virtual void begin(const QString& what) = 0;
    // How far it has come, and how long it has run; false once the user
    // cancelled it. Called often (between two steps of a statement, for
    // every page): what it does costs little until it is due.
    virtual bool advance(const QString& detail, qint64 elapsedMs) = 0;
    // The work ended (done, failed or cancelled).
    virtual void end() = 0;
};

// Replaces the presenter (nullptr restores the progress window); returns
// the previous one (nullptr when the window was in use).
ProgressPresenter* setProgressPresenter(ProgressPresenter* presenter);

// The progress window: shown once the work has run showAfterMs, modal over
// the program's windows; Cancel (or Esc) cancels. Before it shows, the
// windows repaint (no key or click reaches them); once it shows, it takes
// Cancel too, every few hundredths of a second of the work.
std::unique_ptr<ProgressPresenter> makeProgressWindow(int showAfterMs = 1000);

// The clock the work's time is read from, in milliseconds; an empty one
// restores the system's steady clock. Returns the one it replaces.
using WorkClock = std::function<qint64()>;
WorkClock setWorkClock(WorkClock clock);
// That clock's reading now: what the program times itself by (a double
// press, the work's progress).
qint64 workClockNow();

class LongWork {
public:
    explicit LongWork(const QString& what);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

private:
    friend void reportProgress(const QString& detail);
    bool advance(const QString& detail);

    ProgressPresenter* presenter_ = nullptr;
    std::unique_ptr<ProgressPresenter> owned_;
    qint64 started_ = 0;
    QString detail_; // said last: the statement running says it again
    db::StatementWaitHook previousWait_;
};

// True while a LongWork is in scope: the polls that read the database
// from a timer wait for their next tick instead of reading meanwhile.
bool longWorkRunning();

// How far the work in scope has come; throws WorkCancelled once the user
// cancelled it. Does nothing outside a LongWork.
void reportProgress(const QString& detail);

} // namespace ui
