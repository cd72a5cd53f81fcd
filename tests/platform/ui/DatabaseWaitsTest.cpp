// A statement a window sends that waits, outside any long work of its own,
// says so in the progress window half a second after the key that started
// it: what it waits for, with Cancel and Esc, the windows painting
// meanwhile. Esc, on the progress window or in the window behind it, cancels
// the wait with nothing written and the window kept; a short wait takes no
// events at all. The work's clock is a test clock that moves on a fixed step
// each time it is read: nothing waits on real time.
//
// On a server each statement is a round trip: a handler's many of them (a
// save of forty lines over a slow link) wait as one, its window shown once.
// There the clock moves as the round trips go out.
#include "platform/db/SqliteConnection.h"
#include "platform/ui/BackgroundChecks.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/WorkCancelled.h"
#include "platform/ui/ModalSeam.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SlowLink.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/WatchedProgress.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A window that counts its paintings and closes on Esc.
class Window : public QWidget {
public:
    int paints = 0;
    int escapes = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            ++escapes;
            close();
        }
    }
};

class DatabaseWaits : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        here_ = std::make_unique<db::SqliteConnection>(connectionString(QStringLiteral("WS01")),
                                                       db::SqliteConnection::OpenMode::Create);
        for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"})
            here_->sqlite(QStringLiteral("CREATE TABLE %1.tbX (A INT)").arg(QLatin1String(name)));
        there_ = std::make_unique<db::SqliteConnection>(connectionString(QStringLiteral("WS02")));
        window_.setWindowTitle(QStringLiteral("Ward Request Entry"));
        window_.resize(300, 200);
        window_.show();
        testsupport::activate(&window_);
    }

    QString connectionString(const QString& host) const
    {
        return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2").arg(dir_.path(), host);
    }

    // The window's save: one row, in a transaction of its own.
    void save()
    {
        db::TransactionScope t(*here_);
        here_->execute(QStringLiteral("Insert into Billing..tbX (A) values (1)"));
        t.commit();
    }
    int saved() { return here_->execute(QStringLiteral("Select count(*) from Billing..tbX")).field(0).toInt(); }
    // The other workstation is inside a save of its own.
    void holdWriter()
    {
        there_->beginTransaction();
        there_->execute(QStringLiteral("Insert into Inventory..tbX (A) values (1)"));
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::SqliteConnection> here_;
    std::unique_ptr<db::SqliteConnection> there_;
    Window window_;
    ScriptedMessageBoxes boxes_; // none may show
};

TEST_F(DatabaseWaits, AWaitForAnotherWorkstationsSaveSaysSoWithinASecondAndEscCancelsIt)
{
    holdWriter();
    const testsupport::SteppingClock clock(100);
    testsupport::WatchedProgress progress;
    int paintedWhenShown = -1;
    int paintedThen = -1;
    progress.atShow = [&] {
        paintedWhenShown = window_.paints;
        window_.update();
    };
    progress.next = [&] {
        paintedThen = window_.paints;
        testsupport::pressEscape(); // on the progress window
    };
    EXPECT_THROW(save(), vb::WorkCancelled);
    EXPECT_EQ(progress.seen, "Ward Request Entry\nWaiting for another workstation to finish saving ...");
    EXPECT_GE(progress.shownAtMs, 500);
    EXPECT_LT(progress.shownAtMs, 1000);
    EXPECT_GT(paintedThen, paintedWhenShown) << "the window behind did not paint while the statement waited";
    EXPECT_EQ(here_->transactionDepth(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
    EXPECT_FALSE(ui::longWorkRunning());
    there_->commit();
    save();
    EXPECT_EQ(saved(), 1) << "the cancelled save wrote, or the next did not";
}

// Esc typed into the window the user waits in cancels the wait: it does
// not wait in the queue to close the window once the statement ends.
TEST_F(DatabaseWaits, EscInTheWindowBehindCancelsTheWaitAndTheWindowStays)
{
    holdWriter();
    const testsupport::SteppingClock clock(100);
    testsupport::WatchedProgress progress;
    progress.atShow = [&] {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&window_, &esc);
    };
    EXPECT_THROW(save(), vb::WorkCancelled);
    EXPECT_FALSE(progress.seen.isEmpty());
    EXPECT_EQ(window_.escapes, 0) << "the window took the Esc meant for the wait";
    EXPECT_TRUE(window_.isVisible());
    there_->rollback();
    EXPECT_EQ(saved(), 0);
}

// A long read says how many lines it has read.
TEST_F(DatabaseWaits, ALongReadSaysHowManyLinesItHasRead)
{
    const testsupport::SteppingClock clock(100);
    testsupport::WatchedProgress progress;
    const db::Recordset rows = here_->sqlite(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) SELECT x FROM n"));
    EXPECT_EQ(rows.recordCount(), 100000);
    EXPECT_TRUE(progress.seen.startsWith(QStringLiteral("Ward Request Entry\nReading "))
                && progress.seen.endsWith(QStringLiteral(" lines ...")))
        << progress.seen.toStdString();
    EXPECT_GE(progress.shownAtMs, 500);
    EXPECT_LT(progress.shownAtMs, 1000);
}

// A wait that ends before its window is due takes no events: nothing runs
// beside its statement.
TEST_F(DatabaseWaits, AShortWaitTakesNoEvents)
{
    const testsupport::SteppingClock clock(0); // it never comes due
    testsupport::WatchedProgress progress;
    bool ran = false;
    QTimer::singleShot(0, &window_, [&] { ran = true; });
    here_->sqlite(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) SELECT count(*) FROM n"));
    EXPECT_FALSE(ran) << "an event ran while the statement waited";
    EXPECT_TRUE(progress.seen.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

// A background check (a timer's poll) is nobody's wait: finding the
// database busy, whether another workstation's save holds the writer or its
// commit holds the files, it stops at once and skips its turn, with no
// window, no event taken and no word; once the database is free it reads and
// writes.
TEST_F(DatabaseWaits, ABackgroundCheckThatFindsTheDatabaseBusySkipsItsTurnAtOnce)
{
    struct Case {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"a read meeting a commit under way", [this] { there_->sqlite(QStringLiteral("BEGIN EXCLUSIVE")); },
         [this] { there_->sqlite(QStringLiteral("ROLLBACK")); }, [this] { saved(); }},
        {"a write meeting another's save", [this] { holdWriter(); }, [this] { there_->rollback(); },
         [this] { save(); }},
    };
    const testsupport::SteppingClock clock(100);
    testsupport::WatchedProgress progress;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        bool eventRan = false;
        QTimer::singleShot(0, &window_, [&] { eventRan = true; });
        EXPECT_FALSE(ui::runBackgroundCheck(c.check));
        EXPECT_FALSE(eventRan) << "the check took events while the database was busy";
        EXPECT_EQ(progress.begun, 0) << progress.seen.toStdString();
        EXPECT_EQ(here_->transactionDepth(), 0);
        c.release();
        EXPECT_TRUE(ui::runBackgroundCheck(c.check));
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(saved(), 1) << "the skipped save wrote, or the one after did not";
}

// A box that notes whether the progress window was still up when it came.
class BoxAfterWait : public vb::MessageBoxPresenter {
public:
    BoxAfterWait() : previous_(vb::setMessageBoxPresenter(this)) {}
    ~BoxAfterWait() override { vb::setMessageBoxPresenter(previous_); }
    int show(const QString& prompt, int, const QString&) override
    {
        shown << prompt;
        up = up || testsupport::waitShown();
        return vb::vbOK;
    }
    QStringList shown;
    bool up = false;

private:
    vb::MessageBoxPresenter* previous_;
};

class ServerRoundTrips : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        try {
            server_ = db::openConnection(QStringLiteral("Provider=ODBC;Driver=SQLite3;Database=%1")
                                             .arg(dir_.filePath(QStringLiteral("server.db"))));
        } catch (const vb::AppError& e) {
            // ./test.sh installs it first (scripts/ensure-deps.sh): a test
            // that cannot reach it fails rather than passing unseen.
            FAIL() << "The SQLite ODBC driver is not installed (scripts/ensure-deps.sh installs it): "
                   << e.description().toStdString();
        }
        server_->execute(QStringLiteral("CREATE TABLE tbLine (A INT)"));
        server_->execute(QStringLiteral("CREATE TABLE tbPoll (A INT)"));
        window_.setWindowTitle(QStringLiteral("Ward Request Entry"));
        auto* layout = new QVBoxLayout(&window_);
        save_ = new QPushButton(QStringLiteral("&Save"), &window_);
        layout->addWidget(save_);
        QObject::connect(save_, &QPushButton::clicked, &window_, [this] { saveLines(); });
        window_.resize(300, 200);
        window_.show();
        testsupport::activate(&window_);
    }

    // The window's save: forty lines, each a round trip, in one transaction.
    void saveLines()
    {
        {
            db::TransactionScope t(*server_);
            for (int i = 0; i < 40; ++i)
                server_->execute(QStringLiteral("INSERT INTO tbLine (A) VALUES (?)"), {i});
            t.commit();
        }
        if (afterSave)
            afterSave();
    }
    int count(const char* table)
    {
        return server_->execute(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).field(0).toInt();
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::Connection> server_;
    Window window_;
    QPushButton* save_ = nullptr;
    std::function<void()> afterSave;
};

// The progress window shows once, half a second after the click, says the
// window saves, and ends with the handler: the window behind paints between
// the round trips meanwhile. What the handler asks afterwards (a box, a
// window of its own) comes alone.
TEST_F(ServerRoundTrips, AHandlersRoundTripsWaitAsOneAndEndWithIt)
{
    // Progress: what the handler does next says how far it is (a slip
    // printed after the save), as work inside the wait.
    enum class Then { Nothing, Box, ModalWindow, Progress };
    for (const Then then : {Then::Nothing, Then::Box, Then::ModalWindow, Then::Progress}) {
        SCOPED_TRACE(int(then));
        server_->execute(QStringLiteral("DELETE FROM tbLine"));
        const testsupport::SlowLink link(20);
        testsupport::WatchedProgress progress;
        int paintsAtShow = -1;
        int paintsLater = -1;
        progress.atShow = [&] {
            paintsAtShow = window_.paints;
            window_.update();
        };
        progress.whileShown = [&](const ui::WorkStep&, qint64) { paintsLater = window_.paints; };
        BoxAfterWait box;
        bool asked = false;
        bool waitUpWhenAsked = false;
        ModalDriver dialog = ModalDriver::forName(QStringLiteral("dlgAfterSave"), [&](QDialog&) {
            asked = true;
            waitUpWhenAsked = testsupport::waitShown();
        });
        if (then != Then::ModalWindow)
            dialog.optional();
        afterSave = [&] {
            if (then == Then::Box) {
                vb::MsgBox(QStringLiteral("The lines are saved."));
                asked = true;
                waitUpWhenAsked = box.up;
            } else if (then == Then::ModalWindow) {
                QDialog after(&window_);
                after.setObjectName(QStringLiteral("dlgAfterSave"));
                ui::execModal(after);
            } else if (then == Then::Progress) {
                ui::reportProgress(QStringLiteral("Printing the slip"));
                ui::reportProgress(QStringLiteral("Printing the slip"), 1, 1);
            }
        };
        testsupport::clickOn(save_);
        EXPECT_EQ(progress.seen, "Ward Request Entry\nSaving ...");
        EXPECT_GE(progress.shownAtMs, 500);
        EXPECT_LT(progress.shownAtMs, 600);
        EXPECT_EQ(progress.begun, 1) << "the window came again for each round trip";
        EXPECT_GT(paintsLater, paintsAtShow) << "the window behind did not paint between the round trips";
        EXPECT_EQ(asked, then == Then::Box || then == Then::ModalWindow);
        EXPECT_FALSE(waitUpWhenAsked) << "the progress window was still up when the handler asked";
        EXPECT_FALSE(ui::longWorkRunning());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
        EXPECT_EQ(count("tbLine"), 40);
    }
}

// Cancel between two round trips sends nothing more: the transaction rolls
// back, the handler ends without a word, and the window is as it was.
TEST_F(ServerRoundTrips, CancelBetweenRoundTripsKeepsNothing)
{
    const testsupport::SlowLink link(20);
    testsupport::WatchedProgress progress;
    progress.atShow = [] { testsupport::pressEscape(); };
    bool wentOn = false;
    afterSave = [&] { wentOn = true; };
    testsupport::clickOn(save_);
    EXPECT_FALSE(progress.seen.isEmpty());
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(server_->transactionDepth(), 0);
    EXPECT_EQ(count("tbLine"), 0);
    EXPECT_TRUE(window_.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    progress.atShow = nullptr;
    testsupport::clickOn(save_); // the same command again, waited for this time
    EXPECT_EQ(count("tbLine"), 40);
}

// A handler the wait let run (a timer's poll) that sends a statement of its
// own between the save's round trips ends there, with nothing sent inside the
// save's transaction; the save goes on.
TEST_F(ServerRoundTrips, AStatementSentBetweenTheRoundTripsEndsItsHandler)
{
    const testsupport::SlowLink link(20);
    testsupport::WatchedProgress progress;
    bool polled = false;
    bool pollWentOn = false;
    progress.atShow = [&] {
        QTimer::singleShot(0, &window_, [&] {
            polled = true;
            server_->execute(QStringLiteral("INSERT INTO tbPoll (A) VALUES (1)"));
            pollWentOn = true;
        });
    };
    testsupport::clickOn(save_);
    EXPECT_TRUE(polled);
    EXPECT_FALSE(pollWentOn);
    EXPECT_EQ(count("tbPoll"), 0);
    EXPECT_EQ(count("tbLine"), 40);
}

} // namespace
