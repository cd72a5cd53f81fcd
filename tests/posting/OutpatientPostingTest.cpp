// The out-patient manual posting form driven as a pharmacist drives it:
// choosing the visit, entering lines, Save posting them across slips, Print
// posting and printing each slip from its posted lines, the checks that
// refuse a save (and keep the lines), and a save that cannot post a line.
#include "PostingFixture.h"
#include "posting/frmEntryOP.h"

#include "dialogs/frmDeletePassword.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using posting::frmEntryOP;

// The fixture adds no members of its own. Each test relies on PostingFixture's visit, items and
// doctor, on openOutpatient, enterLine and commit to fill the grid, and on stockCardRows and
// scalar to read what was posted.
class OutpatientPosting : public PostingFixture {};

TEST_F(OutpatientPosting, SavePostsCompleteLinesOnSlipsOfTheLineLimitAndClearsTheForm)
{
    gMaximumReceiptEntry = 2;
    auto& f = openOutpatient();
    EXPECT_EQ(f.lblPatInfo[0]->text().trimmed(), "REYES, LINDA");
    EXPECT_EQ(f.txtDocCode->text().trimmed(), "D001");
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10002", "OD", "2");
    enterLine(f, 3, "10003", "OD", "30");
    EXPECT_TRUE(f.cmdSave->isEnabled());
    // This is read before the save because the save clears the grid. The posted Amount must equal
    // the value the line showed on screen.
    const double amount3 = f.line(3).value().toDouble();

    testsupport::clickOn(f.cmdSave);

    // An empty list of boxes means the save raised no prompt at all. If a prompt did appear, its
    // text is joined into the failure message.
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    // Every posted row must carry the visit number, patient type 'O' and the signed-in user PH001.
    EXPECT_EQ(stockCardRows(QStringLiteral("IdNum = '5001A' AND PatientType = 'O' AND UserID = 'PH001'")), 3);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 2);
    const QString first = scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = '10001'").toString();
    EXPECT_EQ(scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = '10002'").toString(), first);
    EXPECT_NE(scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = '10003'").toString(), first);
    EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10003'").toDouble(), amount3);
    // Cleared for the next patient: no line, no patient, the grid closed.
    EXPECT_TRUE(f.txtHospNum->text().isEmpty());
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_FALSE(f.flexMSEntry->isEnabled());
    EXPECT_FALSE(f.cmdSave->isEnabled());
}

TEST_F(OutpatientPosting, PrintPostsAndPrintsEachSlipFromItsPostedLines)
{
    // With one line allowed on a slip, the two lines give two slips. That means two print jobs,
    // each naming only its own item and the patient.
    gMaximumReceiptEntry = 1;
    RecordingPrintSink printer;
    auto& f = openOutpatient();
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10003", "OD", "30");

    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_EQ(stockCardRows(), 2);
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].text().contains("PARACETAMOL"));
    EXPECT_FALSE(printer.jobs[0].text().contains("LOSARTAN"));
    EXPECT_TRUE(printer.jobs[1].text().contains("LOSARTAN"));
    EXPECT_TRUE(printer.jobs[1].text().contains("REYES, LINDA"));
    EXPECT_TRUE(f.blnPrinted);
    EXPECT_TRUE(f.BlankRow(1));
}

TEST_F(OutpatientPosting, RefusedSavesWriteNothingAndKeepTheLines)
{
    struct Case {
        const char* what;
        std::function<void(frmEntryOP&)> arrange;
        bool print;
        const char* message;
    };
    const std::vector<Case> cases{
        {"no requesting doctor",
         [](frmEntryOP& f) {
             testsupport::clickOn(f.txtDocCode);
             // Ctrl+A then Backspace empties the doctor box by keys, the way a pharmacist would
             // clear it.
             testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
             testsupport::pressKey(Qt::Key_Backspace);
         },
         true, "pls add requesting doctor.."},
        {"a line with a code and no quantity",
         [](frmEntryOP& f) { commit(f, 2, 1, "10003"); }, false,
         "Please check the quantity or amount of the entered items. Some entries have zero value!\r\nLine 2 10003: no "
         "quantity\r\nType each line's quantity in its cell and press Enter, or take the line off with Cancel "
         "Request, then save again."},
        {"a line with a code and no quantity, printing",
         [](frmEntryOP& f) { commit(f, 2, 1, "10003"); }, true,
         "Please check the quantity or amount of the entered items. Some entries have zero value!\r\nLine 2 10003: no "
         "quantity\r\nType each line's quantity in its cell and press Enter, or take the line off with Cancel "
         "Request, then save again."},
        {"a dangerous drug and a doctor without an S2 licence",
         [this](frmEntryOP&) {
             // Turning switch 93 on and classing item 10001 as DD brings in the licence check for
             // the visit's doctor. That doctor is the one named in the expected message.
             hospital_.data().pharmacySwitch(QStringLiteral("93"), 1);
             hospital_.data().classification(QStringLiteral("DD"), QStringLiteral("Dangerous Drug"));
             hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemClassificationID = 'DD' WHERE ItemID = '10001'");
         },
         false, "Please check S2Number and S2 Expiry of doctor: SANTOS, MARIA  on build file module. "},
        {"a failed supervisor sign-in, printing",
         [](frmEntryOP&) {
             // The flag makes the save ask for a supervisor sign-in first. The driver below
             // escapes that sign-in, so no password is given.
             gIsHasValidation = true;
         },
         true, "Invalid Password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes_.clear();
        // The flag is global and the last case sets it, so it is reset on every pass. It is read
        // again after arrange to learn whether a sign-in is expected.
        gIsHasValidation = false;
        auto& f = openOutpatient();
        enterLine(f, 1, "10001", "TID", "9");
        c.arrange(f);
        RecordingPrintSink printer;
        // The sign-in dialog is closed without a password.
        // The sign-in is asked only where the site validates saves.
        const bool signInAsked = gIsHasValidation;
        auto signIn = ModalDriver::forName(QStringLiteral("frmDeletePassword"), [](QDialog&) { testsupport::pressEscape(); })
                          .optional();
        testsupport::clickOn(c.print ? f.cmdPrintSave : f.cmdSave);
        EXPECT_EQ(signIn.count(), signInAsked ? 1 : 0);
        EXPECT_EQ(boxes_.last().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(stockCardRows(), 0);
        EXPECT_TRUE(printer.jobs.isEmpty());
        EXPECT_EQ(f.line(1).code, "10001");
        EXPECT_FALSE(f.blnPrinted);
        f.discard();
        // The switch is turned off after each case so the dangerous-drug check cannot refuse the
        // cases that follow.
        hospital_.data().pharmacySwitch(QStringLiteral("93"), 0);
    }
}

TEST_F(OutpatientPosting, ALineThatCannotBePostedIsNamedAndKeptWhileTheOthersArePostedOnce)
{
    auto& f = openOutpatient();
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10003", "OD", "3");
    commit(f, 3, 1, "10002"); // no dosage yet: incomplete
    commit(f, 3, 4, "2");

    testsupport::clickOn(f.cmdSave);

    EXPECT_EQ(stockCardRows(), 2);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("Line 3: 10002 was not posted"));
    EXPECT_TRUE(f.line(1).posted);
    EXPECT_FALSE(f.line(3).posted);
    EXPECT_EQ(f.line(3).code, "10002");
    // Column 15 marks a posted line with "P". The second save skips marked lines, so item 10001 is
    // posted only once.
    EXPECT_EQ(cell(f, 1, 15), "P");

    // Completed and saved again, only the line left is posted.
    commit(f, 3, 3, "OD");
    // The boxes are cleared so that prompts from the second save are not mixed with those from the
    // first.
    boxes_.clear();
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardRows(), 3);
    EXPECT_EQ(stockCardRows(QStringLiteral("ItemID = '10001'")), 1);
    EXPECT_TRUE(f.BlankRow(1));
}

TEST_F(OutpatientPosting, AMasterRecordIsPostedAsOneNewVisitAndItsSlipsPrintUnderIt)
{
    // At site DALVO, picking a record from tbMaster that has no visit starts a new visit. With one
    // line on a slip, two slips are made, and both must land on the same visit created by the
    // first.
    gClientName = QStringLiteral("DALVO");
    gMaximumReceiptEntry = 1;
    hospital_.sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate, AccountNum) VALUES "
                  "('H3900', 'MASTER', 'ONLY', 'M', '1950-01-01', NULL)");
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<frmEntryOP>();
    testsupport::showForInput(f);
    {
        const ModalDriver master = pick(QStringLiteral("frmOPDListPreviousPicker"), QStringLiteral("H3900"));
        // The company list is answered without a pick, so the new visit gets no account, matching
        // the NULL AccountNum above.
        const ModalDriver noAccount = pick(QStringLiteral("clsCompanyList"), {});
        testsupport::typeKeys(QStringLiteral("MASTER"));
        testsupport::pressEnter();
        EXPECT_EQ(master.count(), 1);
    }
    testsupport::activate(f.window()); // the desktop gives the activation back to the form
    // "NEW" in the box and blnNewOPD show that the visit does not exist yet. It is created only
    // when posting, and the posted IdNum must differ from "NEWOPD".
    ASSERT_EQ(f.txtHospNum->text(), "NEW");
    EXPECT_TRUE(f.blnNewOPD);
    testsupport::clickOn(f.txtDocCode);
    // Ctrl+A selects whatever is already in the doctor box, so D001 is typed over it rather than
    // appended.
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D001"));
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10003", "OD", "3");

    testsupport::clickOn(f.cmdPrintSave);

    // Both slips went to the one visit the first slip opened.
    EXPECT_EQ(scalar("SELECT count(DISTINCT IdNum) FROM Inventory.tbInvStockCard").toInt(), 1);
    const QString visit = scalar("SELECT IdNum FROM Inventory.tbInvStockCard").toString();
    // The real visit number replaced the placeholder on both rows, and each printed slip shows it.
    EXPECT_NE(visit, "NEWOPD");
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'H3900'").toInt(), 2);
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].text().contains(visit));
    EXPECT_TRUE(printer.jobs[1].text().contains("LOSARTAN"));
}
