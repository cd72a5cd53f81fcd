// The company-medicine form for out-patients: lines priced at list cost plus
// the mark-up, or at the out-patient price for an account that pays it, and
// Save posting every line on one slip with its company-medicine record.
#include "company/frmEntryOPMarkUp.h"
#include "posting/PostingFixture.h"

#include "support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
        testsupport::showForInput(f);
        EXPECT_EQ(testsupport::focusedWidget(), f.txtHospNum.data());
        testsupport::typeKeys(QString::fromLatin1(kVisit));
        testsupport::pressEnter();
        testsupport::retype(f.txtMarkUp, markUp);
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

    testsupport::retype(f.txtMarkUp, QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    EXPECT_EQ(cell(f, 1, 8), "15");
    EXPECT_EQ(cell(f, 1, 14), "12.5");
    EXPECT_EQ(cell(f, 1, 15), "20");
    EXPECT_EQ(cell(f, 1, 6), "45.00");

    // An account priced at out-patient prices: the item's out-patient price.
    testsupport::retype(f.txtAcctNum, QStringLiteral("C-OUT"));
    testsupport::clickOn(f.cmdAcctNum);
    enterLine(f, 2, "10001", "OD", "10");
    EXPECT_EQ(cell(f, 2, 8), "3.6");

    // The records carry the mark-up in the box at the save; the lines keep
    // the prices they were given.
    testsupport::retype(f.txtMarkUp, QStringLiteral("25"));
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kVisit}).toInt(), 2);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds m JOIN Inventory.tbInvStockCard s "
                     "ON s.RefNum = m.ChargeSlip AND s.ItemID = m.ItemID WHERE m.IdNum = ? AND m.MarkUp = 25",
                     {kVisit})
                  .toInt(),
              2);
    EXPECT_DOUBLE_EQ(scalar("SELECT ListCost FROM Inventory.tbPharmaCompanyMeds WHERE ItemID = '10003'").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT UnitPrice FROM Inventory.tbPharmaCompanyMeds WHERE ItemID = '10003'").toDouble(), 15);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(f.txtMarkUp->text().isEmpty());
}

TEST_F(CompanyOutpatient, TheHeaderShowsItsTextsAfterABlankAndAVisitNotOpenForLateChargesChangesNothing)
{
    hospital_.data().patient({"5003A", "H5003", "LUNA", "MARK", "", "M", "1980-01-01", true, "2024-07-02 08:00:00",
                              "", "OPD", "D001", "C-IN", "", "", false, false});
    auto& f = open(QStringLiteral("20"));
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(f.lblPatInfo[0]->text(), " REYES, LINDA");
    EXPECT_EQ(f.txtDocCode->text(), " D001");
    EXPECT_TRUE(f.lblDiscount->isVisibleTo(f.window()));
    EXPECT_EQ(f.lblDiscount->text(), " 0.00");
    const QString slip = f.lblChargeSlip->text();

    testsupport::retype(f.txtHospNum, QStringLiteral("5003A"));
    testsupport::pressEnter();
    EXPECT_EQ(boxes_.last().prompt, "The Patient's account ( with OPD # 5003A ) is not open for Late Charges. Kindly "
                                    "coordinate with the PARS Section!");
    boxes_.clear();
    EXPECT_EQ(f.lblPatInfo[0]->text(), " REYES, LINDA");
    EXPECT_EQ(f.txtAcctNum->text(), "C-IN");
    EXPECT_EQ(f.lblChargeSlip->text(), slip);
    EXPECT_TRUE(f.flexMSEntry->isEnabled());
}

// An account priced at out-patient prices, looked up with Enter in its box
// (again after a blink, as a pharmacist checking the account does): "OUT
// PATIENT PRICE" is shown and blanked in turns, one step a second.
TEST_F(CompanyOutpatient, TheOutPatientPriceBlinksWhenTheAccountIsLookedUpWithEnter)
{
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET AccountNum = 'C-OUT' WHERE IDNum = ?", {kVisit});
    auto& f = ui::defaultForm<frmEntryOPMarkUp>();
    testsupport::showForInput(f);
    testsupport::typeKeys(QString::fromLatin1(kVisit));
    testsupport::pressEnter();
    ASSERT_EQ(testsupport::focusedWidget(), f.txtAcctNum.data());
    const auto shows = [&f] { return f.lblPrice->isVisible() && f.lblPrice->text() == "OUT PATIENT PRICE"; };
    for (int lookUp = 0; lookUp < 2; ++lookUp) {
        f.txtAcctNum->setFocus();
        testsupport::pressEnter();
        QList<bool> steps;
        for (int second = 0; second < 4; ++second) {
            steps << shows();
            f.lblPrice->tick();
        }
        EXPECT_EQ(steps, (QList<bool>{true, false, true, false})) << "look-up " << lookUp;
        f.lblPrice->tick(); // the next look-up comes while the text is blank
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

// The account box takes what an account's code can be, and the lines go only
// to the account the box took from the visit or a look-up: a text typed over
// it (a barcode scanned into the box, its picker closed with Esc) is refused
// at Save and Print with what to do, nothing written; once looked up, it posts.
TEST_F(CompanyOutpatient, AnAccountTypedAndNotLookedUpIsRefusedAtSaveAndPrint)
{
    auto& f = open(QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    boxes_.clear();
    f.txtAcctNum->setFocus();
    f.txtAcctNum->end(false);
    {
        const ModalDriver closed = pick(QStringLiteral("clsCompanyList"), QString());
        testsupport::typeKeys(QStringLiteral(" 6 64800016000084"));
        testsupport::pressEnter();
    }
    EXPECT_EQ(f.txtAcctNum->text(), "C-IN 6 6480001600008"); // 20 of its 21 characters
    for (QPushButton* button : {f.cmdSave.data(), f.cmdPrintSave.data()}) {
        boxes_.clear();
        testsupport::clickOn(button);
        SCOPED_TRACE(button->objectName().toStdString());
        boxes_.expectPrompts({"Account code C-IN 6 6480001600008 was not looked up, so nothing was saved. Press Enter "
                              "in the Account No. box to choose the company the lines are charged to, then save again."});
        EXPECT_EQ(testsupport::focusedWidget(), f.txtAcctNum.data());
        EXPECT_EQ(stockCardRows(), 0);
        EXPECT_FALSE(f.BlankRow(1));
    }
    boxes_.clear();
    testsupport::retype(f.txtAcctNum, QStringLiteral("C-IN"));
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT AccountNum FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kVisit}).toString(), "C-IN");
}

// At ZEK the company's out-patient slip prints twice without asking how many
// copies (the out-patient manual posting asks).
TEST_F(CompanyOutpatient, AtZekPrintGivesTwoCopiesWithoutAsking)
{
    gClientName = QStringLiteral("ZEK");
    RecordingPrintSink printer;
    auto& f = open(QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    testsupport::showForInput(f);
    f.txtDocCode->setFocus();
    for (int i = 0; i < 20 && testsupport::focusedWidget() != f.cmdPrintSave; ++i)
        testsupport::pressTab();
    testsupport::pressEnter();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(printer.jobs.size(), 2);
}

// The quantity cell takes whatever is typed: a quantity no column can hold
// is refused by the hospital's bound, not cut to five figures unseen.
TEST_F(CompanyOutpatient, TheQuantityTypedIsTakenWholeAndItsRangeRefusesIt)
{
    auto& f = open(QStringLiteral("20"));
    commit(f, 1, 1, QStringLiteral("10003"));
    typedQuantityMeetsItsRange(f, 1);
}

} // namespace
