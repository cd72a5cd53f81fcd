// The idle lock and the lock screen: when it opens, who may sign in, and who
// the program acts as afterwards.
#include "SecondFixture.h"

#include "dialogs/frmPriceInOut.h"
#include "hospital/components/clsCurrentUser.h"
#include "session/frmLogOff.h"
#include "session/frmShift.h"
#include "session/IdleLock.h"
#include "platform/vb/MsgBox.h"
#include "support/UserInput.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <random>
#include <vector>

namespace {

class IdleLockTest : public SecondShell {
protected:
    void SetUp() override
    {
        SecondShell::SetUp();
        core::setSharedConnection(folder.shared());
        folder.user(QStringLiteral("PH001"), QStringLiteral("pharma1"), true, QStringLiteral("SANTOS"),
                    QStringLiteral("ANA"));
        folder.user(QStringLiteral("PH002"), QStringLiteral("Secret2"), false, QStringLiteral("REYES"),
                    QStringLiteral("BEN"));
        // The second pharmacist may only post by hand.
        folder.sql(QStringLiteral("UPDATE Inventory.tbPharmaUserSettings SET canProcessRequest = 0, canUnitDose = 0, "
                                  "canReturned = 0, canCorrection = 0, canViewPostedMeds = 0, canDrugInquiry = 0, "
                                  "canVerification = 0, canViewReport = 0 WHERE EmployeeID = 'PH002'"));
        gCurrentUser = std::make_shared<hospital::clsCurrentUser>();
        gCurrentUser->setPasswordDeptCode(QStringLiteral("15"));
        gCurrentUser->setConnectionString(folder.connectionString());
        ASSERT_EQ(gCurrentUser->logIn(QStringLiteral("PH001"), QStringLiteral("pharma1")),
                  hospital::clsCurrentUser::LogInResult::LoggedIn);
        gEmployeeCode = QStringLiteral("PH001");
        gCheckerID = QStringLiteral("PH009");

        for (const char* name : {"mnuPending", "mnuManualPosting", "mnuReport", "mnuIncomeSummary"}) {
            auto* a = new QAction(QString::fromLatin1(name), &mainWindow);
            a->setObjectName(QString::fromLatin1(name));
        }
    }

    QAction* item(const char* name) { return mainWindow.findChild<QAction*>(QString::fromLatin1(name)); }

    // A lock screen driver that signs in as a user does: the employee number,
    // Enter, the password, Enter.
    ModalDriver signIn(const QString& code, const QString& password)
    {
        return ModalDriver::forForm<session::frmLogOff>([code, password](session::frmLogOff&) {
            testsupport::typeKeys(code);
            testsupport::pressEnter();
            testsupport::typeKeys(password);
            testsupport::pressEnter();
        });
    }

    QTemporaryDir dir;
    testsupport::HospitalDb folder = testsupport::HospitalDb::inFolder(dir.path());
    QWidget mainWindow;
    qint64 idleMs = 0;
};

TEST_F(IdleLockTest, LocksAfterTheLimitRoundedToWholeSeconds)
{
    folder.sql(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET PHCSRIdleTime = NULL"));
    session::IdleLock lock(&mainWindow, [this] { return idleMs; });
    lock.startAtLoad();
    EXPECT_EQ(lock.IdleTimeLimit, 59); // PHCSRIdleTime unset
    EXPECT_TRUE(lock.TimerAutoLock()->isActive());

    ModalDriver screen = signIn(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    idleMs = 59499;
    lock.TimerAutoLock_Timer();
    EXPECT_EQ(screen.count(), 0);
    idleMs = 59500;
    lock.TimerAutoLock_Timer();
    EXPECT_EQ(screen.count(), 1);
    // The idle check leaves Entered set; the same user keeps shift and checker.
    EXPECT_TRUE(ui::defaultForm<session::frmLogOff>().Entered);
    EXPECT_EQ(gCheckerID, QStringLiteral("PH009"));

    folder.sql(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET PHCSRIdleTime = 1000"));
    EXPECT_EQ(session::IdleLock::GetIdleTimeLimit(), 1000);
    EXPECT_EQ(session::IdleLock::idleSeconds(1000500), 1001);
}

// The check sleeps between ticks rather than ticking every second: over a
// morning of keys at random moments, for each limit, it locks at the very
// tick a check every second would lock at, and it never sleeps past a minute.
TEST(IdleLockSleep, LocksAtTheTickASecondsTickWouldLockAt)
{
    std::mt19937 random(115);
    for (const long limit : {-1L, 0L, 1L, 5L, 59L, 600L, 3600L}) {
        session::IdleLock lock(nullptr, [] { return qint64(0); });
        lock.IdleTimeLimit = limit;
        for (int morning = 0; morning < 40; ++morning) {
            // Keys and clicks now and then, then none after the last.
            std::vector<qint64> input{0};
            std::uniform_int_distribution<qint64> gap(1, limit > 0 ? 2 * limit * 1000 + 3000 : 4000);
            for (int i = 0; i < 30; ++i)
                input.push_back(input.back() + gap(random));
            const auto idleAt = [&](qint64 t) { return t - *(std::upper_bound(input.begin(), input.end(), t) - 1); };
            const auto locks = [&](qint64 t) { return session::IdleLock::idleSeconds(idleAt(t)) > limit; };
            const qint64 end = input.back() + qint64(limit + 5) * 1000;
            qint64 everySecond = -1;
            for (qint64 t = 1000; t <= end && everySecond < 0; t += 1000)
                if (locks(t))
                    everySecond = t;
            qint64 sleeping = -1, checks = 0;
            for (qint64 t = 1000; t <= end + 60000 && sleeping < 0; ++checks) {
                if (locks(t))
                    sleeping = t;
                const qint64 next = lock.nextTickMs(idleAt(t));
                ASSERT_GE(next, 1000);
                ASSERT_LE(next, 60000);
                ASSERT_EQ(next % 1000, 0);
                t += next;
            }
            ASSERT_GT(everySecond, 0) << "limit " << limit;
            EXPECT_EQ(sleeping, everySecond) << "limit " << limit << ", morning " << morning;
            if (limit >= 59)
                EXPECT_LT(checks * 20, everySecond / 1000) << "limit " << limit; // a tick in twenty, at most
        }
    }
    // A limit of ages sleeps a minute at a time.
    session::IdleLock lock(nullptr, [] { return qint64(0); });
    lock.IdleTimeLimit = std::numeric_limits<long>::max();
    EXPECT_EQ(lock.nextTickMs(0), 60000);
    EXPECT_EQ(lock.nextTickMs(qint64(1) << 32), 60000); // the X server's longest idle time
}

// On the timer: each tick sets the next at the sleep; a tick while the lock
// screen is up is a second away; a timer stopped meanwhile (the main window
// closing) stays stopped.
TEST_F(IdleLockTest, TheTimerSleepsUntilTheLimitCanBeReached)
{
    session::IdleLock lock(&mainWindow, [this] { return idleMs; });
    lock.IdleTimeLimit = 59;
    QTimer* timer = lock.TimerAutoLock();
    idleMs = 20000;
    timer->start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() != 1; }, 5000));
    EXPECT_EQ(timer->interval(), 40000);
    EXPECT_TRUE(timer->isActive());

    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([&](session::frmLogOff& f) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return timer->interval() == 1000; }, 5000));
        timer->stop();
        f.txtEmplNo->setFocus();
        testsupport::typeKeys(QStringLiteral("PH001"));
        testsupport::pressEnter();
        testsupport::typeKeys(QStringLiteral("pharma1"));
        testsupport::pressEnter();
    });
    timer->start(1);
    lock.mnuLogOff_Click();
    ASSERT_EQ(screen.count(), 1);
    QTest::qWait(20);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(IdleLockTest, SivkaNeverLocksButLogOffStillShowsTheScreen)
{
    gClientName = QStringLiteral("SIVKA");
    session::IdleLock lock(&mainWindow, [] { return qint64(1) << 40; });
    lock.startAtLoad();
    EXPECT_FALSE(lock.TimerAutoLock()->isActive());

    ModalDriver screen = signIn(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    lock.mnuLogOff_Click();
    EXPECT_EQ(screen.count(), 1);
}

TEST_F(IdleLockTest, AnotherEmployeeSignsInAndIsTheUserEverywhere)
{
    session::IdleLock lock(&mainWindow, [] { return 0; });
    int changed = 0;
    lock.userChanged = [&] { ++changed; };
    ui::defaultForm<session::frmShift>().Shift = 1;
    // Typed in lower case: both boxes take it in upper case, and the stored
    // "Secret2" matches whatever its case.
    ModalDriver screen = signIn(QStringLiteral("ph002"), QStringLiteral("secret2"));
    UnexpectedModals none;
    lock.mnuLogOff_Click();

    ASSERT_EQ(screen.count(), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH002"));
    EXPECT_EQ(gEmployeeName, QStringLiteral("BEN REYES"));
    EXPECT_EQ(gEmployeeInitial, QStringLiteral("BR"));
    // The current-user component reports the new user to every writer.
    EXPECT_EQ(gCurrentUser->EmployeeCode(), QStringLiteral("PH002"));
    EXPECT_FALSE(gCurrentUser->checkusersettings());
    // Rights and menus are the new user's.
    EXPECT_TRUE(gCanManualPosting);
    EXPECT_FALSE(gCanProcessRequest);
    EXPECT_FALSE(item("mnuPending")->isEnabled());
    EXPECT_TRUE(item("mnuManualPosting")->isEnabled());
    EXPECT_FALSE(item("mnuReport")->isEnabled());
    EXPECT_FALSE(item("mnuIncomeSummary")->isVisible()); // no "S" in the new user's rights
    // Nothing else is asked: the shift and the checker stay.
    EXPECT_TRUE(none.windows.isEmpty()) << none.windows.join(' ').toStdString();
    EXPECT_EQ(ui::defaultForm<session::frmShift>().Shift, 1);
    EXPECT_EQ(gCheckerID, QStringLiteral("PH009"));
    EXPECT_EQ(changed, 1);
}

TEST_F(IdleLockTest, RefusedSignInsAndTheirMessages)
{
    auto& screen = ui::defaultForm<session::frmLogOff>();
    testsupport::showForInput(screen);
    // Typed into the boxes, Enter in the password box signs in.
    const auto attempt = [&](const QString& code, const QString& password) {
        boxes.clear();
        screen.txtEmplNo->clear();
        screen.txtPassword->wipe();
        screen.txtEmplNo->setFocus();
        testsupport::typeKeys(code);
        testsupport::pressEnter();
        testsupport::typeKeys(password);
        testsupport::pressEnter();
        return screen.isLoaded() ? boxes.last().prompt : QStringLiteral("ok");
    };
    EXPECT_EQ(attempt({}, {}), QStringLiteral("You have not entered your Employee # yet."));
    EXPECT_EQ(attempt(QStringLiteral("PH001"), QStringLiteral("  ")), QStringLiteral("You have not entered your password."));
    EXPECT_EQ(attempt(QStringLiteral("NOBODY"), QStringLiteral("x")), QStringLiteral("Invalid identification entry!"));
    EXPECT_EQ(attempt(QStringLiteral("PH002"), QStringLiteral("Secret")), QStringLiteral("Invalid identification entry!"));
    EXPECT_EQ(attempt(QStringLiteral("PH002'--"), QStringLiteral("x")), QStringLiteral("Invalid identification entry!"));
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH001"));

    // No limit on attempts and no wait between them: after a run of refusals
    // the right password lets the user in at once, whatever its letter case.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(attempt(QStringLiteral("PH002"), QStringLiteral("wrong")), QStringLiteral("Invalid identification entry!"));
    EXPECT_EQ(attempt(QStringLiteral(" PH002 "), QStringLiteral("SECRET2")), QStringLiteral("ok"));
    EXPECT_TRUE(screen.Entered);
    EXPECT_EQ(screen.Rights, QString());
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH002"));
}

TEST_F(IdleLockTest, APasswordCharacterTheCipherCannotHoldIsRefused)
{
    // "?" is a character of its own; a character outside the cipher's code
    // page would be stored and compared as "?".
    folder.user(QStringLiteral("PH003"), QStringLiteral("ab?"));
    auto& screen = ui::defaultForm<session::frmLogOff>();
    screen.load();
    screen.txtEmplNo->setText(QStringLiteral("PH003"));
    screen.txtPassword->setText(QStringLiteral("ab\u0416"));
    EXPECT_FALSE(screen.AllowEntry());
    EXPECT_EQ(boxes.last().prompt, session::UnusableCharacterMessage());
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH001"));
    screen.txtPassword->setText(QStringLiteral("ab?"));
    EXPECT_TRUE(screen.AllowEntry());
}

TEST_F(IdleLockTest, TheLockScreensPasswordNeverSitsInItsLineEdit)
{
    auto& screen = ui::defaultForm<session::frmLogOff>();
    screen.load();
    QStringList held;
    QObject::connect(screen.txtPassword, &QLineEdit::textChanged, [&held](const QString& t) { held << QString(t); });
    screen.txtEmplNo->setText(QStringLiteral("PH002"));
    QTest::keyClicks(screen.txtPassword, QStringLiteral("Secret2"));
    EXPECT_EQ(static_cast<QLineEdit*>(screen.txtPassword)->text(), QStringLiteral("*******"));
    for (const QString& t : held)
        EXPECT_EQ(t, QString(t.size(), QLatin1Char('*')));
    EXPECT_TRUE(screen.AllowEntry());
    // The box still holds the password (typed in upper case) for a retry
    // until the screen closes; then its buffer is overwritten with the box.
    EXPECT_EQ(screen.txtPassword->password(), QStringLiteral("SECRET2"));
    screen.txtPassword->wipe();
    EXPECT_EQ(screen.txtPassword->password(), QString());
}

// A work form with an unsaved entry, as the entry forms ask about it.
class UnsavedWorkForm : public ui::Form {
public:
    UnsavedWorkForm() : ui::Form(QStringLiteral("frmUnsavedWork")) {}
    void buildControls(ui::FormWindow& w) override { w.setWindowTitle(QStringLiteral("Manual Posting (In-Patient)")); }
    void Form_QueryUnload(bool& cancel, ui::UnloadMode) override
    {
        if (vb::MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"), vb::vbQuestion | vb::vbYesNo)
            == vb::vbNo)
            cancel = true;
    }
};

TEST_F(IdleLockTest, ANewUserClosesTheFormsThePreviousUserLeftOpenAfterTheirQuestion)
{
    session::IdleLock lock(&mainWindow, [] { return qint64(1) << 40; });
    lock.IdleTimeLimit = 59;
    // A sign-in on the lock screen keeps the shift: the shift dialog never opens.
    const ModalDriver shift = ModalDriver::forForm<session::frmShift>([](session::frmShift&) {}).optional();
    bool signedIn = true;
    ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([&signedIn](session::frmLogOff& f) {
        f.txtEmplNo->setText(QStringLiteral("PH002"));
        f.txtPassword->setText(QStringLiteral("Secret2"));
        signedIn = f.AllowEntry();
        if (signedIn) {
            f.Entered = true;
            f.unload();
        }
    });
    bool closedUnderLock = false;
    ModalDriver work = ModalDriver::forForm<UnsavedWorkForm>([&](UnsavedWorkForm& f) {
        lock.TimerAutoLock_Timer(); // PH001 walked away; PH002 comes
        closedUnderLock = !f.isLoaded();
    });

    // "No": the entry stays with its owner and PH002 is not let in, told why
    // and what to do (the second answer is the owner's, closing the form
    // later). The question PH002 answers names the form and whose work it is.
    gEmployeeName = QStringLiteral("SANTOS, ANA");
    boxes.answer({vb::vbNo, vb::vbYes});
    ui::defaultForm<UnsavedWorkForm>().showModal(&mainWindow);
    EXPECT_FALSE(signedIn);
    EXPECT_FALSE(closedUnderLock);
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH001"));
    boxes.expectPrompts({QStringLiteral("Manual Posting (In-Patient), left open by SANTOS, ANA (PH001), closes for "
                                        "the user signing in.\r\n\r\n"
                                        "You have unsaved entry.  Do you wish to exit?"),
                         QStringLiteral("Manual Posting (In-Patient) stays open with the unsaved entry of SANTOS, ANA "
                                        "(PH001), so nobody else can sign in here yet.\r\n"
                                        "SANTOS, ANA can sign in to go on with it, or sign in again and answer Yes to "
                                        "close it without saving."),
                         QStringLiteral("You have unsaved entry.  Do you wish to exit?")});

    // "Yes": the form closes before PH002, with PH002's rights, takes over.
    boxes.clear();
    boxes.answer(vb::vbYes);
    ui::defaultForm<UnsavedWorkForm>().showModal(&mainWindow);
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(closedUnderLock);
    EXPECT_EQ(gEmployeeCode, QStringLiteral("PH002"));
    EXPECT_FALSE(gCanProcessRequest);
    EXPECT_EQ(shift.count(), 0);
}

// PH001 has typed a new price into the price dialog over her entry form when
// PH002 signs in: the dialog closes, and PH002 answers No for the form, so is
// not let in. PH001 signs back in and is told what was closed and what she
// had typed there; told once.
TEST_F(IdleLockTest, TheUserBeforeIsToldOfEachWindowASignInClosedAndWhatWasTypedInIt)
{
    session::IdleLock lock(&mainWindow, [] { return qint64(1) << 40; });
    lock.IdleTimeLimit = 59;
    const ModalDriver shift = ModalDriver::forForm<session::frmShift>([](session::frmShift&) {}).optional();
    {
        const ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([](session::frmLogOff& f) {
            for (const auto& [code, password] : {std::pair{"PH002", "Secret2"}, std::pair{"PH001", "pharma1"}}) {
                if (!f.isLoaded())
                    return;
                f.txtEmplNo->clear();
                f.txtPassword->wipe();
                f.txtEmplNo->setFocus();
                testsupport::typeKeys(QString::fromLatin1(code));
                testsupport::pressEnter();
                testsupport::typeKeys(QString::fromLatin1(password));
                testsupport::pressEnter();
            }
        });
        bool priceClosedUnderLock = false;
        const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([&](dialogs::frmPriceInOut& d) {
            testsupport::retype(d.txtNewPrice, QStringLiteral("1500"));
            lock.TimerAutoLock_Timer(); // PH001 walked away
            priceClosedUnderLock = !d.isLoaded();
        });
        const ModalDriver work = ModalDriver::forForm<UnsavedWorkForm>([](UnsavedWorkForm&) {
            auto& d = ui::defaultForm<dialogs::frmPriceInOut>();
            d.ItemDesc = QStringLiteral("AMOXICILLIN 500MG");
            d.ItemQuantity = 2;
            d.ItemPrice = d.NewItemPrice = 12;
            d.TotalAmount = 24;
            d.showModal();
        });

        gEmployeeName = QStringLiteral("SANTOS, ANA");
        boxes.answer({vb::vbNo, vb::vbYes});
        ui::defaultForm<UnsavedWorkForm>().showModal(&mainWindow);
        EXPECT_TRUE(priceClosedUnderLock);
        EXPECT_EQ(gEmployeeCode, QStringLiteral("PH001"));
        boxes.expectPrompts({QStringLiteral("Manual Posting (In-Patient), left open by SANTOS, ANA (PH001), closes "
                                            "for the user signing in.\r\n\r\n"
                                            "You have unsaved entry.  Do you wish to exit?"),
                             QStringLiteral("Manual Posting (In-Patient) stays open with the unsaved entry of SANTOS, "
                                            "ANA (PH001), so nobody else can sign in here yet.\r\n"
                                            "SANTOS, ANA can sign in to go on with it, or sign in again and answer Yes "
                                            "to close it without saving."),
                             QStringLiteral("While you were away, BEN REYES (PH002) signed in here, and these windows "
                                            "of yours were closed; nothing in them was saved:\r\n"
                                            "- Change In-Patient Price, where you had typed New Price: 1500"),
                             QStringLiteral("You have unsaved entry.  Do you wish to exit?")});
    }

    // Told once: the next sign-in says nothing of it.
    boxes.clear();
    const ModalDriver again = signIn(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    lock.mnuLogOff_Click();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(IdleLockTest, ExitAskedAndEndsOnlyOnYes)
{
    auto& screen = ui::defaultForm<session::frmLogOff>();
    screen.Entered = true;
    screen.load();
    boxes.answer(vb::vbNo);
    screen.Animation1_Click();
    EXPECT_TRUE(screen.isLoaded());
    EXPECT_FALSE(gExitRequested);
    boxes.answer(vb::vbYes);
    screen.Animation1_Click();
    EXPECT_FALSE(screen.isLoaded());
    EXPECT_TRUE(gExitRequested);
    EXPECT_FALSE(screen.Entered);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure to exit this program?"));
}

} // namespace
