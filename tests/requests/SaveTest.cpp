// Save and Print/Save: the save checks, posting across several slips, the
// cancelled and delayed lines at the save, a line that cannot be posted, a
// retry after an error, and the charge slip sent to the printer.
#include "RequestsFixture.h"

#include "dialogs/frmDeletePassword.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <functional>
#include <vector>

using namespace requests;

class Save : public RequestsFixture {
protected:
    void SetUp() override
    {
        RequestsFixture::SetUp();
        for (const char* id : {"PAR500", "AMX250", "VIT100"})
            hospital_.drug(id, 5.00, 100);
    }

    int stockCardLines(const QString& where = QStringLiteral("1 = 1"))
    {
        return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '%1' AND %2")
                             .arg(QString::fromLatin1(kAdm), where));
    }
};

// Each check stops the click on Save before anything is written, on a
// request as the ward left it or as the pharmacist made it.
TEST_F(Save, ChecksStopBeforeAnythingIsWritten)
{
    using namespace testsupport;
    struct Case {
        const char* check;
        std::vector<std::pair<const char*, double>> requested;
        std::function<void(frmCommEntry&)> before; // what the pharmacist does first
        int answer;                                // to the check's question, if it asks
        const char* prompt;
        const char* title;
        bool off = false; // Save and Print/Save stand disabled, and say why when tried
        int row = 0, col = 0; // where the word sends the pharmacist: the cell of what the line lacks
    };
    const Case cases[] = {
        {"no doctor", {{"PAR500", 2}, {"AMX250", 1}},
         [](frmCommEntry& f) {
             clickOn(f.txtDocCode);
             pressKey(Qt::Key_A, Qt::ControlModifier);
             pressKey(Qt::Key_Backspace);
         },
         0, "pls add requesting doctor..", "Message"},
        {"a quantity of zero", {{"PAR500", 2}, {"AMX250", 0}}, nullptr, 0,
         "Nothing can be saved until every line is ready:\r\nLine 2 AMX250: no issued quantity\r\nGive each line "
         "what it lacks in its cells, or use Cancel Request or Delay Request on it, then save.",
         "MESSAGE", true, 2, ipc.issued},
        {"an item twice", {{"PAR500", 2}, {"PAR500", 1}}, nullptr, 0,
         "There are duplicate items. Please review the list\r\nLines 1 and 2 ask for the same item, PAR500: Cancel "
         "Request or Delay Request on each one not to be issued now, then save again.",
         ""},
        {"a line above 5000.00, not to proceed", {{"PAR500", 2}, {"AMX250", 1200}}, nullptr, vb::vbNo,
         "Please verify entered Medicines. Some entries exceeded (P)5000.00. Proceed with transaction?", "MESSAGE"},
        {"a supervisor who does not sign in", {{"PAR500", 2}, {"AMX250", 1}},
         [](frmCommEntry&) { gIsHasValidation = true; }, 0, "Invalid Password.", ""},
    };
    auto esc = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) { pressEscape(); });
    for (const Case& k : cases) {
        SCOPED_TRACE(k.check);
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        for (const auto& [item, quantity] : k.requested)
            hospital_.wardRequest(kAdm, item, quantity);
        auto& f = open();
        if (k.before)
            k.before(f);
        if (k.answer)
            boxes_.answer(k.answer);
        if (k.off) {
            EXPECT_FALSE(f.cmdSave->isEnabled());
            EXPECT_FALSE(f.cmdPrintSave->isEnabled());
        }
        clickOn(f.cmdSave);
        const auto& box = boxes_.last();
        EXPECT_EQ(box.prompt, k.prompt);
        if (*k.title) {
            EXPECT_EQ(box.title, k.title);
        }
        EXPECT_EQ(stockCardLines(), 0);
        EXPECT_TRUE(f.isLoaded());
        if (k.row) {
            EXPECT_EQ(f.flexMSEntry->row(), k.row);
            EXPECT_EQ(f.flexMSEntry->col(), k.col);
            EXPECT_EQ(focusedWidget(), f.txtEntry.data());
        }
        boxes_.clear();
        gIsHasValidation = false;
        f.discard();
    }
}

TEST_F(Save, PostsAcrossSlipsAndClosesTheForm)
{
    gMaximumReceiptEntry = 2;
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    hospital_.wardRequest(kAdm, "VIT100", 3);
    hospital_.drug("PAR500", 5.00, 1);
    auto& f = open();
    f.CancelledForm = true;
    {
        // Above the stock left: the pharmacist proceeds.
        const ModalDriver proceed = overStock("proceed");
        commit(f, 1, ipc.issued, "2");
        EXPECT_EQ(proceed.count(), 1);
    }
    testsupport::clickOn(f.cmdSave);

    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
    EXPECT_EQ(stockCardLines(), 3);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard")), 2);
    const QString firstSlip =
        hospital_.scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500'").toString();
    EXPECT_EQ(hospital_.scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = 'AMX250'").toString(), firstSlip);
    EXPECT_NE(hospital_.scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = 'VIT100'").toString(), firstSlip);
    EXPECT_EQ(pendingCount(), 0);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChoiceLog WHERE ItemID = 'PAR500'"), 1);
}

TEST_F(Save, CancelledRevokedDelayedLeftPending)
{
    const qint64 cancelled = hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    hospital_.wardRequest(kAdm, "VIT100", 3);
    auto& f = open();
    testsupport::clickCell(f.flexMSEntry, 1, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    testsupport::clickCell(f.flexMSEntry, 2, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDelay);
    ASSERT_EQ(cell(f, 1, ipc.dosage), "CANCELLED");
    ASSERT_EQ(cell(f, 2, ipc.dosage), "DELAYED");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'VIT100'"), 1);
    auto pending = gDrug->Drug().ListPendingRequests(kAdm, "2F");
    ASSERT_EQ(pending.recordCount(), 1); // the delayed request stays pending
    EXPECT_EQ(pending.field("Drug Code").toString(), "AMX250");
    EXPECT_NE(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                               {cancelled}).toString(), "P");
}

TEST_F(Save, LineThatCannotBePostedEndsThePassesAndIsReported)
{
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    // The item is gone from this location by the time of the save.
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = 'AMX250' AND LocationID = '20'");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_TRUE(boxes_.last().prompt.contains("line(s) 2"));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(cell(f, 1, ipc.postedMark), "P");
    EXPECT_TRUE(cell(f, 2, ipc.postedMark).isEmpty());
    EXPECT_FALSE(f.LinesSaved); // closing still asks
}

// Exit after a save that posted a slip and stopped on another line: the
// main window is told the request was worked on, so that its list no longer
// shows what was charged. Exit with nothing posted leaves its list alone.
TEST_F(Save, ExitAfterASlipWasPostedHasTheMainWindowReloadItsList)
{
    for (bool slipPosted : {true, false}) {
        SCOPED_TRACE(slipPosted ? "a slip posted" : "nothing posted");
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        hospital_.wardRequest(kAdm, "PAR500", 2);
        hospital_.wardRequest(kAdm, "AMX250", 1);
        auto& f = open();
        f.CancelledForm = false; // as a save of the previous patient left it
        // The item is gone from this location by the time of the save.
        hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = 'AMX250' AND LocationID = '20'");
        if (slipPosted) {
            testsupport::clickOn(f.cmdSave);
            boxes_.expect("line(s) 2");
            ASSERT_EQ(stockCardLines(), 1);
        }
        ASSERT_TRUE(f.isLoaded());
        boxes_.answer(vb::vbYes); // "You have unsaved entry.  Do you wish to exit?"
        testsupport::clickCell(f.flexMSEntry, 1, ipc.issued);
        testsupport::pressEscape();
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(f.CancelledForm, !slipPosted);
        hospital_.drug("AMX250", 5.00, 100);
        boxes_.clear();
    }
}

TEST_F(Save, RetryAfterAnErrorPostsEachLineOnce)
{
    gMaximumReceiptEntry = 1;
    // The error is told and Save is given back as it was before the press:
    // pressed again, at once or after a line is entered again, it is the
    // retry itself.
    const struct {
        const char* retry;
        bool lineEnteredFirst;
    } retries[] = {{"a line entered again, then Save", true}, {"Save pressed again", false}};
    for (const auto& k : retries) {
        SCOPED_TRACE(k.retry);
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        hospital_.sql("DELETE FROM Inventory.tbInvStockCard");
        hospital_.wardRequest(kAdm, "PAR500", 2);
        hospital_.wardRequest(kAdm, "AMX250", 1);
        auto& f = open();
        hospital_.sql("CREATE TEMP TRIGGER failAmx BEFORE INSERT ON Inventory.tbInvStockCard "
                      "WHEN NEW.ItemID = 'AMX250' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        testsupport::clickOn(f.cmdSave);
        boxes_.expect("disk full");
        EXPECT_EQ(stockCardLines(), 0); // one save: nothing of either slip
        EXPECT_TRUE(cell(f, 1, ipc.postedMark).isEmpty());
        EXPECT_TRUE(cell(f, 2, ipc.postedMark).isEmpty());

        hospital_.sql("DROP TRIGGER failAmx");
        EXPECT_TRUE(f.cmdSave->isEnabled());
        if (k.lineEnteredFirst)
            testsupport::clickCell(f.flexMSEntry, 2, ipc.issued);
        testsupport::clickOn(f.cmdSave);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(stockCardLines("ItemID = 'PAR500'"), 1);
        EXPECT_EQ(stockCardLines("ItemID = 'AMX250'"), 1);
        EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"), 2);
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard")), 2);
        boxes_.clear();
    }
}

TEST_F(Save, PrintSavePrintsEverySlipWithItsRows)
{
    gMaximumReceiptEntry = 1;
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].text().contains("PAR500"));
    EXPECT_TRUE(printer.jobs[1].text().contains("AMX250"));
    EXPECT_TRUE(printer.jobs[0].text().contains("CRUZ"));
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = 'WS01'"), 2);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
}

TEST_F(Save, PrintSaveRefusedCheckPrintsNothing)
{
    hospital_.wardRequest(kAdm, "PAR500", 2);
    auto& f = open();
    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Backspace);
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(boxes_.last().prompt, "pls add requesting doctor..");
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_TRUE(f.isLoaded());
}
