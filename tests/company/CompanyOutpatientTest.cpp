// The company-medicine form for out-patients: lines priced at list cost plus
// the mark-up, or at the out-patient price for an account that pays it, and
// Save posting every line on one slip with its company-medicine record.
#include "company/frmEntryOPMarkUp.h"
#include "posting/PostingFixture.h"

#include <QLabel>
#include <QLineEdit>

using company::frmEntryOPMarkUp;

namespace {

class CompanyOutpatient : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.data().company(QStringLiteral("C-IN"), QStringLiteral("MARK-UP CO"), {}, 0, false);
        hospital_.sql("UPDATE Patient_Data.tbOutPatient SET AccountNum = 'C-IN' WHERE IDNum = ?", {kVisit});
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 12.5 WHERE ItemID = '10003'");
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2 WHERE ItemID = '10001'");
    }
    void TearDown() override
    {
        boxes_.clear();
        ui::defaultForm<frmEntryOPMarkUp>().discard();
        PostingFixture::TearDown();
    }
    frmEntryOPMarkUp& open(const QString& markUp)
    {
        auto& f = ui::defaultForm<frmEntryOPMarkUp>();
        f.load();
        f.txtHospNum->setText(QString::fromLatin1(kVisit));
        f.cmdHospNum_Click();
        f.txtMarkUp->setText(markUp);
        return f;
    }
};

TEST_F(CompanyOutpatient, MarkUpOrOutPatientPriceAndOneSlipWithItsRecords)
{
    gMaximumReceiptEntry = 1;
    auto& f = open(QString());
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(f.window()->windowTitle(), "COMPANY MEDICINES (DIFFERENT MARKUP)");
    commit(f, 1, 1, QStringLiteral("10003"));
    EXPECT_EQ(boxes_.last().prompt, "Please enter the mark-up percentage.");
    EXPECT_TRUE(f.BlankRow(1));
    boxes_.clear();

    f.txtMarkUp->setText(QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    EXPECT_EQ(cell(f, 1, 8), "15");
    EXPECT_EQ(cell(f, 1, 14), "12.5");
    EXPECT_EQ(cell(f, 1, 15), "20");
    EXPECT_EQ(cell(f, 1, 6), "45.00");

    // An account priced at out-patient prices: the item's out-patient price.
    f.txtAcctNum->setText(QStringLiteral("C-OUT"));
    f.cmdAcctNum_Click();
    enterLine(f, 2, "10001", "OD", "10");
    EXPECT_EQ(cell(f, 2, 8), "3.6");

    f.cmdSave_Click();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kVisit}).toInt(), 2);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds m JOIN Inventory.tbInvStockCard s "
                     "ON s.RefNum = m.ChargeSlip AND s.ItemID = m.ItemID WHERE m.IdNum = ? AND m.MarkUp = 20",
                     {kVisit})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(scalar("SELECT ListCost FROM Inventory.tbPharmaCompanyMeds WHERE ItemID = '10003'").toDouble(), 12.5);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(f.txtMarkUp->text().isEmpty());
}

} // namespace
