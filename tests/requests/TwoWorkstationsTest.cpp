// Two workstations on one database folder: a request posted from the other
// workstation, or cancelled by the ward, after this form listed it is never
// posted again: the slip is rolled back and the lines are named. At the
// per-user-slip site a rolled-back slip leaves its number free and the
// header on the last slip posted.
#include "RequestsFixture.h"

#include "core/SlipNumbers.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/SaveTransaction.h"

#include <QTemporaryDir>

using namespace requests;

class TwoWorkstations : public RequestsFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        hospital_ = testsupport::HospitalDb::inFolder(folder_.path());
        RequestsFixture::SetUp();
        for (const char* id : {"PAR500", "AMX250"})
            hospital_.drug(QString::fromLatin1(id), 5.00, 100);
        par_ = hospital_.wardRequest(kAdm, "PAR500", 2);
        amx_ = hospital_.wardRequest(kAdm, "AMX250", 1);
        other_.attach(db::openConnection(hospital_.connectionString(QStringLiteral("WS02"))));
    }

    // The other workstation posts a request on its own slip.
    void postedElsewhere(qint64 request, const char* item)
    {
        hospital::StockCardLine line;
        line.hospitalNumber = QStringLiteral("H24000101");
        line.patientId = QString::fromLatin1(kAdm);
        line.itemId = QString::fromLatin1(item);
        line.slip = QStringLiteral("0009999");
        line.quantity = 1;
        line.amount = vb::Money::fromDouble(5);
        line.userId = QStringLiteral("PH002");
        line.requestNumber = QString::number(request);
        line.sourceKind = 1;
        line.slot25 = QString::fromLatin1(item);
        line.hostId = QStringLiteral("WS02");
        other_.Drug().AppendStockCard(line);
    }

    int stockCardLines() { return scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"); }

    QTemporaryDir folder_;
    hospital::clsDrug other_;
    qint64 par_ = 0;
    qint64 amx_ = 0;
};

TEST_F(TwoWorkstations, ARequestPostedElsewhereIsNotPostedTwice)
{
    auto& f = open();
    postedElsewhere(amx_, "AMX250");
    testsupport::clickOn(f.cmdSave);

    // Nothing of this slip went out: the other workstation's line only.
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500'"), 0);
    EXPECT_TRUE(boxes_.last().prompt.contains("Line 2: AMX250 was already posted by PH002 on charge slip 0009999"))
        << qPrintable(boxes_.last().prompt);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.LinesSaved);
    EXPECT_TRUE(cell(f, 1, kInpatientColumns.postedMark).isEmpty());
    // The request still waiting stays in the queue for the next opening.
    EXPECT_EQ(pendingCount(), 1);
}

TEST_F(TwoWorkstations, ARequestTheWardCancelledIsNotPosted)
{
    auto& f = open();
    auto ward = db::openConnection(hospital_.connectionString(QStringLiteral("WARD")));
    ward->execute(QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'X', ProcessBy = 'NS001' "
                                 "Where RequestNum = ?"),
                  {par_});
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_TRUE(boxes_.last().prompt.contains("Line 1: PAR500 was cancelled by NS001."))
        << qPrintable(boxes_.last().prompt);
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(TwoWorkstations, ARolledBackPerUserSlipKeepsItsNumberFree)
{
    gClientName = kPerUserSlipSite;
    gMaximumReceiptEntry = 1;
    auto& f = open();
    EXPECT_EQ(f.lblPatInfo[5]->text(), "C000001M");
    hospital_.sql("CREATE TEMP TRIGGER failAmx BEFORE INSERT ON Inventory.tbInvStockCard "
                  "WHEN NEW.ItemID = 'AMX250' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("disk full");
    // Nothing was posted: the header shows the number it showed, not the
    // ones rolled back.
    EXPECT_EQ(f.lblPatInfo[5]->text(), "C000001M");
    EXPECT_EQ(stockCardLines(), 0);
    hospital_.sql("DROP TRIGGER failAmx");

    // The other workstation's session of the same user takes the first
    // number, which the save rolled back.
    const auto mine = core::sharedConnection();
    core::setSharedConnection(db::openConnection(hospital_.connectionString(QStringLiteral("WS02"))));
    EXPECT_EQ(TakeUserChargeSlip(), "C000001M");
    core::setSharedConnection(mine);

    // Save is offered again once a line is entered.
    testsupport::clickCell(f.flexMSEntry, 2, kInpatientColumns.issued);
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(hospital_.scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = 'AMX250'").toString(),
              "C000003M");
}

// Another workstation is inside a save (of another patient: the embedded
// database has one writer): Save waits, then says so naming no document, as
// a warning under the window's caption; the lines stay and save once the
// other workstation's save ends.
TEST_F(TwoWorkstations, ASaveWhileAnotherWorkstationSavesIsRefusedNamingNoDocumentAndSavesAfter)
{
    const int wait = db::setWriterWait(200);
    auto& f = open();
    auto other = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, hospital::patientAccountKey(QStringLiteral("24000103")));
    testsupport::clickOn(f.cmdSave);
    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Nothing was saved: another workstation is saving now. Save again."));
    EXPECT_EQ(boxes_.last().title, f.window()->windowTitle());
    EXPECT_EQ(boxes_.last().icon(), vb::vbExclamation);
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_TRUE(f.isLoaded());

    other->rollback();
    boxes_.clear();
    // "Save again" is there to press.
    ASSERT_TRUE(f.cmdSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardLines(), 2) << boxes_.prompts().join('|').toStdString();
    boxes_.clear();
    db::setWriterWait(wait);
}

// Print/Save refused the same way leaves both commands to press, and the
// plain Save that follows saves and closes without printing: print mode
// lasts the refused command only.
TEST_F(TwoWorkstations, APrintSaveRefusedWhileAnotherWorkstationSavesLeavesAPlainSave)
{
    const int wait = db::setWriterWait(200);
    auto& f = open();
    auto other = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, hospital::patientAccountKey(QStringLiteral("24000103")));
    testsupport::clickOn(f.cmdPrintSave);
    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
    // Its print rows cleared before its transaction wait as the save does,
    // and are refused in the save's words.
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Nothing was saved: another workstation is saving now. Save again."));
    EXPECT_EQ(boxes_.last().title, f.window()->windowTitle());
    EXPECT_EQ(boxes_.last().icon(), vb::vbExclamation);
    EXPECT_EQ(stockCardLines(), 0);
    ASSERT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());

    other->rollback();
    boxes_.clear();
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardLines(), 2) << boxes_.prompts().join('|').toStdString();
    EXPECT_FALSE(f.isLoaded()) << "a plain Save closes the request";
    boxes_.clear();
    db::setWriterWait(wait);
}
