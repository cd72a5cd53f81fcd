// The work commands: their checks, the properties they set on the forms
// they open, and the list refresh after the form closes.
#include "MainWindowFixture.h"

#include "cashsales/frmEntryCash.h"
#include "homemeds/frmCommEntryPres.h"
#include "posted/frmListPosted.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/frmPostReturn.h"

#include <QTreeWidgetItemIterator>
#include "returns/frmReturn.h"
#include "platform/ui/LongWork.h"
#include "returns/frmReturnOP.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QStyleHints>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using WorkCommands = MainWindowFixture;
using namespace shell;

TEST_F(WorkCommands, ProcessPendingOpensTheInPatientFormWithTheRowsIds)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_1.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    grid().setRow(row);
    QString patient, station;
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
        patient = f.PatientID;
        station = f.RequestedStationID;
    });
    testsupport::clickMenuCommand(window->action("mnuPending"));
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(patient, "24000101");
    EXPECT_EQ(station, cell(row, 5).trimmed());
}

// A pharmacist's double press of Enter on the button that closes the form:
// the second press reaches the list as the form closes and opens nothing.
TEST_F(WorkCommands, EnterPressedTwiceOnTheFormsLastButtonOpensTheWorkOnce)
{
    // The program's clock stands still unless the test moves it on.
    qint64 now = 0;
    struct Restore {
        ui::WorkClock previous;
        ~Restore() { ui::setWorkClock(std::move(previous)); }
    } restore{ui::setWorkClock([&now] { return now; })};
    load();
    showWindowForInput();
    window->treCategory->setFocus();
    click(QStringLiteral("_1.1"));
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    testsupport::activate(window.get());
    testsupport::pressKey(Qt::Key_Right); // into the list
    ASSERT_EQ(testsupport::focusedWidget(), &grid());
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntry>([](requests::frmCommEntry& f) {
        testsupport::activate(f.window());
        for (int i = 0; i < 20 && testsupport::focusedWidget() != f.cmdClose; ++i)
            testsupport::pressTab();
        ASSERT_EQ(testsupport::focusedWidget(), f.cmdClose.data());
        testsupport::pressEnter(); // the first press closes the form
        EXPECT_FALSE(f.isVisible());
    });

    testsupport::pressEnter(); // opens the patient's requests
    ASSERT_EQ(entry.count(), 1);
    testsupport::activate(window.get()); // the desktop gives the keys back to the window
    ASSERT_EQ(testsupport::focusedWidget(), &grid());
    testsupport::pressEnter(); // the second press of the pair
    EXPECT_EQ(entry.count(), 1) << "the second Enter opened the same patient's form again";

    // Enter pressed anew, after a double press's time, opens the work again.
    now += QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
    testsupport::pressEnter();
    EXPECT_EQ(entry.count(), 2);
}

TEST_F(WorkCommands, AClosedBillOpensNothingAndKeepsAPendingRefresh)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_1.1"));
    sql("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-02' WHERE IdNum = '24000101'");
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    gRefreshListPending = true;
    UnexpectedModals none;
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
    EXPECT_TRUE(none.windows.isEmpty());
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Patient's bill has been closed.  Please verify with Billing section."});
    EXPECT_EQ(boxes.last().title, "MESSAGE");
    EXPECT_TRUE(gRefreshListPending);
}

TEST_F(WorkCommands, OutPatientsTakeTheirRoadAndTheListReloadsOnlyAfterASave)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_2.1"));
    const int row = rowWith(1, QStringLiteral("1001A"));
    grid().setRow(row);
    bool cancel = true;
    QStringList seen;
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntryOP>([&](requests::frmCommEntryOP& f) {
        seen << f.PatientID + '|' + f.RequestedStationID + '|' + f.StationName;
        f.CancelledForm = cancel;
        if (!cancel) // the save posts the requests the form served
            sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE IDNum = '1001A'");
    });
    // The form asks before it drops the lines it listed (a form with none
    // asks nothing).
    boxes.answer({vb::vbYes, vb::vbYes});

    // Exit: nothing to reload.
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
    EXPECT_FALSE(gRefreshListPending);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0], "1001A|" + cell(row, 5).trimmed() + '|' + cell(row, 4).trimmed());

    // A save: the window, active again as the form closes, reloads the
    // list, which no longer holds the requests the form served.
    cancel = false;
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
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
    showWindowForInput();
    testsupport::clickMenuCommand(window->action("mnuPending")); // the window is active again afterwards
    EXPECT_EQ(entry.count(), 1);
    EXPECT_EQ(rowWith(1, QStringLiteral("1001A")), -1);
}

TEST_F(WorkCommands, DoubleClickNeedsTheRightOfTheList)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_1.1"));
    grid().setRow(rowWith(1, QStringLiteral("24000101")));
    gCanProcessRequest = false;
    UnexpectedModals none;
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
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

// A drop-down button of the toolbar, as the user sees it.
QToolButton* toolButton(shell::frmPharma& window, int index)
{
    auto* bar = window.findChild<QToolBar*>(QStringLiteral("tbrPharma"));
    return bar ? qobject_cast<QToolButton*>(bar->widgetForAction(window.button(index))) : nullptr;
}

// A click on the body of a drop-down button (left of its arrow).
void clickBody(QToolButton* tool)
{
    testsupport::clickAt(tool, QPoint(4, tool->height() / 2));
}

// Opens the button's drop-down with a click on its arrow and clicks the entry
// once the list shows.
void chooseEntry(QToolButton* tool, const QString& entry)
{
    QTimer poll;
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (++tries > 200) {
                poll.stop();
                ADD_FAILURE() << "the drop-down did not open";
            }
            return;
        }
        poll.stop();
        for (QAction* a : menu->actions())
            if (a->text() == entry)
                return QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        ADD_FAILURE() << "no entry " << entry.toStdString();
        menu->close();
    });
    poll.start(10);
    testsupport::clickAt(tool, QPoint(tool->width() - 3, tool->height() / 2));
    testsupport::settle();
}

TEST_F(WorkCommands, DropDownButtonsStartOnInPatientAndRepeatTheirOwnLastChoice)
{
    load();
    gFirstActivation = false;
    window->show();
    testsupport::activate(window.get());
    QStringList opened; // form and mode, in order
    ModalDriver in = ModalDriver::forForm<returns::frmReturn>(
        [&](returns::frmReturn& f) { opened << QStringLiteral("in %1").arg(f.ReturnOrAdjustment); });
    ModalDriver out = ModalDriver::forForm<returns::frmReturnOP>(
        [&](returns::frmReturnOP& f) { opened << QStringLiteral("out %1").arg(f.ReturnOrAdjustment); });
    ModalDriver posted = ModalDriver::forForm<posted::frmListPosted>([&](posted::frmListPosted& f) {
        EXPECT_TRUE(f.IDNum.isEmpty());
        opened << QStringLiteral("posted in");
    });
    ui::defaultForm<posted::frmListPosted>().IDNum = QStringLiteral("24000101");
    QToolButton* returnsButton = toolButton(*window, 7);
    QToolButton* correction = toolButton(*window, 8);
    ASSERT_NE(returnsButton, nullptr);
    ASSERT_NE(correction, nullptr);

    // Before any choice every button opens its In-Patient entry.
    clickBody(returnsButton);
    clickBody(correction);
    QToolButton* postedButton = toolButton(*window, 10);
    ASSERT_NE(postedButton, nullptr);
    // A workstation's screen is wide enough for every button of the toolbar
    // (the tests' screen is not).
    window->showNormal();
    window->resize(1366, window->height());
    testsupport::settle();
    ASSERT_TRUE(postedButton->isVisible()) << window->width();
    clickBody(postedButton);
    EXPECT_EQ(opened, (QStringList{"in 1", "in 2", "posted in"}));

    // A choice is repeated by the body of its own button only.
    opened.clear();
    chooseEntry(correction, QStringLiteral("Out-Patient"));
    clickBody(correction);
    clickBody(returnsButton);
    EXPECT_EQ(opened, (QStringList{"out 2", "out 2", "in 1"}));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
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
    showWindowForInput();
    UnexpectedModals none;
    testsupport::clickMenuCommand(window->action("mnuAutoDispense"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.endsWith(
        " ( with Admission # 24000101 )  is with discharge notice. Please verify with the billing section."));
    EXPECT_EQ(boxes.last().title, "WARNING");
    EXPECT_TRUE(none.windows.isEmpty());
}

} // namespace

namespace {

// A click on a node of the request tree, as the user selects it.
void clickNode(shell::frmPharma& window, const QString& key)
{
    QTreeWidgetItem* node = window.treCategory->node(key);
    ASSERT_NE(node, nullptr) << key.toStdString();
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    window.treCategory->scrollToItem(node);
    testsupport::clickAt(window.treCategory->viewport(), window.treCategory->visualItemRect(node).center());
}

// Cash > All lists the transcribed requests; the assessment nodes load no
// list of their own, and a double-click while one of them is selected sells
// the transcription of the row.
TEST_F(WorkCommands, ATranscribedRequestIsSoldFromItsListUnderTheAssessmentNodes)
{
    load();
    gFirstActivation = false;
    window->show();
    testsupport::activate(window.get());
    QStringList sold; // patient and room of each sale opened
    ModalDriver sale = ModalDriver::forForm<cashsales::frmEntryCash>(
        [&](cashsales::frmEntryCash& f) { sold << f.IDNum + ' ' + f.RoomID; });
    for (const char* node : {"_4.4", "_4.1", "_4.2", "_4.3"}) {
        SCOPED_TRACE(node);
        clickNode(*window, QStringLiteral("_4.4"));
        const int row = rowWith(1, QStringLiteral("24000103"));
        ASSERT_GT(row, 0);
        clickNode(*window, QString::fromLatin1(node));
        ASSERT_EQ(window->selectedKey(), QString::fromLatin1(node));
        EXPECT_EQ(cell(row, 1).trimmed(), "24000103"); // the list stays
        testsupport::doubleClickCell(&grid(), row, 2);
    }
    EXPECT_EQ(sold, QStringList(4, QStringLiteral("24000103 ICU-1")));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(WorkCommands, NoCashSaleFromAListThatIsNoTranscriptionList)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_1.1"));
    grid().setRow(1);
    {
        const QSignalBlocker block(window->treCategory);
        window->treCategory->setCurrentItem(window->treCategory->node("_4.1"));
    }
    window->NodeClick(QStringLiteral("_4.1")); // loads nothing: the request rows stay
    ModalDriver sale = ModalDriver::forForm<cashsales::frmEntryCash>([](cashsales::frmEntryCash&) {}).optional(); // counted
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
    EXPECT_EQ(sale.count(), 0);
}

} // namespace

namespace {

TEST_F(WorkCommands, TakeHomePrescriptionsOpenInHomeMedicineMode)
{
    load(QStringLiteral("ZQ"));
    showWindowForInput();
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
    const QString listed = cell(row, 3);
    grid().setTextMatrix(row, 3, QStringLiteral("STALE")); // what only a reload puts right
    testsupport::doubleClickCell(&grid(), row, 1);
    EXPECT_EQ(pres.count(), 1);
    // The window, active again as the form closes, reloaded the list.
    EXPECT_FALSE(gRefreshListPending);
    EXPECT_EQ(cell(rowWith(1, QStringLiteral("24000101")), 3), listed);
}

TEST_F(WorkCommands, WardReturnsArePostedFromTheirRowAsListed)
{
    load(QStringLiteral("TROQ"));
    showWindowForInput();
    // A list with nothing to show first: the returns' list is enabled again.
    bool emptied = false;
    for (QTreeWidgetItemIterator it(window->treCategory); *it && !emptied; ++it) {
        click(window->treCategory->keyOf(*it));
        emptied = !grid().isEnabled();
    }
    ASSERT_TRUE(emptied) << "no list was empty";
    click(QStringLiteral("_7.1.1"));
    ASSERT_EQ(window->listKind(), shell::frmPharma::ListKind::PostReturns);
    EXPECT_TRUE(grid().isEnabled());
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
    testsupport::doubleClickCell(&grid(), grid().row(), 1);
    EXPECT_EQ(post.count(), 1);
}

} // namespace
