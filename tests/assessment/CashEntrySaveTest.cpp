// Save, Print and Print Preview on the assessment form as the pharmacist
// uses them: the checks in their order, nothing stored on a refusal, the
// supervisor's sign-in, the pre-printed slip and the preview.
#include "CashEntryFixture.h"

#include "assessment/frmChargeslip.h"
#include "dialogs/frmDeletePassword.h"
#include "reports/frmView.h"

#include <QDir>

using namespace assessment;

namespace {

class CashEntrySaveTest : public CashEntryFixture {
protected:
    // Counts every row of Billing.tbCashAssessment whatever its RefNum, so comparing the count
    // before and after a click shows whether anything was written.
    qint64 storedLines() { return hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment").toLongLong(); }
    // Reads one column of the single counter row in Billing.tbAssessmentNum. The column name is
    // pasted into the SQL text rather than bound, so only fixed column names are passed:
    // assessmentnum for ordinary numbers, PreNumberAssessment for pre-printed slips.
    qint64 counter(const char* column = "assessmentnum")
    {
        return hospital_.scalar(QStringLiteral("SELECT %1 FROM Billing.tbAssessmentNum").arg(QLatin1String(column)))
            .toLongLong();
    }
    // Answers the chargeslip dialog that a successful save shows: records the number in
    // lblChargeslip and closes it with OK. Each test keeps the returned driver in a local before
    // clicking Save.
    ModalDriver numberShown()
    {
        return ModalDriver::forForm<frmChargeslip>([this](frmChargeslip& d) {
            shown << d.lblChargeslip->text();
            d.cmdOK->click();
        });
    }
    // Numbers in the order the dialog showed them; a size of 1 proves the dialog appeared exactly
    // once.
    QStringList shown;
};

} // namespace

TEST_F(CashEntrySaveTest, RefusalsComeInTheirOrderAndStoreNothing)
{
    gIsPharmaOptDiscountType = true;
    frmCashEntry& f = open();
    const qint64 before = storedLines();
    const qint64 counterBefore = counter();

    // On an empty form only the no-entries prompt comes up. boxes_.clear() between steps keeps
    // each expectPrompts to that step's boxes.
    f.cmdSave->click();
    boxes_.expectPrompts({"You have no entries yet."});

    // A code without a quantity: incomplete, then zero value.
    boxes_.clear();
    enterCode(f, 1, QStringLiteral("PAR500"));
    f.cmdSave->click();
    boxes_.expectPrompts({"You have incomplete entry in line #  1",
                          "Please check the quantity or amount of the assessed items. Some entries have zero value!"});

    // The discount type comes before everything else.
    boxes_.clear();
    f.optManual->click();
    f.cboOthers->setCurrentIndex(0);
    f.cmdPrintSave->click();
    boxes_.expectPrompts({"Please select discount type!"});

    EXPECT_EQ(storedLines(), before);
    // The counter is unchanged too, so a refused save takes no number.
    EXPECT_EQ(counter(), counterBefore);
}

TEST_F(CashEntrySaveTest, ASaveShowsItsNumberAndClearsTheForm)
{
    gIsPharmaOptDiscountType = true;
    // With the counter at 41 the save shows PH41 and leaves 42: the number is "PH" plus the
    // counter's value before it is incremented.
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 41");
    frmCashEntry& f = open();
    enter(f, 1, QStringLiteral("PAR500"), 4);
    enter(f, 2, QStringLiteral("CAC500"), 2);
    const ModalDriver display = numberShown();
    f.cmdSave->click();
    EXPECT_EQ(shown, QStringList{"PH41"});
    EXPECT_EQ(counter(), 42);
    // Both lines are stored under the one RefNum.
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = 'PH41'").toLongLong(), 2);
    // After the save the form is cleared: row 1 is blank again.
    EXPECT_TRUE(f.lines().BlankRow(1));
    EXPECT_TRUE(boxes_.prompts().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

TEST_F(CashEntrySaveTest, TheSupervisorSignsTheLinesAndAWrongPasswordStoresNothing)
{
    // With gIsHasValidation on, Save first asks for a supervisor's sign-in through
    // frmDeletePassword; SUP01 with password "secret" is the account that sign-in must match.
    gIsHasValidation = true;
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("secret"), true);
    frmCashEntry& f = open();
    enter(f, 1, QStringLiteral("PAR500"), 4);
    const qint64 before = storedLines();
    {
        // Hiding the dialog without entering anything counts as a wrong password: "Invalid
        // Password.", nothing stored, the lines kept. The block ends this driver's life before the
        // next one is made.
        const ModalDriver wrong = ModalDriver::forForm<dialogs::frmDeletePassword>(
            [](dialogs::frmDeletePassword& d) { d.hide(); });
        f.cmdSave->click();
        boxes_.expectPrompts({"Invalid Password."});
        EXPECT_EQ(storedLines(), before);
        EXPECT_FALSE(f.lines().BlankRow(1));
    }
    boxes_.clear();
    const ModalDriver right = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
        d.txtUserID->setText(QStringLiteral("SUP01"));
        d.txtPassword->setText(QStringLiteral("secret"));
        d.cmdEnter->click();
    });
    const ModalDriver display = numberShown();
    f.cmdSave->click();
    ASSERT_EQ(shown.size(), 1);
    // The stored userid is SUP01, the supervisor who signed, read back through the number the
    // dialog showed.
    EXPECT_EQ(hospital_.scalar("SELECT userid FROM Billing.tbCashAssessment WHERE RefNum = ?", {shown[0]}).toString(),
              "SUP01");
}

TEST_F(CashEntrySaveTest, PrePrintedSlipsAreStoredUnderTheirOwnNumber)
{
    // Pre-numbered slips take their number from PreNumberAssessment, shown as PH plus eight
    // zero-padded digits: 123 gives PH00000123.
    gPreNumberAssessment = true;
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 123");
    frmCashEntry& f = open();
    EXPECT_EQ(f.txtRefNum->text(), "PH00000123");
    enter(f, 1, QStringLiteral("PAR500"), 4);
    f.cmdSave->click();
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000123'").toLongLong(),
              1);
    // After storing slip 123 the box offers 124 and the counter reads 124, so the counter holds
    // the slip currently offered.
    EXPECT_EQ(f.txtRefNum->text(), "PH00000124");
    EXPECT_EQ(counter("PreNumberAssessment"), 124);

    // A slip already used: refused, nothing written, the box unchanged.
    f.txtRefNum->setText(QStringLiteral("PH00000123"));
    enter(f, 1, QStringLiteral("PAR500"), 2);
    f.cmdSave->click();
    boxes_.expectPrompts({"Cash slip number already exists! Please check your series number: press F1 (Change Slip "
                          "Number) and enter the number of the slip in the printer."});
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000123'").toLongLong(),
              1);
    EXPECT_EQ(f.txtRefNum->text(), "PH00000123");
}

// A slip counter never started stands for the first slip: the form offers
// PH00000001 and, once it is stored, PH00000002.
TEST_F(CashEntrySaveTest, ASlipCounterNotStartedBeginsWithTheFirstSlip)
{
    gPreNumberAssessment = true;
    // Both a NULL and a 0 counter are treated as never started. Each pass first deletes the
    // PH0000000_ rows the previous pass stored, so the second pass is not refused as an existing
    // slip.
    for (const QVariant& start : {QVariant(), QVariant(0)}) {
        SCOPED_TRACE(start.isNull() ? "NULL" : "0");
        hospital_.sql("DELETE FROM Billing.tbCashAssessment WHERE RefNum LIKE 'PH0000000_'");
        hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = ?", {start});
        frmCashEntry& f = open();
        EXPECT_EQ(f.txtRefNum->text(), "PH00000001");
        enter(f, 1, QStringLiteral("PAR500"), 4);
        f.cmdSave->click();
        EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000001'")
                      .toLongLong(),
                  1);
        EXPECT_EQ(f.txtRefNum->text(), "PH00000002");
        EXPECT_EQ(counter("PreNumberAssessment"), 2);
        // Unloading makes the next open() build the form afresh and read the counter again.
        f.unload();
    }
}

TEST_F(CashEntrySaveTest, PreviewShowsTheNextNumberAndKeepsTheLines)
{
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 41");
    // Points the report path at REPORTS under the directory named by TOLBRANE_SOURCE_DIR.
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    frmCashEntry& f = open();
    enter(f, 1, QStringLiteral("PAR500"), 4);
    QList<int> reports;
    QStringList numbers;
    // Records the report id and reference number each viewer opening carries, then hides the
    // viewer.
    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        reports << v.WhatReport;
        numbers << v.vlRefnum;
        v.hide();
    });
    f.cmdPrintPreview->click();
    // Preview opens report 74 once, for PH41, yet the counter stays at 41: previewing does not use
    // up a number.
    EXPECT_EQ(reports, QList<int>{74});
    EXPECT_EQ(numbers, QStringList{"PH41"});
    EXPECT_EQ(counter(), 41);
    // Preview writes exactly one row to Inventory.tbPharmaChargePrintDump, tagged with the user
    // PH001 and IdNum CASH.
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Inventory.tbPharmaChargePrintDump WHERE RefNum = 'PH41' "
                               "AND UserID = 'PH001' AND IdNum = 'CASH'")
                  .toLongLong(),
              1);
    EXPECT_FALSE(f.lines().BlankRow(1));
    EXPECT_TRUE(boxes_.prompts().isEmpty()) << boxes_.prompts().join('|').toStdString();
}
