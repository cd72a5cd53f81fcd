// A change of user on the lock screen closes every window the previous user
// opened, whatever its kind: nothing they left open works on under the new
// user's name and rights.
#include "MainWindowFixture.h"

#include "assessment/frmCardMaster.h"
#include "assessment/frmCashEntry.h"
#include "dialogs/frmLookup.h"
#include "reports/frmPDEA.h"
#include "reports/frmReportsRange.h"
#include "reports/frmStockCard.h"
#include "reports/frmView.h"
#include "session/IdleLock.h"
#include "session/frmLogOff.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

using namespace testsupport;
using ChangeOfUser = MainWindowFixture;

QStringList windowsShown(const QWidget* mainWindow)
{
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != mainWindow && !w->testAttribute(Qt::WA_ShowWithoutActivating))
            shown << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return shown;
}

TEST_F(ChangeOfUser, EveryWindowThePreviousUserLeftOpenCloses)
{
    load(QStringLiteral("ZEK"));
    gFirstActivation = false;
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    window->show();
    activate(window.get());

    // Beside the main window: the census dialog and the stock card (forms
    // left open), and a report in its viewer.
    clickMenuCommand(window->action(QStringLiteral("mnuCensus")));
    clickMenuCommand(window->action(QStringLiteral("mnuStockCard")));
    clickMenuCommand(window->action(QStringLiteral("mnuPHICList")));
    ASSERT_TRUE(ui::defaultForm<reports::frmReportsRange>().isVisible());
    ASSERT_TRUE(ui::defaultForm<reports::frmStockCard>().isVisible());
    ASSERT_TRUE(ui::defaultForm<reports::frmView>().isVisible());

    // A modal dialog open when the workstation locks; PH003 signs in.
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([this](session::frmLogOff&) {
        window->idleLock().IdleTimeLimit = 59; // the new user is not idle
        typeKeys(QStringLiteral("ph003"));
        pressEnter();
        typeKeys(QStringLiteral("pharma3"));
        pressEnter();
    });
    QStringList underTheLock;
    ModalDriver dialog = ModalDriver::forForm<reports::frmPDEA>([&](reports::frmPDEA&) {
        // The limit is over; the idle timer's next tick locks the workstation.
        window->idleLock().IdleTimeLimit = -1;
        window->idleLock().TimerAutoLock()->start(1);
        for (int waited = 0; screen.count() == 0 && waited < 5000; waited += 20)
            QTest::qWait(20);
        underTheLock = windowsShown(window.get());
    });
    clickMenuCommand(window->action(QStringLiteral("mnuPDEA")));
    ASSERT_EQ(screen.count(), 1);
    ASSERT_EQ(dialog.count(), 1);

    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH003"));
    EXPECT_TRUE(underTheLock.isEmpty()) << underTheLock.join(' ').toStdString();
    EXPECT_TRUE(windowsShown(window.get()).isEmpty()) << windowsShown(window.get()).join(' ').toStdString();
    for (ui::Form* f : std::initializer_list<ui::Form*>{
             &ui::defaultForm<reports::frmReportsRange>(), &ui::defaultForm<reports::frmStockCard>(),
             &ui::defaultForm<reports::frmView>(), &ui::defaultForm<reports::frmPDEA>()})
        EXPECT_FALSE(f->isLoaded()) << f->name().toStdString();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// KVT validates discount cards.
class ChangeOfUserAtKvt : public MainWindowFixture {
protected:
    void siteSettings() override { gIsValidateCardNumber = true; }
};

TEST_F(ChangeOfUserAtKvt, ACardSearchLeftOpenEndsWithItsFormAndAsksTheNewUserNothing)
{
    load(QStringLiteral("KVT"));
    showWindowForInput();
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([this](session::frmLogOff&) {
        window->idleLock().IdleTimeLimit = 59;
        typeKeys(QStringLiteral("ph003"));
        pressEnter();
        typeKeys(QStringLiteral("pharma3"));
        pressEnter();
    });
    // The card search stays open while PH001 walks away.
    ModalDriver search = ModalDriver::forForm<dialogs::frmLookup>([&](dialogs::frmLookup&) {
        window->idleLock().IdleTimeLimit = -1;
        window->idleLock().TimerAutoLock()->start(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen.count() == 1; }, 5000));
    });
    ModalDriver form = ModalDriver::forForm<assessment::frmCashEntry>([](assessment::frmCashEntry& f) {
        clickOn(f.optOthers);
        clickOn(f.txtKemzoCard);
        typeKeys(QStringLiteral("ZZZ9"));
        clickOn(f.cmdSearchCard);
    });
    ModalDriver registration = ModalDriver::forForm<assessment::frmCardMaster>({}).optional();
    pressKey(Qt::Key_E, Qt::ControlModifier);

    ASSERT_EQ(form.count(), 1);
    ASSERT_EQ(search.count(), 1);
    ASSERT_EQ(screen.count(), 1);
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH003"));
    // Nothing of PH001's search reaches PH003: no question, no registration.
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(registration.count(), 0);
    EXPECT_FALSE(ui::defaultForm<assessment::frmCashEntry>().isLoaded());
    EXPECT_TRUE(windowsShown(window.get()).isEmpty()) << windowsShown(window.get()).join(' ').toStdString();

    // PH003 works on: the same command opens the form for them.
    ModalDriver again = ModalDriver::forForm<assessment::frmCashEntry>([](assessment::frmCashEntry& f) {
        clickOn(f.cmdClose);
    });
    pressKey(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(again.count(), 1);
}

} // namespace
