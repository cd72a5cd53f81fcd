// No window waits on the database unpainted. The main window is opened and
// every window its commands and tree open is swept, as the window sweep does,
// while another workstation holds the hospital's files locked as a commit
// does: every window's reads, from its opening on, meet that workstation's
// save under way. Each read's wait must show its word with Cancel within a
// second of the key that started it (the window then paints); there the other
// workstation's commit ends, and the next window's reads meet the next one. A
// read that waited without a word would wait out its timeout and fail with
// the database's busy message, which the sweep looks for. The work's clock
// moves a fixed step each time it is read: nothing waits on real time.
#include "WindowSweep.h"

#include "core/SharedConnection.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"
#include "support/SteppingClock.h"
#include "support/WatchedProgress.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

using namespace windowsweep;

class EveryWindowWaits : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        checked << nameOf(w);
        // The next window's reads meet another workstation's commit.
        hold();
    }

    void hold()
    {
        if (held_)
            return;
        if (!other_) {
            other_ = std::make_unique<db::SqliteConnection>(hospital_->connectionString(QStringLiteral("WS02")));
            // The other workstation takes its lock at once or not this time
            // (the window holds its reads together while it opens).
            sqlite3_busy_handler(other_->handle(), nullptr, nullptr);
            // A read waiting without a word runs out soon, and says so.
            core::SQLConnection().setCommandTimeout(3);
        }
        try {
            other_->sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
            held_ = true;
        } catch (const vb::AppError&) {
        }
    }
    void release()
    {
        if (!held_)
            return;
        other_->sqlite(QStringLiteral("COMMIT"));
        held_ = false;
    }

    std::unique_ptr<db::SqliteConnection> other_;
    bool held_ = false;
};

TEST_F(EveryWindowWaits, EveryWindowsReadsSayWithinASecondThatTheyWaitForAnotherWorkstation)
{
    QTemporaryDir folder;
    const testsupport::SteppingClock clock(250);
    const QString waiting = QStringLiteral("Waiting for another workstation to finish saving ...");
    struct Wait {
        QString said;
        qint64 atMs; // since the key that started the work
        bool opened; // the wait showed the window (else it was shown already, for the work's own steps)
    };
    QList<Wait> waits;
    testsupport::WatchedProgress progress;
    // Each wait in the window as it is said: when, and the other
    // workstation's commit ends then.
    progress.whileShown = [&](const ui::WorkStep& step, qint64 atMs) {
        if (!held_ || !step.detail.startsWith(QStringLiteral("Waiting")))
            return;
        waits.append({step.detail, atMs, progress.seen.endsWith(step.detail)});
        release();
    };
    sweepMainWindow({}, false, true, folder.path());
    release();

    EXPECT_GT(checked.size(), 20);
    EXPECT_GT(waits.size(), 20) << "the windows' reads met another workstation's save under way only "
                                << waits.size() << " times";
    for (const Wait& w : waits) {
        EXPECT_EQ(w.said, waiting);
        if (w.opened) {
            EXPECT_GE(w.atMs, 500);
            EXPECT_LT(w.atMs, 1000) << "the window said nothing for over a second";
        }
    }
    for (const QString& prompt : declining.prompts)
        EXPECT_FALSE(prompt.contains(QStringLiteral("busy"))) << "a read waited without a word: " << prompt.toStdString();
}

} // namespace
