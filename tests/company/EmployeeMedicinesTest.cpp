// The employee medicines form acting as a pharmacist: the employee prices,
// the type A and KVT employee discounts with their worked figures, the
// account and credit limit checked alike at Save and Print, and a purchase
// posted on one slip whose employee charge slip prints from the posted lines.
#include "company/frmEmployee.h"
#include "company/EmployeeSaveChecks.h"
#include "platform/report/Render.h"
#include "platform/ui/Controls.h"
#include "posting/PostingFixture.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QDir>
#include <QTableWidget>
#include <QToolTip>

using company::frmEmployee;

namespace {

constexpr const char* kEmployeeVisit = "6001B";

class EmployeeMedicines : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        auto& d = hospital_.data();
        d.company(QStringLiteral("E2001"), QStringLiteral("SANTOS, ANA (Employee)"), QStringLiteral("S"), 1000, false);
        d.company(QStringLiteral("FB2001"), QStringLiteral("FRINGE BENEFITS"), QStringLiteral("S"), 3000, false);
        hospital_.sql("UPDATE Build_File.tbCoCompany SET CompanyKind = 'FB' WHERE AccountNum = 'FB2001'");
        d.patient({kEmployeeVisit, "H6001", "SANTOS", "ANA", "", "F", "1990-01-15", true, "2024-07-03 08:00:00", "",
                   "OPD", "D001", "E2001"});
        hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (20, 1, 0), (12, 1, 0)");
    }
    void TearDown() override
    {
        boxes_.clear();
        ui::defaultForm<frmEmployee>().discard();
        PostingFixture::TearDown();
    }

    // The company picker chooses `account` among what it lists.
    static ModalDriver accountPicker(const QString& account)
    {
        return ModalDriver::forName(QStringLiteral("clsCompanyList"), [account](QDialog& d) {
            auto& p = static_cast<hospital::PickerDialog&>(d);
            for (int r = 0; r < p.resultCount(); ++r) {
                if (p.resultValue(r, QStringLiteral("Account")).toString().trimmed() == account) {
                    testsupport::chooseByKeys(QString(), r); // Down from the first row, then Enter
                    return;
                }
            }
            testsupport::pressEscape();
        });
    }

    // The form as the main window opens it, the employee's visit typed into
    // the box it opens on, and Enter: not a fringe benefit, the employee's
    // own account picked.
    frmEmployee& open()
    {
        auto& f = ui::defaultForm<frmEmployee>();
        testsupport::showForInput(f);
        EXPECT_EQ(testsupport::focusedWidget(), f.txtHospNum.data());
        testsupport::typeKeys(QString::fromLatin1(kEmployeeVisit));
        const ModalDriver picker = accountPicker(QStringLiteral("E2001"));
        boxes_.answer(vb::vbNo);
        testsupport::pressEnter();
        EXPECT_EQ(picker.count(), 1);
        EXPECT_EQ(boxes_.last().prompt, "Is this a fringe benefit?");
        boxes_.clear();
        return f;
    }

    static void tickTypeA(frmEmployee& f, bool on)
    {
        f.discountPanel->chkTypeA->setChecked(on);
        if (!on)
            return;
        f.discountPanel->cmbA->setCurrentIndex(f.discountPanel->cmbA->findText(QStringLiteral("20%")));
        f.discountPanel->cmdApplyA->click();
    }
};

TEST_F(EmployeeMedicines, TypeAIsAPlainPercentageTakenOfTheAmountWithoutVatAtDalvoAndNeverOfAnMdrpLine)
{
    hospital_.sql("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET isMDRP = 1, MDRPDrugPrice = 50 WHERE ItemID = '10003'");
    struct Case {
        const char* site;
        const char* net;
        const char* discount;
        const char* totalNet;
    };
    for (const Case& c : {Case{"", "80.00", "20.00", " 180.00"}, Case{"DALVO", "82.14", "17.86", " 182.14"}}) {
        SCOPED_TRACE(c.site);
        gClientName = QString::fromLatin1(c.site);
        auto& f = open();
        enterLine(f, 1, "10002", "OD", "1");
        enterLine(f, 2, "10003", "OD", "2");
        EXPECT_EQ(cell(f, 2, 6), "100.00"); // the MDRP price
        tickTypeA(f, true);
        EXPECT_EQ(cell(f, 1, 6), c.net);
        EXPECT_EQ(cell(f, 1, 10), c.discount);
        EXPECT_EQ(cell(f, 1, 9), "*");
        EXPECT_EQ(cell(f, 2, 6), "100.00");
        EXPECT_EQ(f.txtDiscount->text(), "20");
        EXPECT_EQ(f.lblNet->text(), c.totalNet);
        EXPECT_EQ(f.lblGross->text(), " 200.00");

        // Applying again gives the same lines; unticking restores them.
        f.discountPanel->cmdApplyA->click();
        EXPECT_EQ(cell(f, 1, 6), c.net);
        tickTypeA(f, false);
        EXPECT_EQ(cell(f, 1, 6), "100.00");
        EXPECT_TRUE(cell(f, 1, 10).isEmpty());
        EXPECT_EQ(f.txtDiscount->text(), "0");
        EXPECT_EQ(f.lblNet->text(), " 200.00");
        f.discard();
    }
}

TEST_F(EmployeeMedicines, AtKvtTheEmployeeDiscountIsTakenOfTheAmountWithoutMarkUpAndVatAddedBack)
{
    gClientName = QStringLiteral("KVT");
    gEmployeeDiscount = 10;
    gVATRate = 12;
    hospital_.sql("UPDATE Inventory.tbInvMaster SET SellingPriceOut = 125, MarkUpOut = 25 WHERE ItemID = '10002'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET FixedEmp = 4.5 WHERE ItemID = '10001'");
    auto& f = open();
    EXPECT_FALSE(f.discountPanel->chkTypeA->isVisibleTo(f.window()));
    EXPECT_TRUE(f.lblCredit->isVisibleTo(f.window()));
    EXPECT_EQ(f.lblCredit->text(), "1000.00");
    EXPECT_EQ(f.lblTotalCredit->text(), "0.00");

    enterLine(f, 1, "10002", "OD", "1");
    EXPECT_EQ(cell(f, 1, 6), "128.80"); // base 100.00, discount 10.00, VAT 13.80
    EXPECT_EQ(cell(f, 1, 10), "10.00");
    // A line at its fixed employee price takes no discount.
    enterLine(f, 2, "10001", "OD", "2");
    EXPECT_EQ(cell(f, 2, 6), "9.00");
    EXPECT_TRUE(cell(f, 2, 10).isEmpty());
    EXPECT_EQ(f.lblNet->text(), " 137.80");
    EXPECT_EQ(f.lblDiscount->text(), " 10.00");
    EXPECT_EQ(f.lblGross->text(), " 147.80");

    // Posted, the line keeps the price it was charged at and its discount
    // beside what is charged; the VAT the discount adds on what is left is
    // no part of the price: 125.00 x 1 - 10.00 + 13.80 = 128.80, and the
    // slip prints the 13.80 as a figure of its own.
    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(hospital_.sql("SELECT UnitPrice, Discount, Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10002'")
                  .rows()
                  .value(0),
              (QVariantList{125.0, 10.0, 128.8}));
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral("E2001 1 125.00 10.00 13.80 128.80"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("E2001 2 4.50 0.00 9.00"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Total Amount 10.00 13.80 137.80"))) << slip.toStdString();
}

TEST_F(EmployeeMedicines, AtVelskaUnitCostChargesTheItemsUnitCostAndShowsTheDifferenceAsDiscount)
{
    gClientName = QStringLiteral("VELSKA");
    auto& f = open();
    ASSERT_TRUE(f.Frame5->isVisibleTo(f.window()));
    EXPECT_TRUE(f.optUnitCost->isChecked());
    enterLine(f, 1, "10002", "OD", "2"); // selling price 100.00, unit cost 50.00
    EXPECT_EQ(cell(f, 1, 6), "200.00");

    f.optUnitCost->click();
    EXPECT_EQ(cell(f, 1, 6), "100.00"); // two units at their cost, not two line amounts
    EXPECT_EQ(f.lblDiscount->text(), " 100.00");
    EXPECT_EQ(f.lblNet->text(), " 100.00");
    EXPECT_EQ(f.lblGross->text(), " 200.00");
    EXPECT_FALSE(f.discountPanel->chkTypeA->isVisibleTo(f.window()));

    f.optIN->click();
    EXPECT_EQ(cell(f, 1, 6), "200.00");
    EXPECT_EQ(f.lblNet->text(), " 200.00");
    EXPECT_TRUE(f.discountPanel->chkTypeA->isVisibleTo(f.window()));
    f.discard();
}

// The discount the totals show at unit cost is the one the stock card
// records and the slip prints, line by line: 3 x 4.00 = 12.00 at a cost of
// 6.00, 6.00 off; 2 x 20.00 = 40.00 at a cost of 20.00, 20.00 off; 52.00
// before 26.00 off, 26.00 charged.
TEST_F(EmployeeMedicines, AtVelskaTheUnitCostDiscountIsTheOneTheCardAndTheSlipCarry)
{
    gClientName = QStringLiteral("VELSKA");
    auto& f = open();
    enterLine(f, 1, "10001", "OD", "3");
    enterLine(f, 2, "10003", "OD", "2");
    testsupport::clickOn(f.optUnitCost);
    EXPECT_EQ(f.lblGross->text().trimmed(), "52.00");
    EXPECT_EQ(f.lblDiscount->text().trimmed(), "26.00");
    EXPECT_EQ(f.lblNet->text().trimmed(), "26.00");

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT ItemID, UnitPrice, Discount, Amount FROM Inventory.tbInvStockCard ORDER BY ItemID")
                  .rows(),
              (QVector<QVariantList>{{"10001", 4.0, 6.0, 6.0}, {"10003", 20.0, 20.0, 20.0}}));
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral("E2001 3 4.00 6.00 6.00"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("E2001 2 20.00 20.00 20.00"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Total Amount 26.00 0.00 26.00"))) << slip.toStdString();
}

TEST_F(EmployeeMedicines, TheCreditLimitStopsSaveAndPrintAlikeAndPostsNothing)
{
    // A limit of 180.00: a purchase that reaches it is refused (the charges
    // so far plus this one must stay below it). At KVT the item costs 18.00.
    gIsEmpOutPrice = true;
    hospital_.sql("UPDATE Build_File.tbCoCompany SET CreditLimit = 180 WHERE AccountNum = 'E2001'");
    struct Case {
        const char* site;
        bool setting;
        bool print;
        bool refused;
    };
    const std::vector<Case> cases{{"", true, false, true}, {"", true, true, true},    {"KVT", false, false, true},
                                  {"KVT", false, true, true}, {"", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.setting ? " setting" : "") + (c.print ? " print" : " save"));
        gClientName = QString::fromLatin1(c.site);
        gIsEmpCreditLimit = c.setting;
        RecordingPrintSink printer;
        auto& f = open();
        enterLine(f, 1, "10003", "OD", "10"); // 180.00 or more
        testsupport::clickOn(c.print ? f.cmdPrintSave : f.cmdSave);
        if (c.refused) {
            EXPECT_EQ(boxes_.last().prompt, company::kCreditLimitExceeded);
            EXPECT_EQ(boxes_.last().title, "MESSAGE");
            EXPECT_EQ(stockCardRows(), 0);
            EXPECT_TRUE(printer.jobs.isEmpty());
            EXPECT_EQ(cell(f, 1, 1), "10003"); // the line stays for the pharmacist
        } else {
            EXPECT_EQ(stockCardRows(), 1);
        }
        boxes_.clear();
        hospital_.sql("DELETE FROM Inventory.tbInvStockCard");
        f.discard();
    }
    // One cent more of credit lets the purchase through.
    gClientName = QStringLiteral("KVT");
    hospital_.sql("UPDATE Build_File.tbCoCompany SET CreditLimit = 180.01 WHERE AccountNum = 'E2001'");
    auto& f = open();
    enterLine(f, 1, "10003", "OD", "10");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardRows(), 1);
}

TEST_F(EmployeeMedicines, AFringeBenefitAccountBringsItsOwnCreditFiguresAndAnInvalidAccountPostsNothing)
{
    auto& f = open();
    EXPECT_TRUE(f.lblCredit->text().isEmpty()); // an ordinary account outside KVT shows none
    {
        const ModalDriver picker = accountPicker(QStringLiteral("FB2001"));
        f.chkFringe->setChecked(true);
        EXPECT_EQ(picker.count(), 1);
    }
    EXPECT_EQ(f.txtAcctNum->text(), "FB2001");
    EXPECT_EQ(f.lblCredit->text(), "3000.00");
    {
        const ModalDriver picker = accountPicker(QStringLiteral("E2001"));
        f.chkFringe->setChecked(false);
    }
    // The fringe account's figures are not left beside the employee's account.
    EXPECT_EQ(f.txtAcctNum->text(), "E2001");
    EXPECT_TRUE(f.lblCredit->text().isEmpty());

    RecordingPrintSink printer;
    enterLine(f, 1, "10001", "OD", "2");
    testsupport::clickOn(f.txtAcctNum);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("NOSUCH"));
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(boxes_.last().prompt, company::kInvalidAccountNumber);
    EXPECT_TRUE(f.txtAcctNum->text().isEmpty());
    EXPECT_EQ(stockCardRows(), 0);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_FALSE(f.BlankRow(1));
}

TEST_F(EmployeeMedicines, PrintPostsEveryLineOnOneSlipWithItsDiscountAndPrintsTheEmployeeSlip)
{
    gMaximumReceiptEntry = 1; // the employee form never splits a purchase
    RecordingPrintSink printer;
    auto& f = open();
    enterLine(f, 1, "10002", "OD", "1");
    enterLine(f, 2, "10001", "TID", "3");
    tickTypeA(f, true);
    EXPECT_EQ(f.lblNet->text(), " 89.60");

    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(stockCardRows(), 2);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 1);
    db::Recordset line = hospital_.sql(
        "SELECT Amount, Discount, DiscountType, AccountNum, DoctorID, IdNum, PatientType, RoomID FROM "
        "Inventory.tbInvStockCard WHERE ItemID = '10002'");
    line.moveFirst();
    ASSERT_FALSE(line.eof());
    EXPECT_DOUBLE_EQ(line.field("Amount").toDouble(), 80);
    EXPECT_DOUBLE_EQ(line.field("Discount").toDouble(), 20);
    EXPECT_EQ(line.field("DiscountType").toString(), "20");
    EXPECT_EQ(line.field("AccountNum").toString(), "E2001");
    EXPECT_EQ(line.field("DoctorID").toString(), "E2001");
    EXPECT_EQ(line.field("IdNum").toString(), kEmployeeVisit);

    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains("EMPLOYEE MEDICINES CHARGE SLIP")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("(E2001)SANTOS, ANA (Employee)")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("CEFUROXIME")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("PARACETAMOL")) << slip.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE Dosage = 'E2001'").toInt(), 2);
    // The slip's unit price is the price before the employee's discount.
    EXPECT_EQ(hospital_.sql("SELECT UnitPrice, Discount, Amount FROM Inventory.tbPharmaChargePrint "
                            "WHERE ItemID = '10002'")
                  .rows()
                  .value(0),
              (QVariantList{100.0, 20.0, 80.0}));
    if (qEnvironmentVariableIsSet("TOLBRANE_SHOW_REPORTS"))
        report::renderPageImage(printer.jobs[0].document, 0, 2.0)
            .save(QDir(qEnvironmentVariable("TOLBRANE_SHOW_REPORTS")).filePath(QStringLiteral("employee-slip.png")));

    // Cleared for the next employee.
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(f.txtHospNum->isEnabled());
    EXPECT_FALSE(f.flexMSEntry->isEnabled());
    EXPECT_FALSE(f.discountPanel->chkTypeA->isChecked());
}

// Each command its own key: Alt+Y applies the type A discount ("Appl&y"),
// Alt+P prints ("&Print"). Alt+P after Apply posts and prints the purchase
// as applied, once, and never applies again.
TEST_F(EmployeeMedicines, AltYAppliesAndAltPPrintsThePurchaseAsApplied)
{
    gMaximumReceiptEntry = 1;
    RecordingPrintSink printer;
    auto& f = open();
    enterLine(f, 1, "10002", "OD", "1");
    testsupport::clickOn(f.discountPanel->chkTypeA);
    testsupport::pressAccelerator(QLatin1Char('y'));
    EXPECT_EQ(f.lblNet->text(), " 80.00");
    testsupport::pressAccelerator(QLatin1Char('p'));
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(hospital_.sql("SELECT Amount, Discount FROM Inventory.tbInvStockCard WHERE ItemID = '10002'").rows(),
              (QVector<QVariantList>{{80.0, 20.0}}));
}

// Alt+D leads to the discount box, which shows the Type A rate applied: a
// figure typed there is not taken, and the box says where the rate comes from.
TEST_F(EmployeeMedicines, AltDLeadsToTheDiscountBoxWhichSaysWhereItsRateComesFrom)
{
    auto& f = open();
    testsupport::pressAccelerator(QLatin1Char('d'));
    ASSERT_EQ(testsupport::focusedWidget(), f.txtDiscount.data());
    const QString shown = f.txtDiscount->text();
    testsupport::typeKeys(QStringLiteral("5"));
    EXPECT_EQ(f.txtDiscount->text(), shown);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Discount Type A"))) << QToolTip::text().toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

// An item with the senior citizen's discount is priced less the discount
// box's rate: 10.1237 less 12 % is 8.908856 a unit, 1,781.77 for 200. No
// price of four places makes 1,781.77 for 200 (8.9089 makes 1,781.78): the
// card and the slip record the price the rate came off and the rate's share
// beside the amount, 2,024.74 - 242.97 = 1,781.77.
TEST_F(EmployeeMedicines, APriceLessTheRateIsRecordedAndPrintedAsThePriceAndItsDiscount)
{
    hospital_.drug(QStringLiteral("10009"), 10.1237, 500, QStringLiteral("ASCORBIC ACID"));
    hospital_.sql("UPDATE Inventory.tbInvMaster SET IsSeniorDiscounted = 1 WHERE ItemID = '10009'");
    auto& f = open();
    f.discountPanel->chkTypeA->setChecked(true);
    f.discountPanel->cmbA->setCurrentIndex(f.discountPanel->cmbA->findText(QStringLiteral("12%")));
    testsupport::clickOn(f.discountPanel->cmdApplyA);
    ASSERT_EQ(f.txtDiscount->text(), "12");
    {
        const ModalDriver confirmed = overQty(true); // 200 units are above the hundred asked about
        enterLine(f, 1, "10009", "OD", "200");
    }
    EXPECT_EQ(cell(f, 1, 6), "1781.77");

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT UnitPrice, Discount, Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10009'")
                  .rows()
                  .value(0),
              (QVariantList{10.1237, 242.97, 1781.77}));
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral("E2001 200 10.1237 242.97 1,781.77"))) << slip.toStdString();
}

TEST_F(EmployeeMedicines, AMasterRecordIsPostedAsANewVisitAndPrintedUnderIt)
{
    hospital_.sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
                  "AccountNum) VALUES ('H6002', 'NAVARRO', 'GRACE', 'SY', 'F', '1992-10-03', 'E2001')");
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<frmEmployee>();
    testsupport::showForInput(f);
    {
        // Enter on the empty box lists the people to choose from.
        const ModalDriver visits = pick(QStringLiteral("frmOPDListPreviousPicker"), QStringLiteral("H6002"));
        boxes_.answer(vb::vbNo);
        testsupport::pressEnter();
        EXPECT_EQ(visits.count(), 1);
    }
    testsupport::activate(f.window()); // the desktop gives the activation back to the form
    ASSERT_TRUE(f.blnMasterPatient);
    EXPECT_EQ(f.txtHospNum->text(), "NEW");
    EXPECT_FALSE(f.cmdHospNum->isEnabled()); // the person stays until the lines are posted
    EXPECT_EQ(testsupport::focusedWidget(), f.txtAcctNum.data());
    testsupport::typeKeys(QStringLiteral("E2001"));
    enterLine(f, 1, "10001", "OD", "2");
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().size() == 1) << boxes_.prompts().join(" | ").toStdString();
    const QString visit = scalar("SELECT IdNum FROM Inventory.tbInvStockCard WHERE ItemID = '10001'").toString();
    EXPECT_FALSE(visit.isEmpty());
    EXPECT_NE(visit, "NEWOPD");
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(visit)) << printer.jobs[0].text().toStdString();
}

// The employee taken by the visit's number and Enter (the fringe question
// and the account answered): the item scanned next lands on the first line,
// not after the number in the OPD box.
TEST_F(EmployeeMedicines, TheScanAfterTheEmployeeIsTakenLandsOnTheFirstLine)
{
    auto& f = open();
    testsupport::scanCode(QStringLiteral("10001"));
    EXPECT_EQ(cell(f, 1, 1), "10001");
    EXPECT_EQ(cell(f, 1, 2), "PARACETAMOL tablet");
    EXPECT_EQ(f.txtHospNum->text().trimmed(), QString::fromLatin1(kEmployeeVisit));
}

TEST_F(EmployeeMedicines, ItemsAreFoundByCodeADosageSetsTheQuantityAndASubstituteIsPricedOnItsOwn)
{
    // Found by its code although this pharmacy stocks none of it: the stock
    // shown and checked is this pharmacy's, which the line posts from, not
    // what other locations hold.
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = '10001' AND LocationID = '20'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET FixedEmp = 9 WHERE ItemID = '10002'");
    auto& f = open();
    commit(f, 1, 1, QStringLiteral("10001"));
    EXPECT_EQ(cell(f, 1, 2), "PARACETAMOL tablet");
    EXPECT_EQ(cell(f, 1, 5), "0");
    commit(f, 1, 3, QStringLiteral("OD"));
    {
        const ModalDriver proceed = overStock("proceed");
        commit(f, 1, 4, QStringLiteral("5"));
        EXPECT_EQ(proceed.count(), 1);
    }
    EXPECT_EQ(cell(f, 1, 6), "20.00");

    // A dosage picked again puts its own quantity on the line; the line has
    // no amount until that quantity is committed, and a save names it.
    commit(f, 1, 3, QStringLiteral("TID"));
    EXPECT_EQ(cell(f, 1, 4), "3");
    EXPECT_EQ(posting::zeroValueLines(f.lines()), QStringList{"Line 1 10001: amount 0.00"});
    {
        const ModalDriver proceed = overStock("proceed");
        commit(f, 1, 4, QStringLiteral("3"));
    }
    EXPECT_EQ(cell(f, 1, 6), "12.00");

    // A substitute stands without a quantity, then is charged its own
    // price, not the fixed employee price of the item it replaced.
    enterLine(f, 2, "10002", "OD", "2");
    EXPECT_EQ(cell(f, 2, 6), "18.00");
    {
        const ModalDriver find = overStock("Find");
        const ModalDriver losartan = pick(QStringLiteral("frmListDrugs"), QStringLiteral("LOSARTAN"));
        commit(f, 2, 4, QStringLiteral("20")); // above the stock of every pharmacy
    }
    EXPECT_EQ(cell(f, 2, 1), "10003");
    EXPECT_TRUE(cell(f, 2, 4).isEmpty());
    EXPECT_EQ(cell(f, 2, 6), "0.00");
    commit(f, 2, 4, QStringLiteral("2"));
    EXPECT_EQ(cell(f, 2, 6), "40.00");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

// The quantity cell takes whatever is typed: a quantity no column can hold
// is refused by the hospital's bound, not cut to five figures unseen.
TEST_F(EmployeeMedicines, TheQuantityTypedIsTakenWholeAndItsRangeRefusesIt)
{
    auto& f = open();
    commit(f, 1, 1, QStringLiteral("10003"));
    typedQuantityMeetsItsRange(f, 1);
}

TEST_F(EmployeeMedicines, AnMdrpItemPaysItsMdrpPriceWhenPickedAndItsFixedPriceForACommittedQuantity)
{
    hospital_.sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET FixedEmp = 6, isMDRP = 1, MDRPDrugPrice = 5 WHERE ItemID = '10003'");
    auto& f = open();
    enterLine(f, 1, "10003", "OD", "2");
    EXPECT_EQ(cell(f, 1, 6), "12.00");
    commit(f, 1, 1, QStringLiteral("10003")); // picked again, its quantity on the line
    EXPECT_EQ(cell(f, 1, 6), "10.00");
    commit(f, 1, 4, QStringLiteral("2"));
    EXPECT_EQ(cell(f, 1, 6), "12.00");
}

TEST_F(EmployeeMedicines, ADiscountedLineStaysDiscountedWhenItsQuantityIsCommittedAgain)
{
    auto& f = open();
    enterLine(f, 1, "10003", "OD", "5");
    tickTypeA(f, true);
    EXPECT_EQ(cell(f, 1, 6), "80.00");
    commit(f, 1, 4, QStringLiteral("4"));
    EXPECT_TRUE(f.discountPanel->chkTypeA->isChecked());
    EXPECT_EQ(cell(f, 1, 6), "64.00");
    EXPECT_EQ(cell(f, 1, 10), "16.00");
}

TEST_F(EmployeeMedicines, CancelRequestMovesTheLinesBelowUpAndGoesBackToTheFirstLine)
{
    auto& f = open();
    enterLine(f, 1, "10001", "OD", "1");
    enterLine(f, 2, "10002", "OD", "1");
    enterLine(f, 3, "10003", "OD", "1");
    testsupport::clickCell(f.flexMSEntry, 2, 4);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to delete the request?");
    EXPECT_EQ(cell(f, 1, 1), "10001");
    EXPECT_EQ(cell(f, 2, 1), "10003");
    EXPECT_EQ(cell(f, 2, 6), "20.00");
    EXPECT_TRUE(f.BlankRow(3));
    EXPECT_EQ(f.flexMSEntry->row(), 1);
    EXPECT_EQ(f.lblGross->text(), " 24.00");
}

} // namespace

// Save and Print follow the lines however they change: a quantity taken as
// the editor is left for the discount's box, a rate applied. At 100 % every
// line is charged 0.00 and what is given away shows as the lines' and the
// purchase's discount; a charge of nothing is not posted, and Save says which
// line and what to do. Until something changes Save and Print stay off; a
// lower rate then saves.
TEST_F(EmployeeMedicines, ApplyLeavesTheCommandsAsTheLinesAllowAndAFreeLineSaysWhyItIsNotSaved)
{
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (100, 1, 0), (10, 1, 0)");
    auto& f = open();
    enterLine(f, 1, "10002", "OD", "1");
    commit(f, 2, 1, "10001");
    commit(f, 2, 3, "TID");
    testsupport::clickCell(f.flexMSEntry, 2, 4);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("5"));
    testsupport::clickOn(f.discountPanel->chkTypeA);
    EXPECT_EQ(cell(f, 2, 6), "20.00");
    EXPECT_TRUE(f.cmdSave->isEnabled() && f.cmdPrintSave->isEnabled());

    testsupport::pickItem(f.discountPanel->cmbA, QStringLiteral("100%"));
    testsupport::clickOn(f.discountPanel->cmdApplyA);
    EXPECT_EQ(QStringList({cell(f, 1, 6), cell(f, 1, 10), cell(f, 2, 6), cell(f, 2, 10)}),
              QStringList({"0.00", "100.00", "0.00", "20.00"}));
    EXPECT_EQ(QStringList({f.lblGross->text(), f.lblDiscount->text(), f.lblNet->text()}),
              QStringList({" 120.00", " 120.00", " 0.00"}));
    ASSERT_TRUE(f.cmdSave->isEnabled() && f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    boxes_.expectPrompts({"Please check the quantity or amount of the entered items. Some entries have zero value!\r\n"
                          "Line 1 10002: 0.00 once its discount of 100.00 is taken off\r\n"
                          "Line 2 10001: 0.00 once its discount of 20.00 is taken off\r\n"
                          "Apply a lower rate or untick Discount Type A, then save again."});
    EXPECT_EQ(stockCardRows(), 0);
    // Pressed again as they stand, they would be refused again.
    testsupport::clickCell(f.flexMSEntry, 1, 1);
    EXPECT_FALSE(f.cmdSave->isEnabled() || f.cmdPrintSave->isEnabled());
    boxes_.clear();

    testsupport::pickItem(f.discountPanel->cmbA, QStringLiteral("10%"));
    testsupport::clickOn(f.discountPanel->cmdApplyA);
    EXPECT_EQ(QStringList({f.lblGross->text(), f.lblDiscount->text(), f.lblNet->text()}),
              QStringList({" 120.00", " 12.00", " 108.00"}));
    ASSERT_TRUE(f.cmdSave->isEnabled() && f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT ItemID, Amount, Discount FROM Inventory.tbInvStockCard ORDER BY ItemID").rows(),
              (QVector<QVariantList>{{"10001", 18.0, 2.0}, {"10002", 90.0, 10.0}}));
}
