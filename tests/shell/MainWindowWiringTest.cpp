// The main window joined to the modules around it: its menu entries reach
// their dialogs, the indicator strip and its polls are the window's, a
// log-off makes another pharmacist the acting user, and the unload lets go
// of the shared objects.
#include "MainWindowFixture.h"

#include "core/clsDrugInfo.h"
#include "homemeds/frmRequestQELT.h"
#include "reports/ReportDialogs.h"
#include "session/clsShift.h"
#include "session/frmLogOff.h"
#include "session/frmShift.h"
#include "session/IdleLock.h"
#include "session/PostingShift.h"
#include "shell/frmStationDate.h"
#include "shell/frmVerification.h"
#include "shell/PendingWorkPolling.h"
#include "shell/SettingsForms.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>

namespace {

using Wiring = MainWindowFixture;

// "Log Off" clicked in the shown window's menu.
void logOffFromTheMenu(shell::frmPharma& window)
{
    window.show();
    testsupport::activate(&window);
    testsupport::clickMenuCommand(window.action(QStringLiteral("mnuLogOff")));
}

// A shift dialog answered with one of its three choices.
ModalDriver chooseShift(int shift)
{
    return ModalDriver::forForm<session::frmShift>([shift](session::frmShift& f) {
        testsupport::clickOn(shift == 1 ? f.optFirst : shift == 2 ? f.optSecond : f.optThird);
        testsupport::clickOn(f.cmdOk);
    });
}

TEST_F(Wiring, MenuEntriesOpenTheirDialogs)
{
    load();
    showWindowForInput();
    struct Case {
        const char* menu;
        const char* window;
    };
    const Case cases[] = {
        {"mnuChangeShift", "frmShift"},
        {"mnuDiscountType", "frmBuildDiscount"},
        {"mnuVerification", "frmVerification"},
        {"mnuDischarge", "frmReports"},
        {"mnuInDetailed", "frmReports"},
        {"mnuAdmissionListDateRange", "frmReportDateRange"},
        {"mnuMonDet", "frmReportsRange"},
        {"mnuCensusStation", "frmStationDate"},
        {"mnuFastSummary", "frmLocDateRange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        QStringList seen;
        // The dialog is recorded, then closed as Cancel would.
        ModalDriver any = ModalDriver::forName(QString::fromLatin1(c.window),
                                               [&](QDialog& w) { seen << w.objectName(); });
        testsupport::clickMenuCommand(window->action(QString::fromLatin1(c.menu)));
        EXPECT_EQ(seen, QStringList{QString::fromLatin1(c.window)});
        EXPECT_TRUE(unexpected.windows.isEmpty()) << unexpected.windows.join('|').toStdString();
    }
    // What the report entries set on the dialogs they open.
    EXPECT_EQ(ui::defaultForm<reports::frmReports>().ReportType, 1);
    EXPECT_EQ(ui::defaultForm<shell::frmVerification>().ReportType, 18);

    // "&Options" is hidden and opens without waiting.
    EXPECT_FALSE(shown("mnuOptions"));
    window->action("mnuOptions")->trigger();
    EXPECT_TRUE(ui::defaultForm<frmOptions>().isVisible());
    EXPECT_EQ(window->action("mnuLogOff")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
}

TEST_F(Wiring, TheIndicatorStripAndItsPollsAreTheWindows)
{
    load();
    shell::PendingWorkPolling& polling = window->polling();
    auto* strip = window->findChild<QToolBar*>("tbrIndicators");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(polling.strip()->parentWidget(), strip);
    // No timer of the window's own is left beside the strip's and the lock's.
    EXPECT_TRUE(window->findChildren<QTimer*>(Qt::FindDirectChildrenOnly).isEmpty());
    EXPECT_EQ(window->timer("timerDetect"), polling.timer("timerDetect"));
    EXPECT_TRUE(window->timer("timerDetect")->isActive());
    EXPECT_EQ(window->timer("TimerAutoLock"), window->idleLock().TimerAutoLock());
    EXPECT_TRUE(window->timer("TimerAutoLock")->isActive());
    EXPECT_FALSE(window->timer("TimerER")->isActive()); // no separate E.R. here
    EXPECT_TRUE(window->indicator("Picture3")->isHidden());

    // A pulsing in-patient label leads to the first in-patient station.
    window->blink("timerB")->start();
    polling.lblPendingBlackIn_Click();
    EXPECT_TRUE(window->selectedKey().startsWith("_1.")) << window->selectedKey().toStdString();
    // Selecting a node sets the in-patient indicator polling again.
    EXPECT_FALSE(window->blink("timerB")->isActive());
    EXPECT_TRUE(window->indicator("lblPendingBlackIn")->isHidden());

    ModalDriver package = ModalDriver::forForm<homemeds::frmRequestQELT>([](homemeds::frmRequestQELT&) {});
    polling.lblQELT_Click();
    EXPECT_EQ(package.count(), 1);
}

TEST_F(Wiring, AWardReturnOpensItsBranchOnTheCurrentList)
{
    load(QStringLiteral("TROQ"));
    ASSERT_NE(window->treCategory->node("_7.2.1"), nullptr);
    window->polling().actions().postReturnsBranch(QStringLiteral("_7.2"));
    EXPECT_EQ(window->selectedKey(), "_7.2.1");
    EXPECT_TRUE(window->treCategory->node("_7.2")->isExpanded());
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::PostReturns);
}

TEST_F(Wiring, LogOffMakesAnotherPharmacistTheActingUser)
{
    load();
    gFirstActivation = true; // as start-up leaves it
    {
        ModalDriver first = chooseShift(1);
        window->Form_Activate();
        EXPECT_EQ(first.count(), 1);
    }
    EXPECT_TRUE(window->windowTitle().startsWith("Tolbrane (First Shift) v."));
    EXPECT_EQ(session::currentShift(), 1);

    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([](session::frmLogOff& f) {
        f.txtEmplNo->setText(QStringLiteral("PH002"));
        f.txtPassword->setText(QStringLiteral("super1"));
        f.Image1_Click(0);
    });
    UnexpectedModals none;
    logOffFromTheMenu(*window);

    EXPECT_EQ(screen.count(), 1);
    EXPECT_TRUE(none.windows.isEmpty()) << none.windows.join(' ').toStdString(); // no shift asked again
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(gEmployeeCode, "PH002");
    EXPECT_EQ(window->panel(1)->text(), QLatin1Char(' ') + gEmployeeName);
    EXPECT_NE(gEmployeeName, "DELA CRUZ, MARIA");
    EXPECT_TRUE(window->windowTitle().startsWith("Tolbrane (First Shift) v."));
    EXPECT_EQ(session::currentShift(), 1);
    EXPECT_TRUE(ui::defaultForm<session::frmLogOff>().Entered);
}

TEST_F(Wiring, ASignedInUserWithoutTheRightCannotProcessPendingRequests)
{
    load();
    gFirstActivation = false;
    click(QStringLiteral("_1.1"));
    ASSERT_TRUE(window->button(1)->isEnabled());
    sql("UPDATE Inventory.tbPharmaUserSettings SET canProcessRequest = 0 WHERE EmployeeID = 'PH002'");
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([](session::frmLogOff& f) {
        f.txtEmplNo->setText(QStringLiteral("PH002"));
        f.txtPassword->setText(QStringLiteral("super1"));
        f.Image1_Click(0);
    });
    logOffFromTheMenu(*window);
    ASSERT_EQ(gEmployeeCode, "PH002");

    // The button the previous user's node selection enabled is off, and the
    // command itself checks the right.
    EXPECT_FALSE(window->button(1)->isEnabled());
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    UnexpectedModals none;
    window->mnuPending_Click();
    window->tbrPharma_ButtonClick(1);
    EXPECT_TRUE(none.windows.isEmpty());
}

TEST_F(Wiring, ExitOnTheLockScreenEndsTheProgramWithoutTheQuestion)
{
    load();
    gFirstActivation = false;
    window->show();
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([this](session::frmLogOff& f) {
        boxes.answer(vb::vbYes);
        f.Animation1_Click();
    });
    logOffFromTheMenu(*window);
    EXPECT_EQ(screen.count(), 1);
    EXPECT_TRUE(gExitRequested);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(boxes.prompts(), QStringList{"Are you sure to exit this program?"});
}

TEST_F(Wiring, UnloadLetsGoOfTheSharedObjects)
{
    load();
    session::gShift().FirstHour = 6;
    core::gRecordset() = sql(QStringLiteral("SELECT 1 AS One"));
    ASSERT_EQ(core::gRecordset().recordCount(), 1);
    gExitRequested = true;
    window->show();
    window->close();

    EXPECT_FALSE(window->timer("timerDetect")->isActive());
    EXPECT_FALSE(window->timer("TimerAutoLock")->isActive());
    EXPECT_EQ(session::gShift().FirstHour, 0); // a fresh one
    EXPECT_FALSE(core::gRecordset().isOpen());
}

} // namespace
