// Save and Print/Save: the save checks, posting across several slips, the
// cancelled and delayed lines at the save, a line that cannot be posted, a
// retry after an error, and the charge slip sent to the printer.
#include "RequestsFixture.h"

#include "dialogs/frmDeletePassword.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLineEdit>

using namespace requests;
namespace {
const RequestColumns c = kInpatientColumns;
}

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

TEST_F(Save, ChecksStopBeforeAnythingIsWritten)
{
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    const QString doctor = f.txtDocCode->text();

    f.txtDocCode->clear();
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().prompt, "pls add requesting doctor..");
    f.txtDocCode->setText(doctor);

    f.line(2).issued = ShownNumber::fromText("0");
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().prompt,
              "Please check the quantity or amount of the entered items. Some entries have zero value!");
    f.line(2).issued = ShownNumber::fromText("1");

    f.line(2).code = "PAR500";
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().prompt, "There are duplicate items. Please review the list");
    f.line(2).code = "AMX250";

    f.line(2).amount = ShownNumber::fromText("6000.00");
    boxes_.answer(vb::vbNo);
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().title, "MESSAGE");
    f.line(2).amount = ShownNumber::fromText("5.00");

    // A supervisor who does not sign in stops the save.
    gIsHasValidation = true;
    auto esc = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) { d.unload(); });
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().prompt, "Invalid Password.");
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(Save, EmptyRequestSavesWithoutError)
{
    auto& f = open(); // no pending lines: one empty row
    boxes_.answer(vb::vbYes);
    f.cmdSave_Click();
    // Nothing to post: the form closes through its usual question.
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
}

TEST_F(Save, PostsAcrossSlipsAndClosesTheForm)
{
    gMaximumReceiptEntry = 2;
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    hospital_.wardRequest(kAdm, "VIT100", 3);
    auto& f = open();
    f.line(1).overStockChoice = "Proceed with Transaction";
    f.CancelledForm = true;
    f.cmdSave_Click();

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
    EXPECT_EQ(f.lblPatInfo[5]->text().left(1), " ");
}

TEST_F(Save, CancelledRevokedDelayedLeftPending)
{
    const qint64 cancelled = hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    hospital_.wardRequest(kAdm, "VIT100", 3);
    auto& f = open();
    grid(f).setCurrentCellRC(1, c.code);
    boxes_.answer(vb::vbYes);
    f.cmdCancel_Click();
    grid(f).setCurrentCellRC(2, c.code);
    boxes_.answer(vb::vbYes);
    f.cmdDelay_Click();
    ASSERT_EQ(f.line(1).status, LineStatus::Cancelled);
    ASSERT_EQ(f.line(2).status, LineStatus::Delayed);
    f.cmdSave_Click();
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
    f.cmdSave_Click();
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_TRUE(boxes_.last().prompt.contains("line(s) 2"));
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(cell(f, 1, c.postedMark), "P");
    EXPECT_TRUE(cell(f, 2, c.postedMark).isEmpty());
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
        testsupport::clickCell(f.flexMSEntry, 1, c.issued);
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
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    hospital_.sql("CREATE TEMP TRIGGER failAmx BEFORE INSERT ON Inventory.tbInvStockCard "
                  "WHEN NEW.ItemID = 'AMX250' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    try {
        f.cmdSave_Click();
        ADD_FAILURE() << "the save should raise";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "frmCommEntry.cmdSave_Click");
    }
    EXPECT_EQ(stockCardLines(), 1); // the first slip is whole, the second nothing
    EXPECT_EQ(cell(f, 1, c.postedMark), "P");
    EXPECT_TRUE(cell(f, 2, c.postedMark).isEmpty());
    const int slipsBefore = scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard");

    hospital_.sql("DROP TRIGGER failAmx");
    f.cmdSave_Click();
    EXPECT_EQ(stockCardLines("ItemID = 'PAR500'"), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'AMX250'"), 1);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"), slipsBefore + 1);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard")), 2);
}

TEST_F(Save, PrintSavePrintsEverySlipWithItsRows)
{
    gMaximumReceiptEntry = 1;
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    RecordingPrintSink printer;
    f.cmdPrintSave_Click();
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
    f.txtDocCode->clear();
    RecordingPrintSink printer;
    f.cmdPrintSave_Click();
    EXPECT_EQ(boxes_.last().prompt, "pls add requesting doctor..");
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_TRUE(f.isLoaded());
}
