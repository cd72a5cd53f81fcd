#pragma once
// Work that may last longer than a moment (a report's rows read and sorted,
// its pages laid out, printed or written to a file, its rows exported):
// while a LongWork is in scope, the code doing the work says what it is doing
// and, where it knows its size, how far it has come with reportProgress(),
// wherever it runs, and a statement it sends says so by itself while it runs
// (db/StatementWait.h). The program's windows keep painting meanwhile. Half a
// second after the key or click that started the work (watchUserInput()), a
// progress window shows what is being done, in words, with a bar that counts
// where the work knows its size (a busy bar where it does not), and Cancel
// (and Esc); once the user cancelled, the next reportProgress() throws
// WorkCancelled (a statement stops and raises it), which unwinds the work
// before anything of it is kept. Without a LongWork reportProgress() does
// nothing, so code shared with work nobody may cancel (a slip printed inside
// a posting) reports freely.
//
//   ui::LongWork work(QStringLiteral("Preparing the report"));
//   ... ui::reportProgress(QStringLiteral("%L1 of %L2 pages").arg(i).arg(n), i, n); ...
//
// Meanwhile the windows behind the work take no key or click, and Esc there
// cancels it too (ui/WorkInput.h).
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

// A step of the work: what it is doing, in words, and how far it has come
// where it knows its size (done of total; a total of 0: not known).
struct WorkStep {
    QString detail;
    qint64 done = 0;
    qint64 total = 0;
};

class ProgressPresenter {
public:
    virtual ~ProgressPresenter() = default;
    // Work began: what is being done.
    virtual void begin(const QString& what) = 0;
    // How far it has come, and how long since the key that started it;
    // false once the user cancelled it. Called often (between two steps of
    // a statement, for every page): what it does costs little until it is
    // due.
    virtual bool advance(const WorkStep& step, qint64 elapsedMs) = 0;
    // The work ended (done, failed or cancelled).
    virtual void end() = 0;
};

// Replaces the presenter (nullptr restores the progress window); returns
// the previous one (nullptr when the window was in use).
ProgressPresenter* setProgressPresenter(ProgressPresenter* presenter);

// The progress window: shown showAfterMs after the key that started the
// work, modal over the program's windows, drawn whole as it shows; Cancel
// (or Esc) cancels. Before it shows, the windows repaint (no key or click
// reaches them); once it shows, it paints and takes Cancel too, every few
// hundredths of a second of the work.
std::unique_ptr<ProgressPresenter> makeProgressWindow(int showAfterMs = 500);

// Notes the time of each key and click the program takes, so that long work
// counts its time from the one that started it (opening a report's template
// before its work begins is time the user waits too). Once, at start-up.
void watchUserInput();

// The clock the work's time is read from, in milliseconds; an empty one
// restores the system's steady clock. Returns the one it replaces.
using WorkClock = std::function<qint64()>;
WorkClock setWorkClock(WorkClock clock);
// That clock's reading now: what the program times itself by (a double
// press, the work's progress).
qint64 workClockNow();

class WorkInput;

class LongWork {
public:
    explicit LongWork(const QString& what);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    // What a statement of the work does while it waits (db/StatementWait.h):
    // says what it waits for, or how far the work has come, and lets the
    // windows take their events; false once the work was cancelled (or its
    // handler stopped).
    bool statementWaits();

private:
    friend void reportProgress(const WorkStep& step);
    friend void watchDatabaseWaits();
    // A statement's wait outside long work, due to show its window: long
    // work of its own since `startedAt`, until the statement ends.
    LongWork(const QString& what, qint64 startedAt);
    static bool statementWaitsOutsideWork();
    static void statementEnded();
    void begin(const QString& what);
    bool advance(const WorkStep& step);

    ProgressPresenter* presenter_ = nullptr;
    std::unique_ptr<ProgressPresenter> owned_;
    std::unique_ptr<WorkInput> input_;
    qint64 started_ = 0; // the key that started the work, else the work's start
    WorkStep step_;      // said last: the statement running says it again
    db::StatementWaitHook previousWait_;
};

// True while a LongWork is in scope, or a statement's wait shows its window
// (watchDatabaseWaits): the polls that read the database from a timer wait
// for their next tick instead of reading meanwhile.
bool longWorkRunning();

// Every statement the program sends from its windows that waits
// (db/StatementWait.h: another workstation's save holding the embedded
// database's writer, other workstations' reads before this save's commit,
// its own long reading) says so as long work does, outside long work too:
// half a second after the key that started it the progress window says what
// it waits for, with Cancel (and Esc), and the windows keep painting. Cancel
// stops the statement (WorkCancelled): nothing of it is kept and the command
// ends without a word, its window as it was. Each statement to a server is
// such a wait before it goes out: a handler's many round trips show the
// window once, from half a second after its key until the handler ends or
// asks the user something. Once, at start-up.
void watchDatabaseWaits();

// A handler ended (ui/HandlerFrames.h): the wait its round trips to a server
// kept showing from one statement to the next ends with it.
void handlerEnded();

// What a statement waits for, in words: "Waiting for another workstation to
// finish saving ...", "Reading 214,966 lines ...".
QString statementWaitText(const db::StatementWait& wait);

// What the work in scope is doing and, where it knows its size, how far it
// has come; throws WorkCancelled once the user cancelled it. Does nothing
// outside a LongWork.
void reportProgress(const WorkStep& step);
inline void reportProgress(const QString& detail) { reportProgress(WorkStep{detail}); }
inline void reportProgress(const QString& detail, qint64 done, qint64 total)
{
    reportProgress(WorkStep{detail, done, total});
}

} // namespace ui
