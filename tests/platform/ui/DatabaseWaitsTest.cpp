// A statement a window sends that waits, outside any long work of its own,
// says so in the progress window half a second after the key that started
// it: what it waits for, with Cancel and Esc, the windows painting
// meanwhile. Esc, on the progress window or in the window behind it, cancels
// the wait with nothing written and the window kept; a short wait takes no
// events at all. The work's clock is a test clock that moves on a fixed step
// each time it is read: nothing waits on real time.
#include "platform/db/SqliteConnection.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/WorkCancelled.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/WatchedProgress.h"

#include <QApplication>
#include <QKeyEvent>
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

} // namespace
