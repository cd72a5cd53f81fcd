// The work commands: their checks, the properties they set on the forms
// they open, and the list refresh after the form closes.
#include "MainWindowFixture.h"

#include "cashsales/frmEntryCash.h"
#include "homemeds/frmCommEntryPres.h"
#include "posted/frmListPosted.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/frmPostReturn.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"

#include <QKeyEvent>

namespace {

using WorkCommands = MainWindowFixture;
using namespace shell;

TEST_F(WorkCommands, ProcessPendingOpensTheInPatientFormWithTheRowsIds)
{
    load();
    click(QStringLiteral("_1.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    grid().setRow(row);
    QString patient, station;
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
        patient = f.PatientID;
        station = f.RequestedStationID;
    });
    window->mnuPending_Click();
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(patient, "24000101");
    EXPECT_EQ(station, cell(row, 5).trimmed());
}

TEST_F(WorkCommands, AClosedBillOpensNothingAndKeepsAPendingRefresh)
{
    load();
    click(QStringLiteral("_1.1"));
    sql("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-02' WHERE IdNum = '24000101'");
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    gRefreshListPending = true;
    UnexpectedModals none;
    window->flexMSHList_DblClick();
    EXPECT_TRUE(none.windows.isEmpty());
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Patient's bill has been closed.  Please verify with Billing section."});
    EXPECT_EQ(boxes.last().title, "MESSAGE");
    EXPECT_TRUE(gRefreshListPending);
}

TEST_F(WorkCommands, OutPatientsTakeTheirRoadAndTheListReloadsOnlyAfterASave)
{
    load();
    click(QStringLiteral("_2.1"));
    const int row = rowWith(1, QStringLiteral("1001A"));
    grid().setRow(row);
    bool cancel = true;
    QStringList seen;
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntryOP>([&](requests::frmCommEntryOP& f) {
        seen << f.PatientID + '|' + f.RequestedStationID + '|' + f.StationName;
        f.CancelledForm = cancel;
    });
    // The form asks before it drops the lines it listed.
    boxes.answer({vb::vbYes, vb::vbYes, vb::vbYes});

    // Exit: nothing to reload.
    window->flexMSHList_DblClick();
    EXPECT_FALSE(gRefreshListPending);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], "1001A|" + cell(row, 5).trimmed() + '|' + cell(row, 4).trimmed());

    // A save: the next activation reloads the list, which no longer holds
    // the requests the form served.
    cancel = false;
    window->flexMSHList_DblClick();
    EXPECT_TRUE(gRefreshListPending);
    sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE IDNum = '1001A'");
    gFirstActivation = false;
    window->Form_Activate();
    EXPECT_FALSE(gRefreshListPending);
    EXPECT_EQ(rowWith(1, QStringLiteral("1001A")), -1);

    // An empty id takes the out-patient road too.
    window->LoadList(QStringLiteral("NOSUCH"), {}, 1, 2, QStringLiteral("O"));
    window->mnuPending_Click();
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[2].startsWith('|'));
}

TEST_F(WorkCommands, AMenuCommandReloadsTheListWhenItsFormCloses)
{
    load();
    click(QStringLiteral("_2.1"));
    grid().setRow(rowWith(1, QStringLiteral("1001A")));
    boxes.answer(vb::vbYes);
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntryOP>([&](requests::frmCommEntryOP& f) {
        f.CancelledForm = false;
        sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE IDNum = '1001A'");
    });
    gFirstActivation = false;
    window->action("mnuPending")->trigger(); // the wired path activates the window afterwards
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(rowWith(1, QStringLiteral("1001A")), -1);
}

TEST_F(WorkCommands, DoubleClickNeedsTheRightOfTheList)
{
    load();
    click(QStringLiteral("_1.1"));
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    gCanProcessRequest = false;
    UnexpectedModals none;
    window->flexMSHList_DblClick();
    EXPECT_TRUE(none.windows.isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(WorkCommands, RxMarksOnlyOnListsThatCarryThem)
{
    load();
    click(QStringLiteral("_1.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    grid().setRow(row);
    grid().setTextMatrix(row, 4, cell(row, 4) + "   ");
    const QString station = cell(row, 4).trimmed();
    int del = Qt::Key_Delete;
    window->flexMSHList_KeyDown(del);
    EXPECT_EQ(cell(row, 3), "(RX)-" + station);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaRxMark WHERE IdNum = '24000101'").toInt(), 1);
    del = Qt::Key_Delete;
    window->flexMSHList_KeyDown(del);
    EXPECT_EQ(cell(row, 3), station);

    // On an assessment list column 1 is a name: Delete sends nothing.
    click(QStringLiteral("_4.2.1"));
    const QString before = cell(1, 3);
    del = Qt::Key_Delete;
    window->flexMSHList_KeyDown(del);
    EXPECT_EQ(cell(1, 3), before);
}

TEST_F(WorkCommands, DropDownButtonsRepeatTheirOwnLastChoice)
{
    load();
    int returnKind = 0, inCount = 0, outCount = 0, postedIn = 0;
    ModalDriver in = ModalDriver::forForm<returns::frmReturn>([&](returns::frmReturn& f) {
        returnKind = f.ReturnOrAdjustment;
        ++inCount;
    });
    ModalDriver out = ModalDriver::forForm<returns::frmReturnOP>([&](returns::frmReturnOP& f) {
        returnKind = f.ReturnOrAdjustment;
        ++outCount;
    });
    ModalDriver posted = ModalDriver::forForm<posted::frmListPosted>([&](posted::frmListPosted& f) {
        EXPECT_TRUE(f.IDNum.isEmpty());
        ++postedIn;
    });
    ui::defaultForm<posted::frmListPosted>().IDNum = QStringLiteral("24000101");
    // The return buttons open nothing before their first choice.
    window->tbrPharma_ButtonClick(7);
    window->tbrPharma_ButtonClick(8);
    EXPECT_EQ(inCount + outCount, 0);
    window->tbrPharma_ButtonMenuClick(8, 2);
    EXPECT_EQ(outCount, 1);
    EXPECT_EQ(returnKind, 2);
    window->tbrPharma_ButtonClick(8);
    EXPECT_EQ(outCount, 2);
    window->tbrPharma_ButtonClick(7); // its own choice, none yet: nothing
    EXPECT_EQ(inCount, 0);
    window->tbrPharma_ButtonMenuClick(7, 1);
    window->tbrPharma_ButtonClick(7);
    EXPECT_EQ(inCount, 2);
    EXPECT_EQ(returnKind, 1);
    window->tbrPharma_ButtonClick(10); // the list buttons start on In-Patient
    EXPECT_EQ(postedIn, 1);
}

TEST_F(WorkCommands, DrugsInquiryNeedsItsRightHoweverReached)
{
    load();
    gCanDrugInquiry = false;
    UnexpectedModals none;
    window->mnuDrugsInquiry_Click();
    EXPECT_TRUE(none.windows.isEmpty());
}

TEST_F(WorkCommands, AutomaticDispensingStopsAtTheFirstFailedCheck)
{
    load(QStringLiteral("QUOLB"));
    click(QStringLiteral("_3.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(row, 0);
    grid().setRow(row);
    sql("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate) VALUES ('24000101', 'PH', '2024-07-03')");
    UnexpectedModals none;
    window->mnuAutoDispense_Click();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.endsWith(
        " ( with Admission # 24000101 )  is with discharge notice. Please verify with the billing section."));
    EXPECT_EQ(boxes.last().title, "WARNING");
    EXPECT_TRUE(none.windows.isEmpty());
}

} // namespace

namespace {

TEST_F(WorkCommands, NoCashSaleFromAListThatIsNoTranscriptionList)
{
    load();
    click(QStringLiteral("_1.1"));
    grid().setRow(1);
    {
        const QSignalBlocker block(window->treCategory);
        window->treCategory->setCurrentItem(window->treCategory->node("_4.1"));
    }
    window->NodeClick(QStringLiteral("_4.1")); // loads nothing: the request rows stay
    ModalDriver sale = ModalDriver::forForm<cashsales::frmEntryCash>([](cashsales::frmEntryCash&) {});
    window->flexMSHList_DblClick();
    EXPECT_EQ(sale.count(), 0);
}

} // namespace

namespace {

TEST_F(WorkCommands, TakeHomePrescriptionsOpenInHomeMedicineMode)
{
    load(QStringLiteral("ZQ"));
    click(QStringLiteral("_5.1.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(row, 0);
    grid().setRow(row);
    ModalDriver pres = ModalDriver::forForm<homemeds::frmCommEntryPres>([](homemeds::frmCommEntryPres& f) {
        EXPECT_TRUE(f.isHomeMed);
        EXPECT_EQ(f.PatientID, "24000101");
        EXPECT_EQ(f.RequestedStationID, "2F");
        f.CancelledForm = false;
    });
    ui::defaultForm<homemeds::frmCommEntryPres>().isHomeMed = false;
    boxes.answer(vb::vbYes); // closed with its requests unsaved
    window->flexMSHList_DblClick();
    EXPECT_EQ(pres.count(), 1);
    EXPECT_TRUE(gRefreshListPending);
}

TEST_F(WorkCommands, WardReturnsArePostedFromTheirRowAsListed)
{
    load(QStringLiteral("TROQ"));
    click(QStringLiteral("_7.1.1"));
    ASSERT_EQ(window->listKind(), shell::frmPharma::ListKind::PostReturns);
    const int row = rowWith(2, QStringLiteral("WCM-0001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid().colWidth(5), grid().colWidth(0));
    EXPECT_EQ(grid().colWidth(3), 3 * grid().colWidth(0));
    grid().setRow(row);
    grid().setTextMatrix(row, 3, cell(row, 3) + "  ");
    ModalDriver post = ModalDriver::forForm<returns::frmPostReturn>([&](returns::frmPostReturn& f) {
        EXPECT_EQ(f.IDNum, "24000101");
        EXPECT_EQ(f.HospNum, cell(row, 0));
        EXPECT_EQ(f.CMSlip, "WCM-0001");
        EXPECT_TRUE(f.PatientName.endsWith("  ")); // as listed, not trimmed
    });
    window->flexMSHList_DblClick();
    EXPECT_EQ(post.count(), 1);
}

} // namespace
