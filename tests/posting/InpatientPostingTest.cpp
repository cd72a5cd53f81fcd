// The in-patient manual posting form driven as a pharmacist drives it: the
// admission look-up and its header, Save and Print on slips of the line
// limit, the supervisor of a closed bill recorded as the verifier, the
// emergency cart kept for its own patient only, and unsaved lines when
// another patient is looked up.
#include "PostingFixture.h"
#include "support/FormFit.h"
#include "support/PharmacyChoice.h"

#include <QFontMetrics>
#include "posting/frmEntry.h"

#include "dialogs/frmDeletePassword.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/SaveTransaction.h"
#include "dialogs/frmPriceInOut.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using posting::frmEntry;

namespace {

const QString kSecond = QStringLiteral("24000502");

// While in scope the supervisor dialog signs PH002 in.
ModalDriver supervisorSignsIn()
{
    return ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
        testsupport::typeKeys(QStringLiteral("PH002"));
        testsupport::pressEnter();
        testsupport::typeKeys(QStringLiteral("super1"));
        testsupport::pressEnter();
    });
}

} // namespace

class InpatientPosting : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.user(QStringLiteral("PH002"), QStringLiteral("super1"), true);
        hospital_.admit(kSecond, QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    }
    // The admission's number typed into the find box, and Enter.
    frmEntry& open(const QString& admission = QString::fromLatin1(kAdmission))
    {
        auto& f = ui::defaultForm<frmEntry>();
        if (!f.isLoaded() || !f.window()->isActiveWindow())
            testsupport::showForInput(f);
        testsupport::clickOn(f.txtFind);
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeKeys(admission);
        testsupport::pressEnter();
        return f;
    }

    static void typeDoctor(frmEntry& f, const QString& code)
    {
        testsupport::clickOn(f.txtDocCode);
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeKeys(code);
    }
};

TEST_F(InpatientPosting, SaveAndPrintPostTheAdmissionsLinesOnSlipsOfTheLineLimit)
{
    gMaximumReceiptEntry = 2;
    RecordingPrintSink printer;
    auto& f = open();
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_TRUE(f.lblPatInfo[2]->text().startsWith(" CRUZ, JUAN"));
    EXPECT_FALSE(f.cmdFind->isEnabled());
    EXPECT_TRUE(f.flexMSEntry->isEnabled());
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10002", "OD", "2");
    enterLine(f, 3, "10003", "OD", "3");
    typeDoctor(f, QStringLiteral("D001"));

    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(stockCardRows(QStringLiteral("IdNum = '24000501' AND UserID = 'PH001'")), 3);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 2);
    // A line carries the admission's slots as looked up and the doctor; an
    // in-patient line has no line kind.
    EXPECT_EQ(scalar("SELECT HospNum || '|' || RoomID || '|' || DoctorID || '|' || DosageID || '|' || Quantity || '|' "
                     "|| coalesce(PatientType, 'none') FROM Inventory.tbInvStockCard "
                     "WHERE IdNum = '24000501' AND ItemID = '10001'")
                  .toString(),
              "H24000501|201|D001|TID|9.0|none");
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].text().contains("CRUZ, JUAN"));
    EXPECT_TRUE(f.blnPrinted);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(f.txtFind->text().isEmpty());

    // A plain Save of the next patient posts without printing and clears.
    open(kSecond);
    enterLine(f, 1, "10003", "OD", "1");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(stockCardRows(QStringLiteral("IdNum = '24000502'")), 1);
    EXPECT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(f.BlankRow(1));
}

// A save of more lines than a slip holds is one transaction: refused on its
// second slip, it writes neither and prints nothing; the lines stay with
// Print/Save, which then posts and prints both slips.
TEST_F(InpatientPosting, APrintSaveRefusedOnItsSecondSlipWritesNeither)
{
    gMaximumReceiptEntry = 2;
    RecordingPrintSink printer;
    auto& f = open();
    enterLine(f, 1, "10001", "TID", "9");
    enterLine(f, 2, "10002", "OD", "2");
    enterLine(f, 3, "10003", "OD", "3");
    typeDoctor(f, QStringLiteral("D001"));
    hospital_.sql("CREATE TEMP TRIGGER failSecondSlip BEFORE INSERT ON Inventory.tbInvStockCard "
                  "WHEN NEW.ItemID = '10003' BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    testsupport::clickOn(f.cmdPrintSave);

    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_TRUE(boxes_.last().prompt.startsWith("Nothing was saved: the hospital database refused it"))
        << boxes_.last().prompt.toStdString();
    boxes_.clear();
    EXPECT_EQ(stockCardRows(), 0);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(cell(f, 1, 1), "10001");
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());

    hospital_.sql("DROP TRIGGER failSecondSlip");
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(stockCardRows(), 3);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 2);
    EXPECT_EQ(printer.jobs.size(), 2);
}

TEST_F(InpatientPosting, AClosedBillsSupervisorIsTheVerifierAndTheCartIsKeptForItsPatientOnly)
{
    hospital_.sql("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-01' WHERE IdNum = ?", {kSecond});
    hospital_.data().pharmacySwitch(QStringLiteral("1"), 1);
    gECartLocationID = QStringLiteral("77");
    {
        const ModalDriver signIn = supervisorSignsIn();
        auto& f = open(kSecond);
        ASSERT_TRUE(f.patient().accepted);
        EXPECT_FALSE(f.mUseECartLocation);
        enterLine(f, 1, "10001", "TID", "2");
        testsupport::clickOn(f.cmdSave);
    }
    EXPECT_EQ(scalar("SELECT VerifyID FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kSecond}).toString(), "PH002");

    // Without a sign-in the cart is offered; the next patient leaves it.
    {
        const ModalDriver noSignIn =
            ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {});
        boxes_.answer(vb::vbYes);
        auto& f = open(kSecond);
        EXPECT_TRUE(f.mUseECartLocation);
    }
    auto& f = open();
    EXPECT_FALSE(f.mUseECartLocation);
    gLocationID = QStringLiteral("20");
    enterLine(f, 1, "10001", "TID", "1");
    EXPECT_EQ(gLocationID, "20");
    testsupport::clickOn(f.cmdSave);
    // A sign-in left from the other patient is nobody's approval here.
    EXPECT_EQ(scalar("SELECT coalesce(VerifyID, '') FROM Inventory.tbInvStockCard WHERE IdNum = ?",
                     {QString::fromLatin1(kAdmission)})
                  .toString(),
              "");
}

// At ZQ each item entry asks from which pharmacy: each line is posted from
// the pharmacy its item was taken from, whatever a later line chose.
TEST_F(InpatientPosting, AtZQEachLinePostsFromThePharmacyItsItemWasTakenFrom)
{
    gClientName = QStringLiteral("ZQ");
    hospital_.stock(QStringLiteral("10001"), QStringLiteral("109"), 7);
    auto& f = open();
    {
        const ModalDriver special = choosePharmacy(Pharmacy::Special);
        enterLine(f, 1, "10001", "TID", "2");
    }
    EXPECT_EQ(cell(f, 1, 5), "7"); // the Special Pharmacy's stock
    {
        const ModalDriver regular = choosePharmacy(Pharmacy::Regular);
        enterLine(f, 2, "10002", "OD", "3");
    }
    testsupport::clickOn(f.cmdSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT group_concat(ItemID || '@' || trim(LocationID), ' ') FROM (SELECT ItemID, LocationID "
                     "FROM Inventory.tbInvStockCard WHERE IdNum = ? ORDER BY ItemID)",
                     {QString::fromLatin1(kAdmission)})
                  .toString(),
              "10001@109 10002@20");
    EXPECT_EQ(scalar("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = '10001' AND LocationID = '109'").toDouble(),
              5);
}

// The emergency cart serves the patient it was offered for: that patient's
// items are shown and posted at the cart, the next patient's at the
// pharmacy again, and closing the form leaves the pharmacy's location for
// every other form.
TEST_F(InpatientPosting, TheCartServesOnlyItsOwnPatient)
{
    hospital_.data().pharmacySwitch(QStringLiteral("1"), 1);
    // The hospital's cart, as the site settings read it at log-in.
    hospital_.sql("UPDATE Patient_Data.tbHospitalInfo SET PHECartLocID = '117'");
    gECartLocationID = QStringLiteral("117");
    gLocationID = QStringLiteral("20");
    hospital_.sql("INSERT OR REPLACE INTO Inventory.tbInvent (ItemID, LocationID, OnHand) VALUES ('10001', '117', 7)");
    hospital_.sql("UPDATE Patient_Data.tbPatient SET isCashBasis = 1 WHERE IdNum = ?", {kSecond});
    auto lookUp = [](const QString& admission) {
        testsupport::typeKeys(admission);
        testsupport::pressEnter();
    };
    // A line typed into the code cell the look-up left the focus in, saved
    // by its accelerator: the stock the form showed for it.
    auto postLine = [this](frmEntry& f) {
        testsupport::typeKeys(QStringLiteral("10001"));
        testsupport::pressEnter();
        const QString shownStock = cell(f, 1, 5);
        testsupport::typeKeys(QStringLiteral("od"));
        testsupport::pressEnter();
        testsupport::typeKeys(QStringLiteral("2"));
        testsupport::pressEnter();
        testsupport::pressAccelerator('s');
        EXPECT_TRUE(f.BlankRow(1)) << boxes_.prompts().join(" | ").toStdString();
        return shownStock;
    };
    auto postedAt = [this](const QString& admission) {
        return scalar("SELECT group_concat(LocationID) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {admission})
            .toString();
    };

    auto& f = ui::defaultForm<frmEntry>();
    testsupport::showForInput(f);
    boxes_.answer(vb::vbYes);
    lookUp(kSecond);
    EXPECT_TRUE(boxes_.last().prompt.endsWith("is for cash basis only. Would you like to proceed?"));
    ASSERT_TRUE(f.mUseECartLocation);
    EXPECT_EQ(postLine(f), "7");
    EXPECT_EQ(postedAt(kSecond), "117");

    lookUp(QString::fromLatin1(kAdmission));
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(postLine(f), "50");
    EXPECT_EQ(postedAt(QString::fromLatin1(kAdmission)), "20");
    EXPECT_EQ(gLocationID, "20");

    // The cart's patient again, an item typed, then Esc: the form closes and
    // the pharmacy's location is back.
    boxes_.answer(vb::vbYes);
    lookUp(kSecond);
    testsupport::typeKeys(QStringLiteral("10001"));
    testsupport::pressEnter();
    EXPECT_EQ(cell(f, 1, 5),
              scalar("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = '10001' AND LocationID = '117'").toString());
    EXPECT_EQ(gLocationID, "117");
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(gLocationID, "20");
}

TEST_F(InpatientPosting, AnotherPatientLookedUpOverUnsavedLinesAsksBeforeDroppingThem)
{
    auto& f = open();
    enterLine(f, 1, "10001", "TID", "9");

    boxes_.answer(vb::vbNo);
    open(kSecond);
    EXPECT_EQ(f.patient().info.AdmissionNumber.trimmed(), QString::fromLatin1(kAdmission));
    EXPECT_EQ(f.line(1).code, "10001");

    boxes_.answer(vb::vbYes);
    open(kSecond);
    EXPECT_EQ(f.patient().info.AdmissionNumber.trimmed(), kSecond);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_EQ(stockCardRows(), 0);
}

// At DALVO, 14004 with the dosage OD (the quantity becomes 1); Ctrl+A, 2,
// Right and Right again to the amount; F2 opens the price change, 1,500.00
// typed, Enter, Enter; Alt+S. The 2 left with Right is the quantity saved:
// 2 x 1,500.00.
TEST_F(InpatientPosting, AQuantityLeftWithTheRightArrowIsTheQuantitySaved)
{
    gClientName = QStringLiteral("DALVO");
    hospital_.drug(QStringLiteral("14004"), 950, 20, QStringLiteral("ALBUMIN"));
    auto& f = open();
    commit(f, 1, 1, "14004");
    commit(f, 1, 3, "OD");
    ASSERT_EQ(f.editor()->editCol(), 4);
    EXPECT_EQ(f.txtEntry->text(), "1");
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("2"));
    testsupport::pressKey(Qt::Key_Right);
    EXPECT_EQ(cell(f, 1, 4), "2");
    EXPECT_EQ(cell(f, 1, 6), "1900.00");
    testsupport::pressKey(Qt::Key_Right);
    ASSERT_EQ(f.flexMSEntry->col(), 6);
    const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
        testsupport::activate(d.window());
        testsupport::typeKeys(QStringLiteral("1500"));
        testsupport::pressEnter();
        testsupport::pressEnter();
    });
    testsupport::pressKey(Qt::Key_F2);
    EXPECT_EQ(price.count(), 1);
    testsupport::activate(f.window());
    testsupport::pressAccelerator(QLatin1Char('s'));
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT Quantity, UnitPrice, Amount FROM Inventory.tbInvStockCard WHERE ItemID = '14004'")
                  .rows(),
              (QVector<QVariantList>{{2.0, 1500.0, 3000.0}}));
}

// 10002 with the dosage OD, Ctrl+A, 3, and a click on the doctor's box: the
// 3 left with the click is the line's quantity, Save takes it at once (the
// commands know of the line without a return to the grid), and 3 is stored.
TEST_F(InpatientPosting, AQuantityLeftWithAClickElsewhereIsSavedAtOnce)
{
    auto& f = open();
    commit(f, 1, 1, "10002");
    commit(f, 1, 3, "OD");
    ASSERT_EQ(f.editor()->editCol(), 4);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("3"));
    testsupport::clickOn(f.txtDocCode);
    EXPECT_EQ(cell(f, 1, 4), "3");
    EXPECT_EQ(cell(f, 1, 6), "300.00");
    EXPECT_TRUE(f.cmdSave->isEnabled());
    testsupport::pressAccelerator(QLatin1Char('s'));
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT Quantity, Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10002'").rows(),
              (QVector<QVariantList>{{3.0, 300.0}}));
}

// The in-patient manual posting's grid, fitted to its window with its
// mark-up columns shown, keeps its amount column as set: an amount priced
// after the grid was fitted shows whole, up to the largest a line takes,
// never cut to its heading's width (10,150.02 showed "10150....").
TEST_F(InpatientPosting, TheFittedGridKeepsRoomForTheLargestAmount)
{
    auto& f = open();
    enterLine(f, 1, "10002", "OD", "2");
    ASSERT_EQ(cell(f, 1, 6), "200.00");
    const QFontMetrics metrics(f.flexMSEntry->font());
    // The view's columns start after the grid's fixed one.
    const int amount = 6 - f.flexMSEntry->fixedCols();
    EXPECT_GE(f.flexMSEntry->columnWidth(amount), metrics.horizontalAdvance(QStringLiteral("99999999.99")) + 6);
    for (const CutText& c : cutTexts(f.window()))
        EXPECT_FALSE(c.control.contains(QStringLiteral("column 6"))) << c.describe().toStdString();
}

// Another workstation inside a save (the embedded database's one writer):
// Save is refused with nothing written, and Save is there to press again; it
// saves the same lines once the other workstation's save ends.
class InpatientPostingBesideAnotherWorkstation : public InpatientPosting {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        hospital_ = testsupport::HospitalDb::inFolder(folder_.path());
        InpatientPosting::SetUp();
    }
    QTemporaryDir folder_;
};

TEST_F(InpatientPostingBesideAnotherWorkstation, ASaveRefusedWhileAnotherWorkstationSavesCanBePressedAgain)
{
    const int wait = db::setWriterWait(200);
    auto& f = open();
    commit(f, 1, 1, "10002");
    commit(f, 1, 3, "OD");
    commit(f, 1, 4, "3");
    auto other = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, hospital::patientAccountKey(kSecond));
    testsupport::pressAccelerator(QLatin1Char('s'));
    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Nothing was saved: another workstation is saving now. Save again."));
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 0);
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());

    other->rollback();
    boxes_.clear();
    testsupport::pressAccelerator(QLatin1Char('s'));
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(hospital_.sql("SELECT Quantity, Amount FROM Inventory.tbInvStockCard WHERE ItemID = '10002'").rows(),
              (QVector<QVariantList>{{3.0, 300.0}}));
    db::setWriterWait(wait);
}
