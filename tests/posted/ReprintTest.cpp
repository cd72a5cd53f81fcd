// Reprints from the in-patient and out-patient lists: each slip kind with its
// template, values and copies, its print rows rebuilt (an in-patient reprint
// deleting every row of the slip first, an out-patient one only its own key's),
// and the lines left off.
#include "PostedFixture.h"

#include "posted/SlipReprints.h"
#include "posted/frmListPosted.h"
#include "posted/frmListPostedOP.h"
#include "reports/frmChargeSlipCopies.h"

namespace {

using posted::frmListPosted;
using posted::frmListPostedOP;

class Reprint : public PostedFixture {
protected:
    template <class F>
    void reprintRow(F& f, const QString& refNum, const QString& itemId = {})
    {
        for (int r = 1; r < f.flexMSHList->rows(); ++r)
            if (f.flexMSHList->textMatrix(r, 1) == refNum && (itemId.isEmpty() || f.flexMSHList->textMatrix(r, 4) == itemId)) {
                testsupport::clickCell(f.flexMSHList, r, 1);
                testsupport::clickOn(f.cmdPrint);
                return;
            }
        ADD_FAILURE() << "no row " << refNum.toStdString();
    }
    int chargeRows(const QString& user, const QString& idNum, const QString& refNum)
    {
        return count("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = ? AND IdNum = ? AND RefNum = ?",
                     {user, idNum, refNum});
    }
    int memoRows(const QString& user, const QString& idNum, const QString& refNum)
    {
        return count("SELECT count(*) FROM Inventory.tbPharmaCMPrint WHERE UserID = ? AND IdNum = ? AND RefNum = ?",
                     {user, idNum, refNum});
    }
};

TEST_F(Reprint, AnInPatientChargeSlipPrintsItsCopiesAndReplacesEveryPrintRowOfTheSlip)
{
    // Another workstation's print rows of the same slip (deleted first, as
    // every in-patient reprint does) and of another slip (kept), and a line
    // whose item the drug component no longer knows.
    hospital_.sql("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, IdNum, Description, Quantity, Amount) "
                  "VALUES ('OTHERWS', '0000903', '24000101', 'not ours', 1, 1), "
                  "('OTHERWS', '0000904', '24000101', 'another slip', 1, 1)");
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
                  "HostID, LocationID) VALUES ('24000101', 'GONE1', '2024-07-02 16:05:00', '0000903', 1, 5, 'PH001', "
                  "'PHARMA-01', '20')");
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("3"));
    auto& f = open<frmListPosted>("24000101");
    reprintRow(f, "0000903", "LOS50");
    ASSERT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    ASSERT_EQ(printer_.jobs.size(), 3);
    EXPECT_EQ(printer_.jobs[0].name(), "ChargeSlip1");
    const QString slip = printer_.jobs[0].text();
    keepPicture(printer_.jobs[0], "ChargeSlip1");
    EXPECT_TRUE(slip.contains("San Isidro General Hospital")) << slip.toStdString(); // the title
    EXPECT_TRUE(slip.contains("Charge Slip No.: 0000903"));
    EXPECT_TRUE(slip.contains("Reprint"));
    EXPECT_TRUE(slip.contains("Room: Ward 201"));
    EXPECT_TRUE(slip.contains("Station: 2F - Second Floor Ward"));
    EXPECT_TRUE(slip.contains("Requested: 07/02/2024 04:05 PM"));
    EXPECT_TRUE(slip.contains("1001 - Maharlika Health Insurance"));
    EXPECT_TRUE(slip.contains("Executive Check-up Package"));
    EXPECT_TRUE(slip.contains("Losartan (50 mg tablet) Losartan")); // drug name first
    EXPECT_TRUE(slip.contains("Disposable Syringe 5 mL"));          // no generic
    EXPECT_TRUE(slip.contains("Total Amount: 196.00"));             // the unknown item left off
    EXPECT_FALSE(slip.contains("not ours"));
    EXPECT_EQ(chargeRows("PHARMA-01", "24000101", "0000903"), 2);
    EXPECT_EQ(chargeRows("OTHERWS", "24000101", "0000903"), 0);
    EXPECT_EQ(chargeRows("OTHERWS", "24000101", "0000904"), 1);
    // The slip reprints the unit price the line was posted at.
    EXPECT_DOUBLE_EQ(hospital_.scalar("SELECT UnitPrice FROM Inventory.tbPharmaChargePrint WHERE UserID = 'PHARMA-01' "
                                      "AND RefNum = '0000903' AND ItemID = 'LOS50'")
                         .toDouble(),
                     18);

    // Again: the job's rows are replaced, not doubled.
    reprintRow(f, "0000903", "SYR5");
    EXPECT_EQ(chargeRows("PHARMA-01", "24000101", "0000903"), 2);
    EXPECT_TRUE(f.cmdPrint->isEnabled());
}

// A slip number kept over two sittings, the second another pharmacist's:
// its reprint prints the lines of both and names who issued each, once; a
// line it leaves off (its item no longer known) names nobody.
TEST_F(Reprint, ASlipOfTwoSittingsNamesWhoIssuedTheLinesItPrints)
{
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET VerifyID = NULL WHERE RefNum = '0000903'");
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, UnitPrice, "
                  "UserID, HostID, LocationID) VALUES ('24000101', 'PAR500', '2024-07-03 09:40:00', '0000903', 4, 14, "
                  "3.5, 'PH002', 'PHARMA-02', '20'), ('24000101', 'GONE1', '2024-07-03 09:40:00', '0000903', 1, 5, 5, "
                  "'NS001', 'PHARMA-02', '20')");
    auto& f = open<frmListPosted>("24000101");
    reprintRow(f, "0000903", "LOS50");
    ASSERT_EQ(printer_.jobs.size(), 1) << boxes_.prompts().join('|').toStdString();
    const QString slip = printer_.jobs[0].text();
    EXPECT_TRUE(slip.contains("Issued by: DELA CRUZ, MARIA SANTOS / BAUTISTA, RAMON LIM")) << slip.toStdString();
    EXPECT_FALSE(slip.contains("GOMEZ")) << slip.toStdString();
}

TEST_F(Reprint, InPatientCreditMemoAndAdjustmentSlipPrintUnderTheWorkstation)
{
    // An earlier print of the memo under another workstation is deleted first.
    hospital_.sql("INSERT INTO Inventory.tbPharmaCMPrint (UserID, RefNum, IdNum, Description, Quantity, Amount) "
                  "VALUES ('OTHERWS', 'CM0000901', '24000101', 'not ours', 1, 1)");
    // The adjustment was not verified: the pharmacist who posted it adjusted it.
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET VerifyID = NULL WHERE CreditMemoNum = 'AJ0000901'");
    auto& f = open<frmListPosted>("24000101");
    reprintRow(f, "CM0000901");
    reprintRow(f, "CM0000901");
    reprintRow(f, "AJ0000901");
    ASSERT_EQ(printer_.jobs.size(), 3);
    EXPECT_EQ(printer_.jobs[0].name(), "CMSlip_2");
    EXPECT_EQ(printer_.jobs[2].name(), "AdjustSlip_2");
    keepPicture(printer_.jobs[0], "CMSlip_2");
    keepPicture(printer_.jobs[2], "AdjustSlip_2");
    const QString memo = printer_.jobs[1].text();
    EXPECT_TRUE(memo.contains("Credit Memo No.: CM0000901")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Omeprazole 20 mg capsule (Omeprazole)")); // generic name first
    EXPECT_TRUE(memo.contains("0000001"));                               // the slip it was issued on
    EXPECT_TRUE(memo.contains("Received by: BAUTISTA, RAMON LIM"));
    EXPECT_TRUE(memo.contains("Total Credit: 14.00"));
    // Stored as -1, printed as 1; one job under the workstation after two prints.
    EXPECT_EQ(scalar("SELECT Quantity FROM Inventory.tbPharmaCMPrint WHERE RefNum = 'CM0000901'").toDouble(), 1.0);
    EXPECT_EQ(memoRows("WS01", "24000101", "CM0000901"), 1);
    EXPECT_EQ(memoRows("OTHERWS", "24000101", "CM0000901"), 0);
    EXPECT_TRUE(printer_.jobs[2].text().contains("Adjustment Slip No.: AJ0000901"));
    EXPECT_TRUE(printer_.jobs[2].text().contains("Adjusted by: DELA CRUZ, MARIA SANTOS"))
        << printer_.jobs[2].text().toStdString();
}

TEST_F(Reprint, AMemoOfAPartUnitReprintsItsQuantityAsItsLineHoldsIt)
{
    // 2.5 units given back for 35.00: the reprinted line reads 2.5 x 14.00 = 35.00, not 2.
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET Quantity = -2.5, Amount = 35 WHERE CreditMemoNum = 'CM0000901'");
    auto& f = open<frmListPosted>("24000101");
    reprintRow(f, "CM0000901");
    ASSERT_EQ(printer_.jobs.size(), 1);
    const QString memo = printer_.jobs[0].text();
    EXPECT_TRUE(memo.contains("(Omeprazole) 0000001 2.5 35.00")) << memo.toStdString();
    EXPECT_TRUE(memo.contains("Total Credit: 35.00"));
    EXPECT_EQ(scalar("SELECT Quantity FROM Inventory.tbPharmaCMPrint WHERE RefNum = 'CM0000901'").toDouble(), 2.5);
}

TEST_F(Reprint, OutPatientSlipsCarryTheDoctorAccountAndTheMemosOwnUser)
{
    // An out-patient reprint clears only its own key's rows.
    hospital_.sql("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, IdNum, Description, Quantity, Amount) "
                  "VALUES ('OTHERWS', '0000904', '1001A', 'not ours', 1, 1)");
    auto& f = open<frmListPostedOP>("1001A");
    reprintRow(f, "0000904", "MET500");
    reprintRow(f, "CM0000902");
    reprintRow(f, "AJ0000902");
    ASSERT_EQ(printer_.jobs.size(), 3);
    EXPECT_EQ(printer_.jobs[0].name(), "OPDChargeSlipReprint");
    EXPECT_EQ(printer_.jobs[1].name(), "OPDCMSlip_2");
    EXPECT_EQ(printer_.jobs[2].name(), "OPDAdjustSlip_2");
    for (int i = 0; i < 3; ++i)
        keepPicture(printer_.jobs[i], printer_.jobs[i].name());
    const QString slip = printer_.jobs[0].text();
    EXPECT_TRUE(slip.contains("Doctor: REYES, JOSE")) << slip.toStdString(); // "ROOM" carries the doctor
    EXPECT_TRUE(slip.contains("Account: (3001) Luzon Power Corporation"));
    EXPECT_TRUE(slip.contains("Station: OPD"));
    EXPECT_TRUE(slip.contains("Metformin 500 mg tablet (Metformin)"));
    EXPECT_TRUE(slip.contains("Total Amount: 382.50"));
    EXPECT_EQ(chargeRows("PHARMA-01", "1001A", "0000904"), 2);
    EXPECT_EQ(chargeRows("OTHERWS", "1001A", "0000904"), 1);
    // The memo's rows and its INPUTUSERID are the memo's own user's.
    EXPECT_EQ(memoRows("PHARMA-02", "1001A", "CM0000902"), 1);
    EXPECT_TRUE(printer_.jobs[1].text().contains("Total Credit: 52.50")) << printer_.jobs[1].text().toStdString();
    EXPECT_TRUE(printer_.jobs[2].text().contains("Qty Adjusted"));
}

TEST_F(Reprint, AtZekTheCopiesDialogDecidesAndClosingItPrintsNothing)
{
    gClientName = QStringLiteral("ZEK");
    auto& f = open<frmListPosted>("24000101");
    int asked = 0;
    auto cancel = ModalDriver::forForm<reports::frmChargeSlipCopies>([&](reports::frmChargeSlipCopies&) { ++asked; });
    reprintRow(f, "0000903", "LOS50");
    reprintRow(f, "CM0000901");
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(printer_.jobs.isEmpty());
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(Reprint, NothingIsPrintedForAnEmptyLineOrASlipWithoutLines)
{
    auto& f = open<frmListPosted>();
    testsupport::clickCell(f.flexMSHList, 1, 1);
    testsupport::clickOn(f.cmdPrint);
    EXPECT_TRUE(f.cmdPrint->isEnabled());
    testsupport::retype(f.txtFind, "24000101");
    testsupport::clickOn(f.cmdFind);
    posted::ReprintChargeSlip({*f.patient(), "9999999", {}, {}});
    posted::ReprintMemo({*f.patient(), "CM9999999", {}, {}}, 1);
    EXPECT_TRUE(printer_.jobs.isEmpty());
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(Reprint, TheGenericNameComesFirstExceptOnTheInPatientChargeSlip)
{
    using posted::DescriptionOrder;
    using posted::SlipDescription;
    EXPECT_EQ(SlipDescription(" Amoxil ", "500 mg", "Amoxicillin", DescriptionOrder::DrugNameFirst),
              "Amoxil (500 mg) Amoxicillin");
    EXPECT_EQ(SlipDescription("Amoxil", "500 mg", "Amoxicillin", DescriptionOrder::GenericFirst),
              "Amoxicillin 500 mg (Amoxil)");
    EXPECT_EQ(SlipDescription("Syringe", "5 mL", "", DescriptionOrder::GenericFirst), "Syringe 5 mL");
}

} // namespace
