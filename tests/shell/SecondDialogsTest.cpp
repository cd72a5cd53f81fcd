// The shift dialog, the rights loader and editor, the discharge dialogs,
// the settings dialogs, the verification and census dialogs, and the report
// menu commands.
#include "SecondFixture.h"

#include "reports/frmView.h"
#include "reports/ReportDialogs.h"
#include "session/frmShift.h"
#include "session/UserRights.h"
#include "shell/DischargeNotices.h"
#include "shell/frmStationDate.h"
#include "shell/frmUserSetting.h"
#include "shell/frmVerification.h"
#include "shell/ReportMenuCommands.h"
#include "shell/SettingsForms.h"
#include "platform/vb/TypedFigures.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteConnection.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/WatchedProgress.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// --- shift ---

class ShiftTest : public SecondShell {
protected:
    // Each shift test starts from one shift-time row, whose three start times the cases below read
    // as 7:00, 15:00 and 23:00.
    void SetUp() override
    {
        SecondShell::SetUp();
        // The table is emptied first so the single row inserted next is the only one the dialog
        // reads.
        exec(QStringLiteral("DELETE FROM Inventory.tbPharmaShiftTime"));
        exec(QStringLiteral("INSERT INTO Inventory.tbPharmaShiftTime VALUES (7, 0, 15, 0, 23, 0)"));
    }
    // Fixes the connection's clock at the given hour and minute on a set day, then shows the
    // shared default form, so every call returns the same instance.
    session::frmShift& openAt(int hour, int minute = 0)
    {
        h.connection().setFixedTime(QDateTime(QDate(2024, 7, 3), QTime(hour, minute)));
        auto& f = ui::defaultForm<session::frmShift>();
        // Unloading first makes the next show load the form afresh, so the shift it suggests is
        // computed again for the newly fixed time.
        f.unload();
        testsupport::showForInput(f);
        return f;
    }
    // Maps the checked radio button to its shift number, or 0 when none is checked. For example,
    // only optSecond checked gives 2.
    int selected(session::frmShift& f)
    {
        return f.optThird->isChecked() ? 3 : f.optSecond->isChecked() ? 2 : f.optFirst->isChecked() ? 1 : 0;
    }
};

// Each case is a time and the shift the dialog should suggest at it. 14:59 still gives 1 because
// 15:00 is not reached yet. At 15:00 it flips to 2. 6:59, before any start, also gives 1.
TEST_F(ShiftTest, SuggestsTheLatestShiftWhoseStartHourIsReached)
{
    const struct {
        int hour, minute, shift;
    } cases[] = {{6, 59, 1}, {7, 0, 1}, {14, 59, 1}, {15, 0, 2}, {22, 59, 2}, {23, 0, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(selected(openAt(c.hour, c.minute)), c.shift) << c.hour << ":" << c.minute;
}

// With automatic detection on at log-in, 16:00 falls in the second shift. The other two buttons
// are disabled, and OK takes 2 without any click on a button.
TEST_F(ShiftTest, AutoDetectionSelectsTheOnlyShiftThatCanBeChosen)
{
    gIsHasAutoDetectShift = true;
    gFirstActivation = true;
    session::frmShift& f = openAt(16);
    EXPECT_TRUE(f.optSecond->isEnabled());
    EXPECT_FALSE(f.optFirst->isEnabled());
    EXPECT_FALSE(f.optThird->isEnabled());
    testsupport::clickOn(f.cmdOk);
    EXPECT_EQ(f.Shift, 2);
}

// With no shift times nothing is suggested, so OK is refused with a prompt and the form stays
// loaded.
TEST_F(ShiftTest, OkNeedsAShiftAndStoresTheDispensingLocation)
{
    exec(QStringLiteral("DELETE FROM Inventory.tbPharmaShiftTime"));
    gFirstActivation = true;
    session::frmShift& f = openAt(10);
    EXPECT_EQ(selected(f), 0); // no shift times: nothing suggested
    testsupport::clickOn(f.cmdOk);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Please choose the shift."));

    // optMain[1] makes the stored isSatelite value 1 for this host (WS01) once OK succeeds.
    f.optMain[1]->setChecked(true); // the hidden frame carries the workstation's location
    testsupport::clickOn(f.optThird);
    testsupport::clickOn(f.cmdOk);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.Shift, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT isSatelite FROM Inventory.tbPharmaComputerLocation WHERE HostID = 'WS01'")).toInt(), 1);
    // The checker ID stays empty because only the KVT client asks for one (see the KVT test
    // below).
    EXPECT_EQ(gCheckerID, QString());
}

// At log-in the pharmacist takes the suggested shift with Enter. The dialog
// is fixed: a window manager can neither stretch nor maximise it, and it is
// as small as the shift frame and OK when the other frames are hidden.
TEST_F(ShiftTest, EnterTakesTheSuggestedShiftInADialogOfFixedSize)
{
    // 16:00 lies after the 15:00 start, so the suggested shift is 2 and Enter accepts it.
    h.connection().setFixedTime(QDateTime(QDate(2024, 7, 3), QTime(16, 0)));
    gFirstActivation = true;
    QWidget main;
    QSize shown, fixedMin, fixedMax, layoutNeeds;
    // The handler runs while the dialog is shown modally. It reads the window's sizes before
    // pressing Enter, because Enter closes the window.
    ModalDriver driver = ModalDriver::forForm<session::frmShift>([&](session::frmShift& d) {
        shown = d.window()->size();
        fixedMin = d.window()->minimumSize();
        fixedMax = d.window()->maximumSize();
        layoutNeeds = d.window()->layout()->totalSizeHint();
        testsupport::pressEnter();
    });
    // ChangeShift opens the dialog modally over main, which runs the handler above once.
    session::ChangeShift(&main);
    EXPECT_EQ(driver.count(), 1);
    EXPECT_EQ(ui::defaultForm<session::frmShift>().Shift, 2);
    EXPECT_FALSE(ui::defaultForm<session::frmShift>().isLoaded());
    // Equal minimum and maximum sizes mean no window manager can resize the dialog. Matching the
    // layout's size-hint height shows that the hidden frames take no room.
    EXPECT_EQ(fixedMin, fixedMax);
    EXPECT_EQ(shown, fixedMin);
    EXPECT_EQ(shown.height(), layoutNeeds.height());
}

// Shift is preset to 1, so choosing 2 is a change that must be confirmed.
TEST_F(ShiftTest, ChangingTheShiftAsksAndNoKeepsIt)
{
    auto& f = ui::defaultForm<session::frmShift>();
    f.Shift = 1;
    QWidget main;
    ModalDriver driver = ModalDriver::forForm<session::frmShift>([](session::frmShift& d) {
        testsupport::clickOn(d.optSecond);
        testsupport::clickOn(d.cmdOk);
    });
    // The queued No answers the confirmation box. The shift, the changed flag and main's caption
    // all stay at shift 1.
    boxes.answer(vb::vbNo);
    session::ChangeShift(&main);
    EXPECT_EQ(f.Shift, 1);
    EXPECT_FALSE(gShiftChanged);
    EXPECT_EQ(main.windowTitle(), session::ShiftCaption(1));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure to change the shift?"));

    // With Yes, the same handler's choice of 2 is kept, gShiftChanged is set, and main's caption
    // is rebuilt for the second shift.
    boxes.answer(vb::vbYes);
    session::ChangeShift(&main);
    EXPECT_EQ(f.Shift, 2);
    EXPECT_TRUE(gShiftChanged);
    EXPECT_TRUE(main.windowTitle().startsWith(QStringLiteral("Tolbrane (Second Shift) v.")));
}

// Esc leaves a shift changed from the menu as it was; the log-in's shift
// must be chosen.
TEST_F(ShiftTest, EscKeepsTheShiftOnlyWhenOneWasChosen)
{
    // Both cases run against the same default form and main window. Only the log-in flag and the
    // preset shift differ.
    auto& f = ui::defaultForm<session::frmShift>();
    QWidget main;
    for (const bool atLogIn : {false, true}) {
        SCOPED_TRACE(atLogIn ? "at log-in" : "from the menu");
        gFirstActivation = atLogIn;
        // At log-in no shift exists yet (0). From the menu the current shift is 1.
        f.Shift = atLogIn ? 0 : 1;
        bool stayed = false;
        ModalDriver driver = ModalDriver::forForm<session::frmShift>([&](session::frmShift& d) {
            testsupport::clickOn(d.optSecond);
            testsupport::pressEscape();
            // Checking isLoaded right after Esc tells whether Esc closed the dialog. When it did
            // not, OK is clicked so the modal call can return.
            stayed = d.isLoaded();
            if (stayed)
                testsupport::clickOn(d.cmdOk);
        });
        session::ChangeShift(&main);
        EXPECT_EQ(stayed, atLogIn);
        // From the menu Esc keeps 1 despite the click on optSecond. At log-in Esc is ignored and
        // OK takes the 2 that was clicked.
        EXPECT_EQ(f.Shift, atLogIn ? 2 : 1);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

// For the KVT client the charge-slip counter is shown zero-padded to six digits. A checker ID that
// matches no known user is refused and the form stays open.
TEST_F(ShiftTest, KvtShowsTheSlipCounterAndTakesOnlyAKnownChecker)
{
    gClientName = QStringLiteral("KVT");
    gFirstActivation = true;
    gEmployeeCode = QStringLiteral("PH001");
    session::frmShift& f = openAt(10);
    EXPECT_EQ(f.txtChargeslip->text(), QStringLiteral("000001"));
    testsupport::retype(f.txtCheckerID, QStringLiteral("NOBODY"));
    testsupport::clickOn(f.cmdOk);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Please enter the Checker's UserID."));
}

// At log-in while another workstation saves, Ok's save of the workstation's
// location waits as every window's save does: its word with Cancel half a
// second after the click. Cancelled, or refused once the wait runs out (a
// warning under the dialog's own caption), the dialog stays with its choice
// and takes no shift yet; pressed again once the other workstation is done,
// it takes the shift.
TEST_F(ShiftTest, AtLogInOkWaitsForAnotherWorkstationsSaveAndStaysWithItsChoiceWhenRefused)
{
    // The temporary folder holds a hospital database that two connections open at once: this
    // workstation through the shared connection, and WS02 through other.
    QTemporaryDir dir;
    testsupport::HospitalDb folder = testsupport::HospitalDb::inFolder(dir.path());
    core::setSharedConnection(folder.shared());
    db::SqliteConnection other(folder.connectionString(QStringLiteral("WS02")));
    // WS02's open transaction with a pending insert keeps it the writer, so this workstation's
    // save must wait for it.
    other.beginTransaction();
    other.execute(QStringLiteral("INSERT INTO Inventory..tbPharmaShiftTime VALUES (7, 0, 15, 0, 23, 0)"));
    // setWriterWait returns the previous wait, which is restored after the modal call.
    const int writerWait = db::setWriterWait(300);
    gFirstActivation = true;
    testsupport::WatchedProgress progress;
    ModalDriver dialog = ModalDriver::forForm<session::frmShift>([&](session::frmShift& d) {
        testsupport::clickOn(d.optSecond);
        {
            // The stepping clock lasts only for this click. When the waiting window appears,
            // atShow presses Escape, which cancels the wait.
            const testsupport::SteppingClock clock(100);
            progress.atShow = [] { testsupport::pressEscape(); };
            testsupport::clickOn(d.cmdOk);
        }
        // The progress window carried the dialog's caption above the waiting text, and cancelling
        // it raised no message box.
        EXPECT_EQ(progress.seen, QStringLiteral("Shift Entry\nWaiting for another workstation to finish saving ..."));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << "Cancel said something";
        {
            const testsupport::SteppingClock clock(0); // the wait runs out before its window is due
            testsupport::clickOn(d.cmdOk);
        }
        // The second click's wait runs out, giving exactly one warning, titled with the dialog's
        // caption and shown with the exclamation icon. The dialog keeps optSecond checked and
        // takes no shift.
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.last().prompt,
                  QStringLiteral("The hospital database is busy: another workstation is saving now. Try again."));
        EXPECT_EQ(boxes.last().title, QStringLiteral("Shift Entry"));
        EXPECT_EQ(boxes.last().icon(), vb::vbExclamation);
        EXPECT_TRUE(d.isLoaded());
        EXPECT_TRUE(d.optSecond->isChecked());
        EXPECT_EQ(d.Shift, 0) << "a shift was taken though its save was refused";
        // Rolling back WS02's transaction releases the database, so the third click saves and
        // closes the dialog.
        other.rollback();
        boxes.clear();
        testsupport::clickOn(d.cmdOk);
    });
    auto& shift = ui::defaultForm<session::frmShift>();
    // Showing the form modally runs the handler above. The asserts after it check the end state
    // once the dialog has closed.
    shift.showModal(nullptr);
    db::setWriterWait(writerWait);
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_FALSE(shift.isLoaded());
    EXPECT_EQ(shift.Shift, 2);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // After the successful click the shared database holds exactly one location row for WS01.
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaComputerLocation WHERE HostID = 'WS01'"))
                  .toInt(),
              1);
}

// --- rights ---

class RightsTest : public SecondShell {
protected:
    // The actions are named as LoadUserSettings looks them up, and are parented to main so
    // findChild reaches them. The toolbar named tbrPharma holds eleven plain actions labelled 1 to
    // 11.
    void SetUp() override
    {
        SecondShell::SetUp();
        for (const char* name : {"mnuPending", "mnuAutoDispense", "mnuManualPosting", "mnuEmployeesMeds",
                                 "mnuPostReturnedMedicines", "mnuAdjustment", "mnuListOfMedicinesPosted",
                                 "mnuDrugsInquiry", "mnuVerification", "mnuReport", "mnuDailyIncome",
                                 "mnuMonthlyCash"}) {
            // Parenting to main also means main frees these actions with the fixture.
            auto* a = new QAction(QString::fromLatin1(name), &main);
            a->setObjectName(QString::fromLatin1(name));
        }
        bar = new QToolBar(&main);
        bar->setObjectName(QStringLiteral("tbrPharma"));
        // The loop bounds make the toolbar's buttons numbered 1 to 11, the numbers the button
        // helper takes.
        for (int i = 1; i <= 11; ++i)
            bar->addAction(QString::number(i));
    }
    // Looks up an action under main by its object name and reports whether it is enabled.
    bool enabled(const char* name) { return main.findChild<QAction*>(QString::fromLatin1(name))->isEnabled(); }
    // The index is one-based: button(4) reads actions().at(3).
    bool button(int index) { return bar->actions().at(index - 1)->isEnabled(); }

    // main owns both the actions and the toolbar, so bar needs no deleting of its own.
    QWidget main;
    QToolBar* bar = nullptr;
};

// An employee without a settings row gets every listed menu and toolbar button disabled, and no
// report rights.
TEST_F(RightsTest, MenusAndButtonsFollowTheUsersRow)
{
    session::LoadUserSettings(&main, QStringLiteral("NOROW"));
    for (const char* name : {"mnuPending", "mnuManualPosting", "mnuEmployeesMeds", "mnuReport", "mnuVerification"})
        EXPECT_FALSE(enabled(name)) << name;
    for (int b : {4, 5, 7, 8, 10, 11})
        EXPECT_FALSE(button(b)) << b;
    EXPECT_FALSE(gCanViewReport);

    h.user(QStringLiteral("PH001"), QStringLiteral("pw"));
    // Every listed right is cleared except manual posting and employees' meds. Those two menus,
    // with buttons 4 and 5, stay enabled, while button 7 and mnuPending go off.
    exec(QStringLiteral("UPDATE Inventory.tbPharmaUserSettings SET canProcessRequest = 0, canUnitDose = 0, "
                        "canReturned = 0, canCorrection = 0, canViewPostedMeds = 0, canDrugInquiry = 0, "
                        "canVerification = 0, canViewReport = 0 WHERE EmployeeID = 'PH001'"));
    session::LoadUserSettings(&main, QStringLiteral("PH001"));
    EXPECT_TRUE(enabled("mnuManualPosting"));
    EXPECT_TRUE(enabled("mnuEmployeesMeds"));
    EXPECT_TRUE(button(4));
    EXPECT_TRUE(button(5));
    EXPECT_FALSE(button(7));
    EXPECT_FALSE(enabled("mnuPending"));
    EXPECT_TRUE(gCanManualPosting);
    EXPECT_FALSE(gCanProcessRequest);
}

// For QUOLB the two income menus are shown only when canViewIncomeReport is 1. Both NULL and 0
// hide them.
TEST_F(RightsTest, QuolbIncomeMenusFollowTheirColumn)
{
    gClientName = QStringLiteral("QUOLB");
    h.user(QStringLiteral("PH001"), QStringLiteral("pw"));
    for (const auto& [value, shown] : {std::pair{QVariant(), false}, std::pair{QVariant(0), false},
                                       std::pair{QVariant(1), true}}) {
        // The update has no WHERE clause, so it sets the column for every row, PH001's included.
        exec(QStringLiteral("UPDATE Inventory.tbPharmaUserSettings SET canViewIncomeReport = ?"), {value});
        session::LoadUserSettings(&main, QStringLiteral("PH001"));
        EXPECT_EQ(main.findChild<QAction*>(QStringLiteral("mnuDailyIncome"))->isVisible(), shown) << value.toString().toStdString();
        EXPECT_EQ(main.findChild<QAction*>(QStringLiteral("mnuMonthlyCash"))->isVisible(), shown);
    }
}

// The editor's grid heads column 1 with Employee Code. Save stays disabled until an employee's
// rights are loaded.
TEST_F(RightsTest, EditorSavesOnlyForTheEmployeeItShows)
{
    h.user(QStringLiteral("PH001"), QStringLiteral("pw"), false, QStringLiteral("ABAD"));
    h.user(QStringLiteral("PH002"), QStringLiteral("pw"), false, QStringLiteral("BALA"));
    auto& editor = ui::defaultForm<frmUserSetting>();
    testsupport::showForInput(editor);
    EXPECT_EQ(editor.grdList->textMatrix(0, 1), QStringLiteral("Employee Code"));
    EXPECT_FALSE(editor.cmdSave->isEnabled()); // nothing loaded: nothing to save

    // Searching PH002 leaves the header row and one employee row. Clicking that row loads PH002's
    // rights into the boxes.
    testsupport::retype(editor.txtSearch, QStringLiteral("PH002"));
    ASSERT_EQ(editor.grdList->rows(), 2);
    testsupport::clickCell(editor.grdList, 1, 1);
    EXPECT_EQ(editor.loadedEmployee(), QStringLiteral("PH002"));
    EXPECT_TRUE(editor.chkViewReport->isChecked());
    // If Select All starts ticked, one click clears it first. The two clicks that follow then tick
    // every box and clear every box from a known state.
    if (editor.chkSelectAll->isChecked())
        testsupport::clickOn(editor.chkSelectAll);
    testsupport::clickOn(editor.chkSelectAll); // every box ticked, then cleared
    testsupport::clickOn(editor.chkSelectAll);
    ASSERT_FALSE(editor.chkSelectAll->isChecked());
    testsupport::clickOn(editor.chkDrugInquiry);
    ASSERT_TRUE(editor.chkDrugInquiry->isChecked());
    // Clearing the search refills the list but keeps PH002 loaded. Save therefore writes drug
    // inquiry 1 plus view report 0, a sum of 1, for PH002, and leaves PH001's view-report right at
    // 1.
    testsupport::retype(editor.txtSearch, QString()); // the list changes; the boxes still belong to PH002
    testsupport::clickOn(editor.cmdSave);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Data successfully saved!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT canDrugInquiry + canViewReport FROM Inventory.tbPharmaUserSettings "
                                    "WHERE EmployeeID = 'PH002'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT canViewReport FROM Inventory.tbPharmaUserSettings "
                                    "WHERE EmployeeID = 'PH001'")).toInt(), 1);
}

// The boxes always show the rights of the highlighted employee: a row made
// current with the arrow keys loads as a clicked one does, and Save writes
// onto that employee alone.
TEST_F(RightsTest, ArrowKeysLoadTheRightsOfTheRowTheyReach)
{
    // PH002 has every right here cleared except drug inquiry. Its view-report box is therefore the
    // one that tells the two employees apart.
    h.user(QStringLiteral("PH001"), QStringLiteral("pw"), false, QStringLiteral("ABAD"));
    h.user(QStringLiteral("PH002"), QStringLiteral("pw"), false, QStringLiteral("BALA"));
    exec(QStringLiteral("UPDATE Inventory.tbPharmaUserSettings SET canManualPosting = 0, canProcessRequest = 0, "
                        "canUnitDose = 0, canReturned = 0, canCorrection = 0, canViewPostedMeds = 0, "
                        "canVerification = 0, canViewReport = 0 WHERE EmployeeID = 'PH002'"));
    auto& editor = ui::defaultForm<frmUserSetting>();
    testsupport::showForInput(editor);
    // Row 0 is the header, so PH001 sits in row 1 and PH002 in row 2.
    ASSERT_EQ(editor.grdList->textMatrix(2, 1), QStringLiteral("PH002"));
    testsupport::clickCell(editor.grdList, 1, 2);
    EXPECT_EQ(editor.loadedEmployee(), QStringLiteral("PH001"));
    EXPECT_TRUE(editor.chkViewReport->isChecked());

    // The Down arrow moves the current row from PH001 to PH002. That alone reloads the boxes, with
    // no click.
    testsupport::pressKey(Qt::Key_Down);
    EXPECT_EQ(editor.loadedEmployee(), QStringLiteral("PH002"));
    EXPECT_FALSE(editor.chkViewReport->isChecked());
    EXPECT_TRUE(editor.chkDrugInquiry->isChecked());
    testsupport::clickOn(editor.chkCorrection);
    // Alt+S is the Save accelerator. PH002 then stores correction 1, drug inquiry 1 and view
    // report 0, a sum of 2, while PH001's two rights stay at 1 each.
    testsupport::pressAccelerator(u'S');
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Data successfully saved!"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT canCorrection + canDrugInquiry + canViewReport FROM "
                                    "Inventory.tbPharmaUserSettings WHERE EmployeeID = 'PH002'")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT canViewReport + canCorrection FROM Inventory.tbPharmaUserSettings "
                                    "WHERE EmployeeID = 'PH001'")).toInt(), 2);
}

// --- discharge notices ---

class DischargeTest : public SecondShell {
protected:
    // Two admitted patients each have a pharmacy discharge notice from a different nurse. Only
    // 24000102 also has a ward request for PAR500, which is the pending request that blocks
    // clearing.
    void SetUp() override
    {
        SecondShell::SetUp();
        h.admit(QStringLiteral("24000101"));
        h.admit(QStringLiteral("24000102"), QStringLiteral("LIM"));
        exec(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate, DischargeNurse) "
                            "VALUES ('24000101', 'PH', '2024-07-03 09:00:00', 'NURSE A'), "
                            "('24000102', 'PH', '2024-07-03 09:30:00', 'NURSE B')"));
        h.drug(QStringLiteral("PAR500"), 3.5);
        h.wardRequest(QStringLiteral("24000102"), QStringLiteral("PAR500"), 2);
        gEmployeeCode = QStringLiteral("PH007");
        gEmployeeName = QStringLiteral("ANA SANTOS");
    }
    // Finds the row whose column 2 holds the IDNum, clicks its centre, checks it became current,
    // then presses Select. A failed ASSERT returns only from this helper.
    void select(frmDischargeNotice& list, const QString& idNum)
    {
        for (int i = 0; i < list.lvwRequest->topLevelItemCount(); ++i)
            if (list.lvwRequest->topLevelItem(i)->text(2) == idNum) {
                const QRect row = list.lvwRequest->visualItemRect(list.lvwRequest->topLevelItem(i));
                testsupport::clickAt(list.lvwRequest->viewport(), row.center());
            }
        ASSERT_EQ(list.lvwRequest->currentItem()->text(2), idNum);
        testsupport::clickOn(list.control<QPushButton>(QStringLiteral("cmdSelect")));
    }
};

// Both notices are listed, and column 3 of each row holds that patient's nurse.
TEST_F(DischargeTest, APatientWithPendingRequestsCannotBeCleared)
{
    auto& list = ui::defaultForm<frmDischargeNotice>();
    testsupport::showForInput(list);
    EXPECT_EQ(list.lvwRequest->topLevelItemCount(), 2);
    // Each column is headed by what it shows: the nurse who gave the notice.
    EXPECT_EQ(list.lvwRequest->headerItem()->text(3), QStringLiteral("Nurse"));
    for (int i = 0; i < list.lvwRequest->topLevelItemCount(); ++i)
        EXPECT_EQ(list.lvwRequest->topLevelItem(i)->text(3),
                  list.lvwRequest->topLevelItem(i)->text(2) == "24000101" ? "NURSE A" : "NURSE B");
    // Selecting the patient with a pending request sets Valid false, keeps the list open and warns
    // under the title With Pending. The other patient is accepted, and the list unloads with IDNum
    // set.
    select(list, QStringLiteral("24000102"));
    EXPECT_FALSE(list.Valid);
    EXPECT_TRUE(list.isLoaded());
    EXPECT_EQ(boxes.last().title, QStringLiteral("With Pending"));
    select(list, QStringLiteral("24000101"));
    EXPECT_TRUE(list.Valid);
    EXPECT_EQ(list.IDNum, QStringLiteral("24000101"));
    EXPECT_FALSE(list.isLoaded());
}

TEST_F(DischargeTest, ClearingStoresTheActingUserAndBackquotedRemarks)
{
    // The list handler picks 24000101, which opens the clearing form modally. The second driver
    // fills in that form.
    ModalDriver listDriver = ModalDriver::forForm<frmDischargeNotice>([this](frmDischargeNotice& f) {
        select(f, QStringLiteral("24000101"));
    });
    ModalDriver clearDriver = ModalDriver::forForm<frmClearPatient>([](frmClearPatient& f) {
        // A new clearance shows the acting user as "(code) name" and "For clearing" in place of a
        // date.
        EXPECT_EQ(f.txtClearedBy->text(), QStringLiteral("(PH007) ANA SANTOS"));
        EXPECT_EQ(f.txtClearDate->text(), QStringLiteral("For clearing"));
        testsupport::typeKeys(QStringLiteral("patient's meds ok")); // the remarks have the focus
        testsupport::clickOn(f.cmdSave);
    });
    shell::OpenDischargeNotices(nullptr, nullptr);
    EXPECT_EQ(clearDriver.count(), 1);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Patient has been cleared for discharge."));
    const db::Recordset rs = h.sql(QStringLiteral("SELECT UserID, ClearRemarks FROM Inventory.tbPharmaDischargeClearance"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("UserID")).toString(), QStringLiteral("PH007"));
    // The apostrophe typed in the remarks is stored as a backquote.
    EXPECT_EQ(rs.field(QStringLiteral("ClearRemarks")).toString(), QStringLiteral("patient`s meds ok"));

    // Opened again, the cleared notice is read-only.
    auto& clear = ui::defaultForm<frmClearPatient>();
    // Loading the same IDNum again finds the stored clearance. Save is disabled, Ignore reads
    // Close, and the cleared-by box shows only the stored user ID.
    clear.IDNum = QStringLiteral("24000101");
    clear.load();
    EXPECT_FALSE(clear.cmdSave->isEnabled());
    EXPECT_EQ(clear.cmdIgnore->text(), QStringLiteral("&Close"));
    EXPECT_EQ(clear.txtClearedBy->text(), QStringLiteral("PH007"));
    clear.unload();
    // A notice that is not there cannot be "cleared".
    clear.IDNum = QStringLiteral("99999999");
    clear.load();
    EXPECT_FALSE(clear.cmdSave->isEnabled());
}

// Opened from the list, the clearing form has the size of its design with
// every control inside it, takes the remarks typed at once, and Esc is
// Ignore: nothing is stored.
TEST_F(DischargeTest, TheClearingFormFitsItsDesignAndTakesTheRemarksTypedAtOnce)
{
    ModalDriver listDriver = ModalDriver::forForm<frmDischargeNotice>([this](frmDischargeNotice& f) {
        select(f, QStringLiteral("24000101"));
    });
    QSize size;
    QStringList outside;
    QString remarks;
    bool closedByEsc = false;
    ModalDriver clearDriver = ModalDriver::forForm<frmClearPatient>([&](frmClearPatient& f) {
        size = f.window()->size();
        const QRect inside = f.window()->rect();
        // Each visible child's rectangle is mapped into window coordinates. Any child not wholly
        // inside the window is named in the failure message.
        for (QWidget* w : f.window()->findChildren<QWidget*>())
            if (w->isVisible() && !inside.contains(QRect(w->mapTo(f.window(), QPoint(0, 0)), w->size())))
                outside << w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
        testsupport::typeKeys(QStringLiteral("ok to go"));
        // The remarks are read before Esc, because Esc closes the form.
        remarks = f.txtClearRemarks->toPlainText();
        testsupport::pressEscape();
        closedByEsc = !f.isLoaded();
    });
    shell::OpenDischargeNotices(nullptr, nullptr);
    ASSERT_EQ(clearDriver.count(), 1);
    // At 15 twips per pixel, 9045 / 15 = 603 and 5355 / 15 = 357.
    EXPECT_EQ(size, QSize(603, 357)); // 9045 x 5355 twips
    EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
    EXPECT_EQ(remarks, QStringLiteral("ok to go"));
    EXPECT_TRUE(closedByEsc);
    EXPECT_EQ(h.sql(QStringLiteral("SELECT * FROM Inventory.tbPharmaDischargeClearance")).recordCount(), 0);
}

// --- settings ---

TEST_F(SecondShell, DiscountEditorRefusesTextsThatAreNoPercentage)
{
    // The discount editor checks whole texts at Save and single keystrokes as they are typed, with
    // different prompts for each.
    auto& f = ui::defaultForm<frmBuildDiscount>();
    testsupport::showForInput(f);
    // More than all of a price, more places than a rate keeps, or none at
    // all: refused at Save with a word, the form stays.
    for (const char* text : {"100.5", "99999999999", "12.345", ""}) {
        testsupport::retype(f.txtCash, QString::fromLatin1(text));
        testsupport::clickOn(f.cmdSave);
        EXPECT_TRUE(f.isLoaded()) << text;
        // A blank box gets its own prompt, asking for a valid percentage. The other three texts
        // get the range-and-decimals prompt.
        EXPECT_EQ(boxes.last().prompt, *text ? QStringLiteral("Please enter a percentage from 0 to 100 (2 decimals at most).")
                                             : QStringLiteral("Please enter a valid percentage."))
            << text;
    }
    // A key that makes no figure is refused as it is typed: the box never
    // holds it.
    for (const char* text : {"x", "-5", "1e308", "7.5%"}) {
        testsupport::retype(f.txtCash, QString::fromLatin1(text));
        EXPECT_EQ(boxes.last().prompt, QStringLiteral("Please enter a number: digits, with one decimal point at most."))
            << text;
        // After each refused key the box still begins a figure, so the rejected character never
        // stayed in it.
        EXPECT_TRUE(vb::beginsFigure(f.txtCash->text())) << text;
    }

    // Valid rates are saved and the form closes. 12.50 becomes the global cash rate 12.5, and 7.5
    // reaches both the table and the global.
    testsupport::retype(f.txtCash, QStringLiteral("12.50"));
    testsupport::retype(f.txtEmployee, QStringLiteral("5"));
    testsupport::retype(f.txtSC, QStringLiteral("7.5"));
    testsupport::retype(f.txtVAT, QStringLiteral("12"));
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Data successfully saved."));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SeniorCitizen FROM Inventory.tbPharmaDiscountType")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(gSeniorCitizenDiscount, 7.5);
    EXPECT_DOUBLE_EQ(gCashDiscount, 12.5);
}

// Whole figures are taken on OK straight into the two globals.
TEST_F(SecondShell, OptionsTakeWholeFiguresAndEscStoresNothing)
{
    auto& f = ui::defaultForm<frmOptions>();
    testsupport::showForInput(f);
    testsupport::retype(f.txtSCDiscount, QStringLiteral("12"));
    testsupport::retype(f.txtRefreshRate, QStringLiteral("14"));
    testsupport::clickOn(f.cmdOK);
    EXPECT_EQ(gOptionsSeniorDiscount, 12);
    EXPECT_EQ(gCommunicationTimer, 14);

    // A fraction of a whole figure, or one past its range, is refused with
    // a word: nothing is rounded or stored meanwhile.
    const struct {
        const char* box;
        const char* text;
        const char* refusal;
    } refused[] = {
        {"txtSCDiscount", "12.5", "Please enter a percentage from 0 to 100 (a whole number)."},
        {"txtSCDiscount", "99999", "Please enter a percentage from 0 to 100 (a whole number)."},
        {"txtRefreshRate", "0", "Please enter a number of minutes from 1 to 1,440 (a whole number)."},
        {"txtRefreshRate", "", "Please enter the refresh rate."},
    };
    // Each case reopens the form and refills both boxes with valid figures. Only the box under
    // test then holds a bad text, so its refusal is the only one raised.
    for (const auto& c : refused) {
        testsupport::showForInput(f);
        testsupport::retype(f.txtSCDiscount, QStringLiteral("12"));
        testsupport::retype(f.txtRefreshRate, QStringLiteral("14"));
        testsupport::retype(QLatin1String(c.box) == QLatin1String("txtSCDiscount") ? f.txtSCDiscount.data()
                                                                                   : f.txtRefreshRate.data(),
                            QString::fromLatin1(c.text));
        testsupport::clickOn(f.cmdOK);
        EXPECT_TRUE(f.isLoaded()) << c.text;
        // Esc then closes the form so the next case starts from a fresh show.
        boxes.expect(QString::fromLatin1(c.refusal));
        testsupport::pressEscape();
    }
    // Typing 50 and pressing Esc closes the form and stores nothing: the globals stay at 12 and
    // 14.
    testsupport::showForInput(f);
    testsupport::retype(f.txtSCDiscount, QStringLiteral("50"));
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(gOptionsSeniorDiscount, 12);
    EXPECT_EQ(gCommunicationTimer, 14);
}

// --- verification and census ---

TEST_F(SecondShell, VerificationChecksTheNumberBeforeRequestingTheReport)
{
    // For report type 18 the number is looked up in Billing.tbCashAssessment before the viewer is
    // opened.
    auto& f = ui::defaultForm<shell::frmVerification>();
    f.ReportType = 18;
    f.load();
    // Typed letters are upper-cased and the apostrophe is dropped, so "ab'c" becomes ABC.
    QTest::keyClicks(f.txtRefNum, QStringLiteral("ab'c"));
    EXPECT_EQ(f.txtRefNum->text(), QStringLiteral("ABC"));

    int requested = 0;
    QString refNum;
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        ++requested;
        refNum = v.vlRefnum;
        EXPECT_EQ(v.WhatReport, 18);
    });
    // optOptions_Click(0) is OK. With no matching document the viewer never opens, and a prompt
    // says so.
    f.optOptions_Click(0);
    EXPECT_EQ(requested, 0);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Document doesn't exist!"));

    exec(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum) VALUES ('A100')"));
    // The padded " A100 " reaches the viewer trimmed to A100. The form stays loaded for another
    // number.
    f.txtRefNum->setText(QStringLiteral(" A100 "));
    f.optOptions_Click(0);
    EXPECT_EQ(requested, 1);
    EXPECT_EQ(refNum, QStringLiteral("A100"));
    EXPECT_TRUE(f.isLoaded()); // ready for the next number
}

// The number left for Cancel (which does not check it) is checked as soon as
// the focus reaches a control that does: it never reaches OK unchecked.
TEST_F(SecondShell, VerificationChecksANumberLeftForCancelWhenTheFocusMovesOn)
{
    auto& f = ui::defaultForm<shell::frmVerification>();
    f.ReportType = 18;
    testsupport::showForInput(f);
    // The reference box has the focus from the start, so the typed keys land in it.
    ASSERT_EQ(testsupport::focusedWidget(), f.txtRefNum.data());
    testsupport::typeKeys(QStringLiteral("zz9"));
    auto* cancel = f.control<QPushButton>(QStringLiteral("optOptions[1]"));
    auto* ok = f.control<QPushButton>(QStringLiteral("optOptions[0]"));
    ASSERT_TRUE(cancel && ok);
    // Cancel pressed, and the mouse let go beside it: no click.
    QTest::mousePress(cancel, Qt::LeftButton);
    QTest::mouseRelease(cancel, Qt::LeftButton, {}, QPoint(-30, -30));
    ASSERT_EQ(testsupport::focusedWidget(), cancel);
    EXPECT_TRUE(boxes.boxes().isEmpty());

    // Moving the focus from Cancel to OK checks the number first. The unknown number is refused,
    // and the focus goes back to the reference box instead of OK.
    testsupport::pressBacktab(); // to OK
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Document doesn't exist!"));
    EXPECT_EQ(testsupport::focusedWidget(), f.txtRefNum.data());
    EXPECT_NE(testsupport::focusedWidget(), ok);
}

TEST_F(SecondShell, CensusListsStationNamesAndPassesTheChosenStationsId)
{
    // Annex Ward is inactive (Status 'I'), so it must not appear in the station list.
    exec(QStringLiteral("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES "
                        "('ER', 'Emergency Room', 'A'), ('ICU-NORTH1', 'Intensive Care Unit', 'A'), "
                        "('OLD', 'Annex Ward', 'I')"));
    auto& f = ui::defaultForm<shell::frmStationDate>();
    testsupport::showForInput(f);
    // The start date defaults to the connection's fixed day.
    EXPECT_EQ(f.dpStartDate->date(), QDate(2024, 7, 3));
    // The list shows the active stations by name, in name order: no id.
    QStringList listed;
    for (int i = 0; i < f.cboStation->count(); ++i)
        listed << f.cboStation->itemText(i);
    EXPECT_EQ(listed, (QStringList{"Emergency Room", "Intensive Care Unit", "Second Floor Ward"}));
    EXPECT_EQ(f.cboStation->currentText(), "Emergency Room");

    // The default viewer is taken before the reports run, so the station it last received can be
    // read after the driver has closed it.
    reports::frmView& view = ui::defaultForm<reports::frmView>();
    QStringList requested; // station and date of each report
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        EXPECT_EQ(v.WhatReport, 32);
        // Each request records the station ID, not its name, together with the start date
        // formatted month/day/year.
        requested << v.Station + ' ' + v.StartDate;
    });
    testsupport::clickOn(f.window()->findChild<QPushButton*>(QStringLiteral("cmdGenerate")));
    // A second report from the same dialog, for another station.
    testsupport::pickItem(f.cboStation, QStringLiteral("Intensive Care Unit"));
    testsupport::clickOn(f.window()->findChild<QPushButton*>(QStringLiteral("cmdGenerate")));
    EXPECT_EQ(requested, (QStringList{"ER 07/03/2024", "ICU-NORTH1 07/03/2024"}));
    EXPECT_EQ(view.Station, "ICU-NORTH1");
    // The dialog stays open after generating, so a second report can follow from it.
    EXPECT_TRUE(f.isLoaded());
}

// --- report menu commands ---

TEST_F(SecondShell, ReportMenuCommandsSetTheirCodesAndControls)
{
    // The handler records what frmReports was opened with. labelEnabled starts true and perShift
    // false, so only the handler can flip them.
    int shownType = -1;
    bool labelEnabled = true, perShift = false;
    ModalDriver reports = ModalDriver::forForm<reports::frmReports>([&](reports::frmReports& f) {
        shownType = f.ReportType;
        labelEnabled = f.control(QStringLiteral("Label1"))->isEnabled() || f.control(QStringLiteral("cboShift"))->isEnabled();
        perShift = f.control(QStringLiteral("chkShift"))->isEnabled();
    });
    // mnuForDischarge opens report 3 with the shift label and combo disabled. mnuInDetailed opens
    // report 1 with the per-shift box enabled.
    EXPECT_TRUE(shell::RunReportMenuCommand(QStringLiteral("mnuForDischarge"), nullptr));
    EXPECT_EQ(shownType, 3);
    EXPECT_FALSE(labelEnabled);
    EXPECT_TRUE(shell::RunReportMenuCommand(QStringLiteral("mnuInDetailed"), nullptr));
    EXPECT_EQ(shownType, 1);
    EXPECT_TRUE(perShift);

    struct Case {
        const char* site;
        int code;
        bool locationShown;
    };
    // The client name picks the fast-moving report. X4TU gives 83 and ZEK gives 88, each without a
    // location box and captioned Fast Moving Drugs. A blank client gives 83 with the location box
    // shown.
    for (const Case& c : {Case{"X4TU", 83, false}, Case{"ZEK", 88, false}, Case{"", 83, true}}) {
        gClientName = QString::fromLatin1(c.site);
        int code = 0;
        bool location = false;
        QString caption;
        ModalDriver loc = ModalDriver::forForm<reports::frmLocDateRange>([&](reports::frmLocDateRange& f) {
            code = f.ReportType;
            location = !f.control(QStringLiteral("cbLocation"))->isHidden();
            caption = f.window()->windowTitle();
        });
        shell::RunReportMenuCommand(QStringLiteral("mnuFastSummary"), nullptr);
        EXPECT_EQ(code, c.code) << c.site;
        EXPECT_EQ(location, c.locationShown) << c.site;
        if (!c.locationShown) {
            EXPECT_EQ(caption, QStringLiteral("Fast Moving Drugs"));
        }
    }

    int viewerCode = 0;
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) { viewerCode = v.WhatReport; });
    // mnuUnitDoseList skips the parameter dialogs and opens the viewer directly with report 3. An
    // unknown command name returns false.
    shell::RunReportMenuCommand(QStringLiteral("mnuUnitDoseList"), nullptr);
    EXPECT_EQ(viewerCode, 3);
    EXPECT_FALSE(shell::RunReportMenuCommand(QStringLiteral("mnuNoSuchEntry"), nullptr));
}

TEST_F(SecondShell, ReportMenuEntriesShownAndCaptionedBySite)
{
    // For VELSKA the admission list shows only in its date-range form, and the discharge entry
    // gets its own caption.
    gClientName = QStringLiteral("VELSKA");
    EXPECT_FALSE(shell::IsReportMenuShown(QStringLiteral("mnuAdmissionList")));
    EXPECT_TRUE(shell::IsReportMenuShown(QStringLiteral("mnuAdmissionListDateRange")));
    EXPECT_TRUE(shell::IsReportMenuShown(QStringLiteral("mnuIPDOPD")));
    EXPECT_EQ(shell::ReportMenuCaption(QStringLiteral("mnuDischarge")), QStringLiteral("Discharge List Report"));
    // For QUOLB the census entry is hidden, the stock card is shown, and the discharge caption
    // carries the &i accelerator.
    gClientName = QStringLiteral("QUOLB");
    EXPECT_FALSE(shell::IsReportMenuShown(QStringLiteral("mnuCensus")));
    EXPECT_TRUE(shell::IsReportMenuShown(QStringLiteral("mnuStockCard")));
    EXPECT_EQ(shell::ReportMenuCaption(QStringLiteral("mnuDischarge")), QStringLiteral("Da&ily Discharge Report"));
}

} // namespace
