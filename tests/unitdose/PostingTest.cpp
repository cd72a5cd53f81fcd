// Posting the unit-dose list: one slip for every line, the discontinued
// orders closed with it, the entry check and the refusals, Print and Print
// Barcode to the printer, and saves that meet a closed order, a failing
// database or a failing printer.
#include "UnitDoseFixture.h"

#include "core/Globals.h"
#include "core/SlipNumbers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"
#include "unitdose/UnitDosePosting.h"

using namespace unitdose;

class Posting : public UnitDoseFixture {
protected:
    void SetUp() override
    {
        UnitDoseFixture::SetUp();
        drug("AMX500", 12, "O", 100);
        drug("PAR500", 3.5, "O", 100);
        drug("MET500", 6, "O", 100);
        order("AMX500", "TID", 3, 36, "7 days");
        order("PAR500", "QID", 4, 14, "after meals");
        order("MET500", "BID", 2, 12);
    }

    int scalarInt(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    int stockCardLines() { return scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdm}); }
    QString nextSlip() { return gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip(); }
    QString pharmacyStatus(const QString& item) { return orderStatus("Inventory.tbPharmaUnitDose", item); }
    // A click on the line, then on By-pass or Discontinue, answered Yes.
    void byPass(frmUDEntry& f, int row)
    {
        enter(f, row, col::kCode);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(f.cmdCancel);
    }
    void discontinue(frmUDEntry& f, int row)
    {
        enter(f, row, col::kCode);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(f.cmdDiscontinue);
    }
    void failStockCard(const char* item)
    {
        hospital_.sql(QStringLiteral("CREATE TEMP TRIGGER failItem BEFORE INSERT ON Inventory.tbInvStockCard "
                                     "WHEN NEW.ItemID = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(QString::fromLatin1(item)));
    }
};

TEST_F(Posting, SavePutsEveryLineOnOneSlipAndClosesTheDiscontinuedOrders)
{
    auto& f = open();
    const QString slip = nextSlip();
    discontinue(f, 3);
    EXPECT_EQ(pharmacyStatus("MET500"), ""); // the pharmacy's order is closed by the save
    commit(f, 1, col::kQuantity, "5"); // 5 x 12.00
    testsupport::clickOn(f.cmdSave);

    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(f.blnSaved);
    const db::Recordset rs = hospital_.sql(
        "SELECT ItemID, RefNum, Quantity, Amount, UserID, DosageID, LocationID, UnitDoseCode, SourceKind, Remarks, "
        "HospNum, RoomID, ifnull(RequestNum, '') FROM Inventory.tbInvStockCard WHERE IdNum = ? ORDER BY ItemID",
        {kAdm});
    ASSERT_EQ(rs.recordCount(), 2);
    struct Expected {
        const char* item;
        double quantity, amount;
        const char* dosage;
        const char* remarks;
    };
    const Expected expected[] = {{"AMX500", 5, 60, "TID", "7 days"}, {"PAR500", 4, 14, "QID", "after meals"}};
    db::Recordset r = rs;
    r.moveFirst();
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item);
        EXPECT_EQ(r.field(0).toString(), e.item);
        EXPECT_EQ(r.field(1).toString(), slip);
        EXPECT_DOUBLE_EQ(r.field(2).toDouble(), e.quantity);
        EXPECT_DOUBLE_EQ(r.field(3).toDouble(), e.amount);
        EXPECT_EQ(r.field(4).toString(), "PH001");
        EXPECT_EQ(r.field(5).toString(), e.dosage);
        EXPECT_EQ(r.field(6).toString(), "20");
        EXPECT_EQ(r.field(7).toString(), "UD");
        EXPECT_EQ(r.field(8).toInt(), 2);
        EXPECT_EQ(r.field(9).toString(), e.remarks);
        EXPECT_EQ(r.field(10).toString(), "H24000101");
        EXPECT_EQ(r.field(12).toString(), "");
        r.moveNext();
    }
    // The counter moved on once; the discontinued order stays closed by who discontinued it.
    EXPECT_NE(nextSlip(), slip);
    EXPECT_EQ(pharmacyStatus("MET500"), "R");
    EXPECT_EQ(scalar("SELECT DiscBy FROM Inventory.tbPharmaUnitDose WHERE IdNum = ? AND ItemID = 'MET500'", {kAdm})
                  .toString(),
              "PH001");
    // The print rows of the slip are there for the charge slip.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = 'WS01' AND RefNum = ?",
                        {slip}),
              2);
}

TEST_F(Posting, ANumberAlreadyOnTheStockCardIsSkipped)
{
    auto& f = open();
    const QString shown = nextSlip();
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                  "UserID) VALUES ('H1', 'OTHER', 'PAR500', '2024-07-03 07:00:00', ?, 1, 1, 'PH002')",
                  {shown});
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    const QString used =
        scalar("SELECT DISTINCT RefNum FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdm}).toString();
    EXPECT_NE(used, shown);
    EXPECT_FALSE(used.isEmpty());
    EXPECT_EQ(stockCardLines(), 3);
    EXPECT_EQ(scalarInt("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdm}), 1);
}

TEST_F(Posting, AtThePerUserSiteTheSlipStillComesFromTheDispensingCounter)
{
    gClientName = kPerUserSlipSite;
    const QString usersOwn = GetUserChargeSlipNumber();
    auto& f = open();
    const QString shown = f.lblPatInfo[5]->text().trimmed();
    EXPECT_EQ(shown, nextSlip());
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(scalar("SELECT DISTINCT RefNum FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdm}).toString(), shown);
    EXPECT_NE(nextSlip(), shown);
    EXPECT_EQ(GetUserChargeSlipNumber(), usersOwn); // the user's own series is left alone
}

TEST_F(Posting, RefusedSavesWriteNothing)
{
    auto& f = open();
    const QString slip = nextSlip();
    // An incomplete line is named; Save can be clicked again.
    commit(f, 2, col::kQuantity, "0");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt,
              "There is incomplete entry in line # 2. Please the following information:  Dosage, Quantity, Amount.");
    EXPECT_EQ(boxes_.last().title, "OOOPS!");
    EXPECT_TRUE(f.isLoaded());

    // Every line set aside: nothing can be saved, Save and Print stand dead.
    for (int row = 1; row <= 3; ++row)
        byPass(f, row);
    const int asked = boxes_.boxes().size();
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    testsupport::pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(boxes_.boxes().size(), asked);
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_EQ(nextSlip(), slip);
}

TEST_F(Posting, ASaveOfDiscontinuedLinesOnlyTakesNoSlip)
{
    auto& f = open();
    const QString slip = nextSlip();
    discontinue(f, 1);
    byPass(f, 2);
    byPass(f, 3);
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_EQ(nextSlip(), slip);
    EXPECT_EQ(pharmacyStatus("AMX500"), "R");
}

TEST_F(Posting, WithoutAPatientNothingIsPosted)
{
    hospital_.sql("INSERT INTO Inventory.tbPharmaUnitDose (IdNum, ItemID, DosageID, Quantity, Amount, Remark, "
                  "RecordStatus, OrderDate) VALUES ('99999999', 'AMX500', 'TID', 3, 36, '', '', '2024-07-02 08:00:00')");
    auto& f = open(QStringLiteral("99999999"));
    ASSERT_EQ(cell(f, 1, col::kCode), "AMX500");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt, "The patient could not be read: nothing can be saved.");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"), 0);
}

TEST_F(Posting, PrintPostsThenPrintsTheSlipAndPrintBarcodeOnlyPrints)
{
    {
        auto& f = open();
        const QString slip = nextSlip();
        RecordingPrintSink printer;
        testsupport::clickOn(f.cmdPrintSave);
        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(stockCardLines(), 3);
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString text = printer.jobs[0].text();
        EXPECT_EQ(printer.jobs[0].name(), "ChargeSlip");
        for (const char* shown : {"CRUZ, JUAN SANTOS", "UD", "AMX500", "PAR500", "MET500", "2F - Second Floor Ward"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
        EXPECT_TRUE(text.contains(slip));
    }
    {
        // Print Barcode prints the number shown and posts nothing; every
        // order was issued by the Print before, so leaving asks nothing.
        auto& f = open();
        const QString shown = f.lblPatInfo[5]->text().trimmed();
        RecordingPrintSink printer;
        testsupport::clickOn(f.cmdPrintBarcode);
        EXPECT_FALSE(f.isLoaded());
        ASSERT_EQ(printer.jobs.size(), 1);
        EXPECT_TRUE(printer.jobs[0].text().contains(shown));
        EXPECT_EQ(stockCardLines(), 3);
    }
}

// A second dose of the day goes on the card with the "--Issued--" mark the
// list showed: a note typed over the mark is refused with a word, and the
// card line of an issued dose carries the mark whatever its remarks hold.
TEST_F(Posting, ADoseIssuedTodayIsPostedWithItsIssuedMark)
{
    issuedToday("AMX500");
    auto& f = open();
    ASSERT_EQ(cell(f, 1, col::kRemarks), "--Issued--");
    boxes_.expect("was already issued to the patient today");
    commit(f, 1, col::kRemarks, "TRA50");
    EXPECT_EQ(cell(f, 1, col::kRemarks), "--Issued--");
    commit(f, 2, col::kRemarks, "WITH FOOD");
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    // The lines of this save (the earlier dose is on slip 0000001).
    const auto remarksOf = [&](const char* item) {
        return scalar("SELECT group_concat(ifnull(Remarks, ''), '|') FROM Inventory.tbInvStockCard WHERE IdNum = ? "
                      "AND ItemID = ? AND RefNum <> '0000001'",
                      {kAdm, item})
            .toString();
    };
    EXPECT_EQ(remarksOf("AMX500"), "--Issued--");
    EXPECT_EQ(remarksOf("PAR500"), "WITH FOOD");
    EXPECT_EQ(remarksOf("MET500"), "");

    // The card line itself, whichever way its remarks came to differ.
    struct Case {
        bool issuedToday;
        LineState state;
        const char* stored;
    } const cases[] = {
        {true, LineState::Open, "--Issued--"},
        {false, LineState::Open, "TRA50"},
        {true, LineState::Discontinued, "--Discontinued--"},
    };
    for (const Case& c : cases) {
        UnitDoseLine line;
        line.code = line.orderItem = QStringLiteral("AMX500");
        line.remarks = QStringLiteral("TRA50");
        line.issuedToday = c.issuedToday;
        line.state = c.state;
        EXPECT_EQ(stockCardLine(line, {}, QStringLiteral("0000002"), 0, {}).remarks, c.stored)
            << c.issuedToday << int(c.state);
    }
}

// The slip prints the rows kept under the workstation; Print clears that
// workstation's rows of the patient and slip first, so rows an interrupted
// job left there do not print beside the lines posted now.
TEST_F(Posting, PrintClearsTheWorkstationsOldRowsOfTheSlipFirst)
{
    auto& f = open();
    const QString slip = f.lblPatInfo[5]->text().trimmed();
    hospital_.sql("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, IdNum, Description, Quantity, Amount) "
                  "VALUES ('WS01', ?, ?, 'LEFT OVER LINE', 9, 99)",
                  {slip, kAdm});
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(slip));
    EXPECT_FALSE(printer.jobs[0].text().contains("LEFT OVER LINE")) << printer.jobs[0].text().toStdString();
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = 'WS01' AND RefNum = ?",
                        {slip}),
              3);
}

TEST_F(Posting, PrintAfterARefusedSavePrintsNothingAndKeepsTheLines)
{
    auto& f = open();
    commit(f, 1, col::kQuantity, "0");
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("There is incomplete entry in line # 1."));
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.blnPrinted);
    // Corrected, Print goes through.
    commit(f, 1, col::kQuantity, "2");
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(stockCardLines(), 3);
}

TEST_F(Posting, APrinterFailureKeepsThePostingAndSaysSo)
{
    auto& f = open();
    const QString slip = nextSlip();
    gReportPath = QDir::temp().filePath(QStringLiteral("no-such-report-folder"));
    RecordingPrintSink printer;
    boxes_.answer(vb::vbNo); // not now: it can be reprinted from the posted list
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("Charge slip " + slip + " was posted, but it could not be printed:"))
        << boxes_.last().prompt.toStdString();
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(stockCardLines(), 3);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(Posting, AnOrderClosedSinceListingStopsTheWholeSave)
{
    auto& f = open();
    const QString slip = nextSlip();
    // The ward discontinued the paracetamol on another workstation.
    hospital_.sql("UPDATE Inventory.tbPharmaUnitDose SET RecordStatus = 'R', DiscBy = 'PH002' WHERE IdNum = ? AND "
                  "ItemID = 'PAR500'",
                  {kAdm});
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.last().prompt.contains("Line 2: PAR500 was discontinued by PH002."))
        << boxes_.last().prompt.toStdString();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_EQ(nextSlip(), slip);
    EXPECT_FALSE(f.blnSaved);
}

TEST_F(Posting, AFailingWriteLeavesNothingAndTheRetryPostsOnce)
{
    auto& f = open();
    const QString slip = nextSlip();
    discontinue(f, 3);
    failStockCard("PAR500");
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("disk full");
    EXPECT_EQ(stockCardLines(), 0);
    EXPECT_EQ(nextSlip(), slip);
    EXPECT_EQ(pharmacyStatus("MET500"), "");
    EXPECT_TRUE(f.isLoaded());

    hospital_.sql("DROP TRIGGER failItem");
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(stockCardLines(), 2);
    EXPECT_EQ(pharmacyStatus("MET500"), "R");
}

TEST_F(Posting, ALineWhoseItemIsGoneIsNamedAndTheOthersPost)
{
    auto& f = open();
    hospital_.sql("DELETE FROM Inventory.tbInvMaster WHERE ItemID = 'MET500'");
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.last().prompt.startsWith("The item of line(s) 3 was not found"))
        << boxes_.last().prompt.toStdString();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.blnSaved);
    EXPECT_EQ(stockCardLines(), 2);
    // The posted lines no longer take the editor, and a second save posts nothing twice.
    enter(f, 1, col::kQuantity);
    EXPECT_FALSE(f.txtEntry->isVisible());
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("The item of line(s) 3 was not found"); // the line still waits, and is named again
    EXPECT_EQ(stockCardLines(), 2);
}
