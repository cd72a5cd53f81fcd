// The posted lists driven as a pharmacist drives them from the menu: the
// number typed and Enter, a line clicked, Reprint and Print List by their
// accelerators, Exit by Esc; the cash list's patient type picked with the
// mouse. "Issued by" names who issued each line: the supervisor who verified
// it, else the pharmacist who posted it, in the list and on the reprinted slip.
#include "PostedFixture.h"

#include "posted/frmListPosted.h"
#include "posted/frmListPostedCash.h"
#include "posted/frmListPostedOP.h"
#include "reports/frmView.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

using namespace testsupport;

namespace {

constexpr int kIssuedBy = 2;
constexpr int kEncoder = 8;

class PostedListRoad : public PostedFixture {
protected:
    static int rowOf(posted::PostedList& f, const QString& refNum, const QString& itemId)
    {
        for (int r = 1; r < f.flexMSHList->rows(); ++r)
            if (f.flexMSHList->textMatrix(r, 1) == refNum && f.flexMSHList->textMatrix(r, 4) == itemId)
                return r;
        return -1;
    }
    // The printed list the viewer shows ("&Print List" clicked).
    QString printedList(posted::PostedList& f)
    {
        QString shown;
        auto viewer = ModalDriver::forForm<reports::frmView>(
            [&](reports::frmView& v) { shown = v.shownDocument() ? v.shownDocument()->text() : QString(); });
        clickOn(f.cdmPrintPosted);
        EXPECT_EQ(viewer.count(), 1);
        return shown;
    }
};

TEST_F(PostedListRoad, ALineOfThePatientReprintedAndTheListPrinted)
{
    // A slip posted without a supervisor's verification; the out-patient's was verified.
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET VerifyID = NULL WHERE IdNum = '24000101' AND RefNum = '0000903'");
    const struct {
        bool inPatient;
        const char* id;
        const char* slip;
        const char* item;
        const char* issuedBy;
        const char* slipTemplate;
        const char* listed;   // a text of the printed list
    } cases[] = {
        {true, "24000101", "0000903", "SYR5", "DELA CRUZ, MARIA SANTOS", "ChargeSlip1", "CM0000901"},
        {false, "1001A", "0000904", "MET500", "BAUTISTA, RAMON LIM", "OPDChargeSlipReprint", "CM0000902"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        posted::PostedList& f = c.inPatient ? static_cast<posted::PostedList&>(ui::defaultForm<posted::frmListPosted>())
                                            : static_cast<posted::PostedList&>(ui::defaultForm<posted::frmListPostedOP>());
        f.IDNum.clear(); // as the menu opens it
        showForInput(f);
        ASSERT_EQ(focusedWidget(), f.txtFind.data()) << "the pharmacist starts at the number";
        typeKeys(QString::fromLatin1(c.id));
        pressEnter();
        ASSERT_TRUE(f.patient().has_value());
        const int row = rowOf(f, QString::fromLatin1(c.slip), QString::fromLatin1(c.item));
        ASSERT_GT(row, 0);
        EXPECT_EQ(f.flexMSHList->textMatrix(row, kIssuedBy), c.issuedBy);
        EXPECT_FALSE(f.flexMSHList->textMatrix(row, kEncoder).isEmpty());

        clickCell(f.flexMSHList, row, 3);
        pressAccelerator(QLatin1Char('r'));
        ASSERT_EQ(printer_.jobs.size(), 1);
        EXPECT_EQ(printer_.jobs[0].name(), c.slipTemplate);
        EXPECT_TRUE(printer_.jobs[0].text().contains(QStringLiteral("Issued by: ") + c.issuedBy))
            << printer_.jobs[0].text().toStdString();
        printer_.jobs.clear();

        EXPECT_TRUE(printedList(f).contains(c.listed));
        activate(f.window()); // the desktop gives the activation back to the list
        pressEscape();
        EXPECT_FALSE(f.isLoaded());
    }
}

TEST_F(PostedListRoad, TheCashListAndItsPrintShowThePatientsOwnPurchasesOnly)
{
    // The demo keeps another name's paid purchase (PH00000002) under the same
    // out-patient number: neither the list nor its print shows it.
    auto& f = ui::defaultForm<posted::frmListPostedCash>();
    f.IDNum.clear();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtFind.data()) << "the pharmacist starts at the number";
    pressBacktab(); // the patient types above it, at the one chosen
    ASSERT_EQ(focusedWidget(), f.optType[1]);
    pressKey(Qt::Key_Right); // "OUT-Patient" beside it
    ASSERT_EQ(focusedWidget(), f.optType[2]);
    ASSERT_TRUE(f.optType[2]->isChecked());
    pressTab();
    ASSERT_EQ(focusedWidget(), f.txtFind.data());
    typeKeys(QStringLiteral("1001A"));
    pressEnter();
    ASSERT_TRUE(f.patient().has_value());
    ASSERT_EQ(f.flexMSHList->rows(), 2);
    EXPECT_EQ(f.flexMSHList->textMatrix(1, 1), "PH00000904");
    EXPECT_EQ(f.lblTotal->text(), "60.00");

    const QString printed = printedList(f);
    EXPECT_TRUE(printed.contains("PH00000904")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("PH00000002")) << "REYES, LINDA's purchase is not this patient's";
    EXPECT_TRUE(printed.contains("Total 60.00")) << printed.toStdString();

    clickCell(f.flexMSHList, 1, 3);
    clickOn(f.cmdPrint);
    ASSERT_EQ(printer_.jobs.size(), 1);
    EXPECT_EQ(printer_.jobs[0].name(), "AssessSlip");
    EXPECT_TRUE(printer_.jobs[0].text().contains("Total Amount Paid: 60.00")); // a paid purchase
    clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

} // namespace
