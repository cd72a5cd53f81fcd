// The ward return form as a pharmacist uses it: the announced lines, the
// quantity editor's bounds, Remove Item, the save with its slip, and Cancel
// Request.
#include "ReturnsFixture.h"

#include "returns/frmPostReturn.h"

#include "platform/ui/FlexGrid.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"


using namespace returns;

namespace {

// The fixture seeds two unposted lines a ward announced under memo WCM-7 for the admitted patient:
// PAR500 with 12 issued and 4 returned, and OME20 with 4 issued and 1 returned. Each test opens
// frmPostReturn through open() and drives it with the testsupport input helpers. Message-box
// answers are queued on boxes_ before the click that raises the box. The tests then read the
// request rows, the stock card and the RecordingPrintSink to see what the form wrote.
class PostReturnFormTest : public ReturnsFixture {
protected:
    void SetUp() override
    {
        // The base fixture's SetUp runs before the inserts, which go through its hospital_.
        ReturnsFixture::SetUp();
        // PAR500's amount of 14 for 4 returned makes a unit price of 3.5; the quantity test below
        // relies on it. The 'not needed' remark is what the form shows in txtRemarks.
        for (const auto& [item, issued, returned, amount] :
             {std::tuple{"PAR500", 12, 4, 14.0}, std::tuple{"OME20", 4, 1, 14.0}})
            hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                         "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                         "Remarks, isPosted) VALUES ('WCM-7', ?, '', '2024-07-03 09:00:00', 'H24000101', "
                                         "'24000101', 'PC', '0000001', ?, ?, ?, 'NS001', 'not needed', 0)"),
                          {QString::fromLatin1(item), issued, returned, amount});
    }

    // The identity fields are set before showForInput, and the form lists the rows filed under
    // CMSlip. With WCM-7 that gives the two seeded lines.
    frmPostReturn& open()
    {
        auto& f = ui::defaultForm<frmPostReturn>();
        f.IDNum = QString::fromLatin1(kAdm);
        f.HospNum = QStringLiteral("H24000101");
        f.CMSlip = QStringLiteral("WCM-7");
        f.PatientName = QStringLiteral("CRUZ, JUAN");
        testsupport::showForInput(f);
        return f;
    }

    // A click on the line opens its returned quantity: typed over, and Enter.
    static void typeQuantity(frmPostReturn& f, int row, const char* typed)
    {
        // The row is the grid row, one above the line's index in lines(), so grid row 1 is
        // lines()[0].
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, 1, QString::fromLatin1(typed));
    }

    int requestRows() const
    {
        // This counts every request row left under WCM-7, posted or not.
        return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = 'WCM-7'"));
    }
};

TEST_F(PostReturnFormTest, ALoweredAndADroppedLinePostedWithTheSlip)
{
    auto& f = open();
    EXPECT_EQ(f.lblPatientType->text(), "IN PATIENT");
    ASSERT_EQ(f.lines().size(), 2u);
    EXPECT_EQ(f.txtRemarks->toPlainText(), "not needed");
    // The test does not fix the order of the lines, so par is the grid row that holds PAR500.
    const int par = f.lines()[0].itemId == QLatin1String("PAR500") ? 1 : 2;

    // Twelve were issued, so 13 is above the bound and 0 is below it. Both bring up "Invalid Qty".
    for (const char* refused : {"0", "13"}) {
        typeQuantity(f, par, refused);
        EXPECT_EQ(boxes_.last().prompt, "Invalid Qty") << refused;
    }
    typeQuantity(f, par, "3");
    EXPECT_EQ(f.lines()[size_t(par - 1)].returned, 3);
    // 3 × 3.5 gives 10.5, since the amount follows the quantity at the line's unit price.
    EXPECT_DOUBLE_EQ(f.lines()[size_t(par - 1)].amount, 10.5);

    // Clicking the other row selects OME20, and the queued vbOK answers Remove Item's
    // confirmation.
    testsupport::clickCell(f.flexMSEntry, par == 1 ? 2 : 1, 1);
    boxes_.answer(vb::vbOK);
    testsupport::clickOn(f.cmdRemoveItem);
    ASSERT_EQ(f.lines().size(), 1u);
    // Only the lowered PAR500 line is left, so the total is 10.50.
    EXPECT_EQ(f.txtTotal->text(), "10.50");

    // The sink exists before the save, so it records the slip the save prints.
    RecordingPrintSink printer;
    boxes_.answer(vb::vbOK); // "Save Entries?"
    testsupport::clickOn(f.cmdPrintSave);
    // A successful save unloads the form.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = 'WCM-7' "
                                       "AND ItemID = 'PAR500' AND Quantity = 3 AND Amount = 10.5")),
              1);
    // The posted line stays marked; the dropped one leaves the request.
    EXPECT_EQ(scalarText(QStringLiteral("SELECT group_concat(ItemID || ':' || isPosted) FROM "
                                        "Inventory.tbPharmaCommunication WHERE CreditMemo = 'WCM-7'")),
              "PAR500:1");
    // Exactly one job is printed, and it carries the memo number.
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("WCM-7"));
}

// The returned quantity a click opens, keys open: on the grid as the form
// opens, F2, Enter or the first digit typed opens the line's quantity, and
// Enter takes what was typed.
TEST_F(PostReturnFormTest, TheReturnedQuantityOpensByKeys)
{
    // With Key_2 no key is pressed first, because the digit itself opens the editor and is typed
    // into it. Every pass ends with a 2 in the first line.
    for (const Qt::Key opening : {Qt::Key_F2, Qt::Key_Return, Qt::Key_2}) {
        SCOPED_TRACE(opening);
        auto& f = open();
        ASSERT_EQ(testsupport::focusedWidget(), f.flexMSEntry.data());
        if (opening != Qt::Key_2) {
            testsupport::pressKey(opening);
            EXPECT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        }
        testsupport::typeKeys(QStringLiteral("2"));
        testsupport::pressEnter();
        EXPECT_EQ(f.lines()[0].returned, 2);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, frmPostReturn::Returned), "2");
        // Closing the form lets the next pass's open() show it anew.
        testsupport::clickOn(f.cmdClose);
    }
}

TEST_F(PostReturnFormTest, TheSaveNeedsARemarkAndCancelRequestRemovesTheUnpostedLines)
{
    auto& f = open();
    // Three spaces count as no remark. The save is refused, the form stays open and both rows
    // remain.
    testsupport::retype(f.txtRemarks, QStringLiteral("   "));
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt, "Input remarks!");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(requestRows(), 2);

    // vbCancel turns down Cancel Request, so nothing is removed. The vbOK that follows removes
    // both unposted rows and closes the form, and no stock card row is written.
    boxes_.answer(vb::vbCancel);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(requestRows(), 2);
    boxes_.answer(vb::vbOK);
    testsupport::clickOn(f.cmdClearRow);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(requestRows(), 0);
    EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum IS NOT NULL")),
              0);
}

} // namespace
