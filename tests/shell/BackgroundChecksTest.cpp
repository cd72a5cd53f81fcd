// A background check is nobody's wait. At every site the main window idles
// with its Reports menu open while another workstation's commit holds the
// hospital's files (locked whole, as a commit locks them), and every timer
// and blink the window has, found among its children, ticks many times
// meanwhile, each at a few hundredths of a second. Every check finds the
// database busy and skips its turn without a word: no window opens, the menu
// stays open, the focus stays. Once the commit ends the checks read again,
// and the request the other workstation saved meanwhile shows in the badge.
// The work's clock steps on each reading: a check that waited as a window's
// read waits would show its progress window at once.
#include "MainWindowFixture.h"

#include "hospital/db/DemoSites.h"
#include "hospital/db/HospitalData.h"
#include "hospital/db/SqlRunner.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/Blink.h"
#include "support/SteppingClock.h"
#include "support/WatchedProgress.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Far shorter than any timer's own period: each ticks a few dozen times
// while the commit is held.
constexpr int kTickMs = 10;
constexpr int kHeldMs = 250;

class BackgroundChecks : public MainWindowFixture {
protected:
    // The in-patient badge's count (0 while it is hidden).
    int inPatientBadge() const
    {
        const auto* badge = window->findChild<QLabel*>(QStringLiteral("lblCountInReq"));
        return badge && !badge->isHidden() ? badge->text().toInt() : 0;
    }

    // Every timer of the main window and its parts, and every blink: what
    // the window runs on its own.
    void tickOften()
    {
        for (QTimer* timer : window->findChildren<QTimer*>()) {
            if (timer->objectName().isEmpty())
                continue; // the toolkit's own
            ticking << timer->objectName();
            timer->setInterval(kTickMs); // restarts the ones running
        }
        for (ui::Blink* blink : window->findChildren<ui::Blink*>()) {
            ticking << blink->objectName();
            blink->setInterval(kTickMs);
        }
    }

    QSet<QWidget*> shownWindows() const
    {
        QSet<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown.insert(w);
        return shown;
    }

    QStringList ticking;
};

TEST_F(BackgroundChecks, ABusyDatabaseSkipsEveryChecksTurnQuietlyAndTheChecksGoOnOnceItIsFree)
{
    for (qsizetype i = 0; i < hospital::demoSiteCodes().size(); ++i) {
        const QString& site = hospital::demoSiteCodes()[i];
        SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        load(site, site == QLatin1String("QUOLB"), folder.path());
        showWindowForInput();
        window->treCategory->setFocus();
        const int badgeBefore = inPatientBadge();

        // The pharmacist opens the Reports menu.
        auto* reports = window->findChild<QMenu*>(QStringLiteral("mnuReport"));
        ASSERT_NE(reports, nullptr);
        testsupport::clickAt(window->menuBar(), window->menuBar()->actionGeometry(reports->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([reports] { return QApplication::activePopupWidget() == reports; }, 2000));
        QWidget* const focus = QApplication::focusWidget();
        QWidget* const windowFocus = window->focusWidget();
        const QSet<QWidget*> shownBefore = shownWindows();

        // Another workstation's commit holds the files; the request it saves
        // is read once it ends.
        db::SqliteConnection other(hospital_->connectionString(QStringLiteral("WS02")));
        other.sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
        hospital::HospitalData saved(hospital::runnerFor(other));
        hospital::RequestRow request;
        request.idNum = QStringLiteral("24999901");
        request.itemId = QStringLiteral("PAR500");
        request.stationId = QStringLiteral("2F");
        request.userId = QStringLiteral("NS001");
        request.doctorId = QStringLiteral("D001");
        saved.request(request);

        testsupport::WatchedProgress progress;
        {
            const testsupport::SteppingClock clock(100);
            ticking.clear();
            tickOften();
            QTest::qWait(kHeldMs);
        }
        EXPECT_GT(ticking.size(), 20) << ticking.join(u' ').toStdString();
        EXPECT_EQ(progress.begun, 0) << "a check waited as a window's read waits: " << progress.seen.toStdString();
        EXPECT_EQ(shownWindows(), shownBefore) << "a window opened or closed";
        EXPECT_EQ(QApplication::activePopupWidget(), reports) << "the open menu closed";
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus moved";
        EXPECT_EQ(window->focusWidget(), windowFocus);
        EXPECT_EQ(inPatientBadge(), badgeBefore);

        other.sqlite(QStringLiteral("COMMIT"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return inPatientBadge() == badgeBefore + 1; }, 3000))
            << "the checks did not read again once the commit ended: the badge shows " << inPatientBadge();
        EXPECT_EQ(progress.begun, 0);
        EXPECT_EQ(QApplication::activePopupWidget(), reports);

        reports->hide();
        for (QTimer* timer : window->findChildren<QTimer*>())
            timer->stop();
        MainWindowFixture::TearDown();
        hospital_.reset();
    }
}

} // namespace
