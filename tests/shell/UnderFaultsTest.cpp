// The main window and its dialogs when the database fails: the error is
// shown, the dialog recovers, the program and its timers go on; and the
// window's activation and the chosen printer after every dialog.
#include "MainWindowFixture.h"
#include "SecondFixture.h"

#include "platform/report/Printing.h"
#include "platform/vb/AppError.h"
#include "reports/frmView.h"
#include "reports/ReportLaunch.h"
#include "session/frmLogOff.h"
#include "session/frmShift.h"
#include "shell/DischargeNotices.h"
#include "shell/frmUserSetting.h"
#include "shell/PendingWorkPolling.h"
#include "shell/ShellQueries.h"
#include "support/FailingConnection.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kFailure = QString::fromLatin1(FailingConnection::kErrorText);

class DialogsUnderFaults : public SecondShell {
protected:
    void SetUp() override
    {
        SecondShell::SetUp();
        core::setSharedConnection(broken);
    }

    // Runs the event loop until the condition holds (at most two seconds).
    static bool waitFor(const std::function<bool()>& condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    std::shared_ptr<FailingConnection> broken = std::make_shared<FailingConnection>(h.shared());
};

TEST_F(DialogsUnderFaults, ASignInThatCannotReachTheDatabaseIsShownAndTheLockScreenStays)
{
    h.user(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    gEmployeeCode = QStringLiteral("PH001");
    bool openAfterFailure = false;
    bool enteredAfterFailure = true;
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([&](session::frmLogOff& f) {
        f.txtEmplNo->setText(QStringLiteral("PH001"));
        f.txtPassword->setText(QStringLiteral("pharma1"));
        broken->failAll();
        QTest::mouseClick(f.Image1[0], Qt::LeftButton); // a real click, through the event loop's door
        openAfterFailure = f.isLoaded();
        enteredAfterFailure = f.Entered;
        broken->heal();
        QTest::mouseClick(f.Image1[0], Qt::LeftButton);
    });
    auto& lock = ui::defaultForm<session::frmLogOff>();
    lock.Entered = false;
    lock.showModal(nullptr);

    EXPECT_TRUE(openAfterFailure);
    EXPECT_FALSE(enteredAfterFailure);
    boxes.expectPrompts({kFailure});
    EXPECT_TRUE(lock.Entered); // the same entries sign in once the database is back
}

TEST_F(DialogsUnderFaults, ShiftOkTakesTheShiftWhenTheLocationCannotBeStored)
{
    gFirstActivation = true;
    broken->failWhere(QStringLiteral("Pharma_SaveComputerLocation"));
    ModalDriver dialog = ModalDriver::forForm<session::frmShift>([](session::frmShift& f) {
        f.optSecond->setChecked(true);
        QTest::mouseClick(f.cmdOk, Qt::LeftButton);
    });
    auto& shift = ui::defaultForm<session::frmShift>();
    shift.showModal(nullptr);
    EXPECT_EQ(shift.Shift, 2);
    EXPECT_FALSE(shift.isLoaded());
    EXPECT_EQ(boxes.last().prompt, kFailure);
}

TEST_F(DialogsUnderFaults, RightsEditorSearchKeepsItsListWhenTheSearchFails)
{
    h.user(QStringLiteral("PH001"), QStringLiteral("pw"), false, QStringLiteral("ABAD"));
    h.user(QStringLiteral("PH002"), QStringLiteral("pw"), false, QStringLiteral("BALA"));
    auto& editor = ui::defaultForm<frmUserSetting>();
    editor.load();
    const int listed = editor.grdList->rows();
    broken->failWhere(QStringLiteral("Pharma_SearchEmployee"));
    QTest::keyClicks(editor.txtSearch, QStringLiteral("PH"));
    boxes.expectPrompts({kFailure, kFailure}); // each key typed searches, and each search fails
    EXPECT_EQ(boxes.last().title, QStringLiteral("Warning!"));
    EXPECT_EQ(editor.grdList->rows(), listed);
    broken->heal();
    QTest::keyClicks(editor.txtSearch, QStringLiteral("0"));
    EXPECT_EQ(editor.grdList->rows(), 3); // PH001 and PH002 under the header
}

TEST_F(DialogsUnderFaults, DischargeSelectAndSaveStayOpenWhenTheDatabaseFails)
{
    h.admit(QStringLiteral("24000101"));
    exec(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate, DischargeNurse) "
                        "VALUES ('24000101', 'PH', '2024-07-03 09:00:00', 'NURSE A')"));
    auto& list = ui::defaultForm<frmDischargeNotice>();
    list.load();
    list.lvwRequest->setCurrentItem(list.lvwRequest->topLevelItem(0));
    broken->failWhere(QStringLiteral("Pharma_CheckWithPending"));
    QTest::mouseClick(list.control<QPushButton>(QStringLiteral("cmdSelect")), Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, kFailure);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_FALSE(list.Valid);
    list.unload();

    broken->heal();
    auto& clear = ui::defaultForm<frmClearPatient>();
    clear.IDNum = QStringLiteral("24000101");
    clear.load();
    clear.txtClearRemarks->setPlainText(QStringLiteral("ok"));
    broken->failWhere(QStringLiteral("Pharma_ClearPatientForDischarge"));
    QTest::mouseClick(clear.cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes.last().prompt, kFailure);
    EXPECT_TRUE(clear.isLoaded());
    EXPECT_EQ(clear.txtClearRemarks->toPlainText(), QStringLiteral("ok"));
    EXPECT_FALSE(boxes.prompts().contains(QStringLiteral("Patient has been cleared for discharge.")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaDischargeClearance")).toInt(), 0);
}

TEST_F(DialogsUnderFaults, TheNoticeTimerTicksAgainAfterAFailedTick)
{
    shell::PendingWorkPolling polling;
    QTimer* notice = polling.timer(QStringLiteral("tmrNotice"));
    notice->setInterval(5);
    notice->start();
    broken->failAll();
    ASSERT_TRUE(waitFor([&] { return !boxes.boxes().isEmpty(); }));
    boxes.expectPrompts(QStringList(boxes.boxes().size(), kFailure)); // one for each tick that failed
    EXPECT_TRUE(notice->isActive());

    broken->heal();
    broken->clear();
    ASSERT_TRUE(waitFor([&] {
        return broken->statements().contains(QStringLiteral("INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'"));
    }));
    EXPECT_TRUE(notice->isActive());
}

TEST_F(DialogsUnderFaults, ThePrinterChosenInPrinterSetupTakesEveryPrint)
{
    ModalDriver setup = ModalDriver::forName(QStringLiteral("cd"), [](QDialog& d) { d.setResult(QDialog::Rejected); });
    report::choosePrinter(QStringLiteral("Pharmacy Laser"));
    report::runPrinterSetup(nullptr); // cancelled: the choice stands
    EXPECT_EQ(setup.count(), 1);
    ASSERT_EQ(report::chosenPrinter(), QStringLiteral("Pharmacy Laser"));

    RecordingPrintSink printer;
    reports::PrintReportByName(QStringLiteral("AssessSlip.rpt"),
                               {{QStringLiteral("INPUTUSERID"), QStringLiteral("PH001")},
                                {QStringLiteral("REFNUM"), QStringLiteral("PH1")}},
                               2);
    ASSERT_EQ(printer.jobs.size(), 2);
    for (const PrintedJob& job : printer.jobs)
        EXPECT_EQ(job.job.printerName, QStringLiteral("Pharmacy Laser"));
    report::choosePrinter(QString());
}

// --- the main window ---

class WindowUnderFaults : public MainWindowFixture {
protected:
    int activations = 0;
    void watchActivations()
    {
        QObject::connect(window.get(), &shell::frmPharma::activated, [this] { ++activations; });
    }
};

TEST_F(WindowUnderFaults, TheWindowActivatesAfterTheNoticesAndTheStockReport)
{
    load();
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    watchActivations();
    gRefreshListPending = false;
    ModalDriver list = ModalDriver::forForm<frmDischargeNotice>([](frmDischargeNotice& f) {
        testsupport::clickOn(f.control<QPushButton>(QStringLiteral("cmdClose")));
    });
    showWindowForInput();
    activations = 0;
    window->polling().tmrNotice_Timer(); // the wizard announces the open notices
    ASSERT_TRUE(window->polling().merlin()->isVisible());
    testsupport::doubleClickOn(window->polling().merlin());
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(activations, 1);

    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView&) {});
    window->polling().lblCriticalStocks_Click();
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(activations, 2);
    EXPECT_TRUE(window->polling().timer(QStringLiteral("tmrNotice"))->isActive());
}

} // namespace
