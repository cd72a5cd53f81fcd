// Barcode verification on the out-patient form: a matching scan, and the
// mismatch dialog's Retry, Cancel and Change answers. A line counts as
// verified only after a matching scan, a cancel that took place or a change
// that filled the line.
#include "OutPatientFixture.h"
#include "support/UserInput.h"

#include "dialogs/frmMessageBoxBarCode.h"

#include <QLineEdit>
#include <QPushButton>

using namespace requests;

class Barcode : public OutPatientFixture {
protected:
    void SetUp() override
    {
        OutPatientFixture::SetUp();
        gIsCheckBarCode = true;
        hospital_.drug("100200", 8.00, 50);
        request("PAR500", 3);
        request("AMX250", 2);
        hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET Barcode = '4800001' WHERE ItemID = 'PAR500'");
        hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET Barcode = '4800002' WHERE ItemID = 'AMX250'");
    }

    // Scans a code into the editor on the line under verification, where
    // the focus already is: its keys and Enter in one burst.
    void scan(frmCommEntryOP& f, const QString& text)
    {
        testsupport::activate(f.window());
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::scanCode(text);
    }

    static ModalDriver answer(QPointer<QPushButton> dialogs::frmMessageBoxBarCode::*button)
    {
        return ModalDriver::forForm<dialogs::frmMessageBoxBarCode>(
            [button](dialogs::frmMessageBoxBarCode& d) { testsupport::clickOn(d.*button); });
    }
};

TEST_F(Barcode, MatchingScanVerifiesAndMovesOn)
{
    auto& f = openOP();
    EXPECT_EQ(cell(f, 1, opc.barCode), "4800001");
    EXPECT_EQ(cell(f, 1, opc.scanMark), "0");
    EXPECT_FALSE(f.cmdSave->isEnabled()); // nothing verified yet

    scan(f, "4800001");
    EXPECT_EQ(cell(f, 1, opc.scanMark), "1");
    EXPECT_EQ(f.ScanRow, 2);
    EXPECT_EQ(f.flexMSEntry->row(), 2);
    EXPECT_EQ(f.txtEntry->text(), "AMX250");

    scan(f, "4800002");
    EXPECT_EQ(cell(f, 2, opc.scanMark), "1");
    EXPECT_EQ(f.ScanRow, 2); // the last line keeps the scan
    EXPECT_TRUE(f.canSave());
}

TEST_F(Barcode, RetryLeavesTheLineUnverified)
{
    auto& f = openOP();
    ModalDriver retry = answer(&dialogs::frmMessageBoxBarCode::cmdRetry);
    scan(f, "4899999");
    EXPECT_EQ(retry.count(), 1);
    EXPECT_EQ(cell(f, 1, opc.scanMark), "0");
    EXPECT_EQ(f.ScanRow, 1);
    EXPECT_EQ(f.txtEntry->text(), "PAR500");
    EXPECT_FALSE(f.canSave());
}

TEST_F(Barcode, CancelCountsOnlyWhenTheRequestIsCancelled)
{
    auto& f = openOP();
    ModalDriver cancel = answer(&dialogs::frmMessageBoxBarCode::cmdCancel);
    boxes_.answer(vb::vbNo);
    scan(f, "4899999");
    EXPECT_EQ(boxes_.last().prompt, "Are you sure to cancel the request?");
    EXPECT_EQ(cell(f, 1, opc.scanMark), "0"); // not cancelled: still to be verified
    EXPECT_EQ(f.ScanRow, 1);

    boxes_.answer(vb::vbYes);
    scan(f, "4899999");
    EXPECT_EQ(cell(f, 1, opc.dosage), "CANCELLED");
    EXPECT_EQ(cell(f, 1, opc.scanMark), "1");
    EXPECT_EQ(f.ScanRow, 2);
}

TEST_F(Barcode, ChangeRequestPostsTheScannedItem)
{
    auto& f = openOP();
    ModalDriver change = answer(&dialogs::frmMessageBoxBarCode::cmdChange);
    scan(f, "100200");
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(cell(f, 1, opc.code), "100200");
    EXPECT_EQ(cell(f, 1, opc.unitPrice), "8"); // a change takes the in-patient selling price
    EXPECT_EQ(cell(f, 1, opc.amount), "24.00");
    EXPECT_EQ(cell(f, 1, opc.scanMark), "1");

    // A change to the code another line holds is refused and verifies nothing.
    scan(f, "100200");
    EXPECT_EQ(boxes_.last().prompt, "The same medicine was already requested");
    EXPECT_EQ(cell(f, 2, opc.code), "AMX250");
    EXPECT_EQ(cell(f, 2, opc.scanMark), "0");

    scan(f, "4800002");
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(stockCardLines("ItemID = '100200' AND Amount = 24"), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'AMX250'"), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'PAR500'"), 0);
}

// On the in-patient form Save goes with a scanned current line: a line taken
// off with Cancel Request, never scanned, holds Save while it is current, and
// Save tried says so and where to go.
TEST_F(Barcode, InPatientSaveWaitsForAScannedCurrentLine)
{
    const qint64 issued = hospital_.wardRequest(QString::fromLatin1(kAdm), QStringLiteral("PAR500"), 2);
    hospital_.wardRequest(QString::fromLatin1(kAdm), QStringLiteral("AMX250"), 1);
    hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET Barcode = '4800001' WHERE ItemID = 'PAR500'");
    auto& f = open();
    const RequestColumns& in = kInpatientColumns;
    testsupport::activate(f.window());
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::scanCode(QStringLiteral("4800001"));
    ASSERT_EQ(f.flexMSEntry->textMatrix(1, in.scanMark), "1");

    testsupport::clickCell(f.flexMSEntry, 2, in.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    ASSERT_EQ(f.flexMSEntry->textMatrix(2, in.dosage), "CANCELLED");
    EXPECT_FALSE(f.cmdSave->isEnabled());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt,
              "Line 2 AMX250 is not scanned, and Save goes with a scanned line: click one, then save.");

    testsupport::clickCell(f.flexMSEntry, 1, in.dosage);
    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RequestNum = ?", {issued}).toInt(),
              1);
}
