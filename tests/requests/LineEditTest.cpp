// Editing a line: the editor's policy, quantity commits with the over-stock
// and over-quantity answers, item entry, cancel and delay, the senior
// discount and the price override.
#include "RequestsFixture.h"

#include "dialogs/frmPriceInOut.h"
#include "posted/frmListPosted.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "support/OverStockAnswers.h"
#include "support/UserInput.h"


using namespace requests;
namespace {
} // namespace

class LineEdit : public RequestsFixture {
protected:
    void SetUp() override
    {
        RequestsFixture::SetUp();
        hospital_.drug("PAR500", 3.50, 10, "PARACETAMOL");
        hospital_.drug("AMX250", 60.00, 100, "AMOXICILLIN");
        hospital_.wardRequest(kAdm, "PAR500", 6);
        hospital_.wardRequest(kAdm, "AMX250", 2);
    }
};

TEST_F(LineEdit, EditorOpensOnlyOnEditableCells)
{
    auto& f = open();
    ui::EntryGridEditor& e = *f.editor();
    const struct { int col; bool opens; bool picker; bool spinner; } cases[] = {
        {ipc.code, true, true, false},     {ipc.dosage, true, true, false}, {ipc.issued, true, false, true},
        {ipc.description, false, false, false}, {ipc.amount, false, false, false},
    }; // the discount picture's column shows only for a senior (SeniorDiscountToggleAndPriceOverride)
    for (const auto& k : cases) {
        testsupport::clickCell(f.flexMSEntry, 1, k.col);
        EXPECT_EQ(e.isOpen(), k.opens) << k.col;
        EXPECT_EQ(testsupport::focusedWidget() == f.txtEntry.data(), k.opens) << k.col;
        EXPECT_EQ(f.cmdEntry->isVisibleTo(f.window()), k.picker) << k.col;
        EXPECT_EQ(f.UpDown->isVisibleTo(f.window()), k.spinner) << k.col;
    }
    testsupport::clickCell(f.flexMSEntry, 1, ipc.dosage);
    EXPECT_EQ(f.txtEntry->maxLength(), 8);
    // Enter on a lone "0" is refused.
    commit(f, 1, ipc.issued, "0");
    EXPECT_EQ(boxes_.last().prompt, "Zero Value is not allowed!");
    EXPECT_EQ(cell(f, 1, ipc.issued), "6");
}

// Alt+L is the frame of the requests' alone: from a button it takes the
// pharmacist back into the lines and opens no list of posted medicines,
// which answers Alt+M.
TEST_F(LineEdit, AltLGoesBackToTheLinesAndAltMListsThePostedMedicines)
{
    auto& f = open();
    int listed = 0;
    const ModalDriver posted = ModalDriver::forForm<posted::frmListPosted>([&](posted::frmListPosted& l) {
        ++listed;
        l.unload();
    }).optional();
    f.cmdSave->setFocus();
    testsupport::pressAccelerator(QLatin1Char('l'));
    EXPECT_EQ(listed, 0);
    EXPECT_TRUE(testsupport::focusedWidget() == f.flexMSEntry.data() || testsupport::focusedWidget() == f.txtEntry.data())
        << testsupport::focusedWidget()->objectName().toStdString();
    testsupport::pressAccelerator(QLatin1Char('m'));
    EXPECT_EQ(listed, 1);
}

TEST_F(LineEdit, QuantityWithinStockCommitsAndMovesOn)
{
    auto& f = open();
    commit(f, 1, ipc.issued, "4");
    EXPECT_EQ(cell(f, 1, ipc.issued), "4");
    EXPECT_EQ(cell(f, 1, ipc.amount), "14.00");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 134.00");
    EXPECT_TRUE(cell(f, 1, ipc.overStockChoice).isEmpty());
    EXPECT_EQ(grid(f).row(), 2); // moved on to the next line's code
    EXPECT_EQ(grid(f).col(), ipc.code);
}

TEST_F(LineEdit, OverStockAnswers)
{
    auto& f = open();
    {
        auto stock = overStock("cancel");
        commit(f, 1, ipc.issued, "12");
        EXPECT_EQ(stock.count(), 1);
        EXPECT_EQ(cell(f, 1, ipc.issued), "6");
        EXPECT_EQ(cell(f, 1, ipc.overStockChoice), "Cancel");
    }
    {
        auto stock = overStock("proceed");
        auto big = overQty(false);
        commit(f, 2, ipc.issued, "101"); // above stock 100 and above 100 units
        EXPECT_EQ(big.count(), 1);
        EXPECT_EQ(cell(f, 2, ipc.issued), "2");
        EXPECT_EQ(cell(f, 2, ipc.overStockChoice), "Proceed With Transaction");
    }
    {
        auto stock = overStock("proceed");
        commit(f, 1, ipc.issued, "12");
        EXPECT_EQ(cell(f, 1, ipc.issued), "12");
        EXPECT_EQ(cell(f, 1, ipc.amount), "42.00");
        EXPECT_EQ(cell(f, 1, ipc.overStockChoice), "Proceed With Transaction");
    }
    // Where the site refuses quantities above stock, only the message shows.
    gAllowZeroOnHand = true;
    commit(f, 2, ipc.issued, "150");
    EXPECT_EQ(boxes_.last().prompt,
              "Stock is not available to fill Prescription. Please enter quantity not greater than the stock onhand.");
    EXPECT_EQ(cell(f, 2, ipc.issued), "2");
}

TEST_F(LineEdit, OverQuantityThresholds)
{
    auto& f = open();
    {
        auto big = overQty(true);
        commit(f, 2, ipc.issued, "83"); // 83 x 60 = 4980: no question
        EXPECT_EQ(big.count(), 0);
        commit(f, 2, ipc.issued, "84"); // 5040
        EXPECT_EQ(big.count(), 1);
        EXPECT_EQ(cell(f, 2, ipc.amount), "5040.00");
    }
}

TEST_F(LineEdit, SubstitutePickerClosedCommitsNothing)
{
    auto& f = open();
    auto stock = overStock("find");
    auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog& d) { d.reject(); });
    commit(f, 1, ipc.issued, "12");
    EXPECT_EQ(cell(f, 1, ipc.issued), "6");
    EXPECT_EQ(cell(f, 1, ipc.overStockChoice), "Find Substitute Drug");
}

TEST_F(LineEdit, ItemEntryChecksDuplicatesAndInactiveItems)
{
    hospital_.drug("VIT100", 2.00, 50, "VITAMIN");
    hospital_.drug("OLD100", 2.00, 50, "OLD DRUG");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemStatus = 1 WHERE ItemID = 'OLD100'");
    auto& f = open();
    // A code that is not a number goes through the drug list, seeded with it.
    auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) { testsupport::chooseByKeys(QString()); });
    commit(f, 1, ipc.code, "AMX250");
    EXPECT_EQ(boxes_.last().prompt, "The same medicine was already requested");
    EXPECT_EQ(cell(f, 1, ipc.code), "PAR500");
    commit(f, 1, ipc.code, "OLD100");
    EXPECT_EQ(boxes_.last().prompt, "The drug was set to inactive.  Please refer to pharmacy warehouse staff.");
    EXPECT_EQ(cell(f, 1, ipc.code), "PAR500");
    commit(f, 1, ipc.code, "VIT100");
    EXPECT_EQ(cell(f, 1, ipc.code), "VIT100");
    EXPECT_EQ(cell(f, 1, ipc.description), "VITAMIN tablet");
    EXPECT_EQ(cell(f, 1, ipc.amount), "12.00");
    EXPECT_EQ(cell(f, 1, ipc.requestedCode), "PAR500"); // the line still answers its request
    // A code that names no drug is said, and the line keeps its item.
    commit(f, 1, ipc.code, "99999");
    EXPECT_EQ(boxes_.last().prompt, "Drug code not found!");
    EXPECT_EQ(cell(f, 1, ipc.code), "VIT100");
    // An item's barcode, scanned into the cell, names that item.
    hospital_.drug("CET010", 4.00, 50, "CETIRIZINE");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET Barcode = '4800000000017' WHERE ItemID = 'CET010'");
    commit(f, 1, ipc.code, "4800000000017");
    EXPECT_EQ(cell(f, 1, ipc.code), "CET010");
    EXPECT_EQ(cell(f, 1, ipc.description), "CETIRIZINE tablet");
}

TEST_F(LineEdit, CancelAndDelayMarkTheLine)
{
    auto& f = open();
    testsupport::clickCell(f.flexMSEntry, 1, ipc.code);
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(cell(f, 1, ipc.dosage), "TID");

    testsupport::clickCell(f.flexMSEntry, 1, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to cancel the request?");
    EXPECT_EQ(cell(f, 1, ipc.dosage), "CANCELLED");
    EXPECT_EQ(cell(f, 1, ipc.remarks), "CANCELLED");
    for (int col : {ipc.requested, ipc.issued, ipc.stock, ipc.amount})
        EXPECT_EQ(cell(f, 1, col), "XXX");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 120.00");
    EXPECT_FALSE(f.cmdCancel->isEnabled());
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE ItemID = 'PAR500'").toString(), "X");
    // The editor never opens on a cancelled line.
    testsupport::clickCell(f.flexMSEntry, 1, ipc.issued);
    EXPECT_FALSE(f.editor()->isOpen());

    testsupport::clickCell(f.flexMSEntry, 2, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDelay);
    EXPECT_EQ(cell(f, 2, ipc.dosage), "DELAYED");
    EXPECT_EQ(f.discountPicture(2), 3);
    // Both lines set aside: the cancel was written at once, the delay leaves
    // its request pending, so no save is offered and closing asks nothing.
    EXPECT_FALSE(f.canSave());
}

TEST_F(LineEdit, SeniorDiscountToggleAndPriceOverride)
{
    hospital_.sql("UPDATE Patient_Data.tbPatient SET PharmaSeniorDiscounted = 1 WHERE IdNum = ?", {kAdm});
    gOptionsSeniorDiscount = 20;
    gAllowPriceChange = true;
    auto& f = open();
    ASSERT_EQ(grid(f).colWidth(ipc.discountPicture), 1280);
    testsupport::clickCell(f.flexMSEntry, 2, ipc.discountPicture);
    EXPECT_FALSE(f.editor()->isOpen()) << "no editor on the picture";
    testsupport::doubleClickCell(f.flexMSEntry, 2, ipc.discountPicture);
    EXPECT_EQ(cell(f, 2, ipc.amount), "96.00");
    EXPECT_EQ(cell(f, 2, ipc.oldAmount), "120.00");
    EXPECT_EQ(cell(f, 2, ipc.discountMark), "*");
    EXPECT_EQ(f.discountPicture(2), 2);

    // A quantity commit keeps the discount on the new amount.
    commit(f, 2, ipc.issued, "3");
    EXPECT_EQ(cell(f, 2, ipc.amount), "144.00");
    EXPECT_EQ(cell(f, 2, ipc.discountMark), "*");
    testsupport::doubleClickCell(f.flexMSEntry, 2, ipc.discountPicture);
    EXPECT_EQ(cell(f, 2, ipc.amount), "180.00");
    EXPECT_TRUE(cell(f, 2, ipc.discountMark).isEmpty());

    // Price override: the new price is the line's price from then on.
    auto dialog = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
        testsupport::activate(d.window());
        ASSERT_EQ(testsupport::focusedWidget(), d.txtNewPrice.data());
        testsupport::typeKeys("50");
        testsupport::pressEnter(); // to the total
        testsupport::pressEnter(); // proceeds
    });
    testsupport::doubleClickCell(f.flexMSEntry, 2, ipc.amount);
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(cell(f, 2, ipc.amount), "150.00");
    EXPECT_EQ(cell(f, 2, ipc.secondPrice), "50.00");
    EXPECT_EQ(cell(f, 2, ipc.unitPrice), "60");
    commit(f, 2, ipc.issued, "4");
    EXPECT_EQ(cell(f, 2, ipc.amount), "200.00");
}
