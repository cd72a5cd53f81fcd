// The cash lists' reprint and revoke.
#include "MainWindowFixture.h"

#include "cashsales/frmEntryCash.h"
#include "support/ModalDriver.h"

#include "support/FormFit.h"
#include "support/KeyedMessageBoxes.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QApplication>
#include <sqlite3.h>

namespace {

using CashLists = MainWindowFixture;

// By the toolbar's button, then by the row's popup menu.
TEST_F(CashLists, RevokeAsksThenRevokesAndReloadsTheUnpaidList)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_4.2.1"));
    const QString refNum = cell(1, 0).trimmed();
    ASSERT_EQ(refNum, "PH00000001");
    testsupport::clickCell(&grid(), 1, 0);

    boxes.answer(vb::vbNo);
    clickButton(18);
    EXPECT_EQ(boxes.last().prompt, "Are you sure to revoke this request?");
    EXPECT_EQ(rowWith(0, refNum), 1);

    boxes.clear();
    boxes.answer(vb::vbYes);
    testsupport::clickPopupCommand(&grid(), 1, 0, window->action("mnuRevokeAssess"));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Are you sure to revoke this request?", "Request has been revoked."}));
    EXPECT_EQ(boxes.last().title, "Message");
    EXPECT_EQ(rowWith(0, refNum), -1); // reloaded
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ? AND RecordStatus = 'R'",
                     {refNum}).toInt() > 0, true);
    click(QStringLiteral("_4.3.1"));
    EXPECT_EQ(rowWith(0, refNum), 1);
}

// Ctrl+R then Enter on the unpaid list: the question keeps the assessment.
TEST_F(CashLists, CtrlRThenEnterLeavesTheAssessmentUnrevoked)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_4.2.1"));
    const QString refNum = cell(1, 0).trimmed();
    ASSERT_EQ(refNum, "PH00000001");
    testsupport::clickCell(&grid(), 1, 0);

    KeyedMessageBoxes keyed;
    keyed.press({Qt::Key_Return});
    testsupport::pressKey(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(keyed.prompts, QStringList{QStringLiteral("Are you sure to revoke this request?")});
    EXPECT_EQ(rowWith(0, refNum), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum = ? AND RecordStatus = 'R'", {refNum})
                  .toInt(),
              0);
}

// Paid, or revoked at another workstation, after the list was read: the
// revoke changes nothing and says why instead of confirming.
TEST_F(CashLists, ARevokeThatRevokedNothingSaysWhy)
{
    load();
    showWindowForInput();
    struct Case {
        const char* name;
        const char* meanwhile;
        const char* told;
    };
    const Case cases[] = {
        {"paid", "UPDATE Billing.tbCashAssessment SET ORNumber = 'OR-0009001' WHERE RefNum = ?",
         "Nothing was revoked: assessment PH00000001 was paid meanwhile (receipt OR-0009001), and a paid assessment "
         "stays as it is."},
        {"revoked", "UPDATE Billing.tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = ?",
         "Nothing was revoked: assessment PH00000001 was already revoked."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        sql("UPDATE Billing.tbCashAssessment SET ORNumber = NULL, RecordStatus = NULL WHERE RefNum = 'PH00000001'");
        click(QStringLiteral("_4.2.1"));
        ASSERT_EQ(rowWith(0, QStringLiteral("PH00000001")), 1);
        testsupport::clickCell(&grid(), 1, 0);
        const QString before = scalar("SELECT group_concat(ifnull(ORNumber, '-') || ifnull(RecordStatus, '-')) FROM "
                                      "Billing.tbCashAssessment WHERE RefNum = 'PH00000001'")
                                   .toString();
        sql(QString::fromLatin1(k.meanwhile), {QStringLiteral("PH00000001")});
        const QString meanwhile = scalar("SELECT group_concat(ifnull(ORNumber, '-') || ifnull(RecordStatus, '-')) "
                                         "FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000001'")
                                      .toString();
        ASSERT_NE(meanwhile, before);
        boxes.answer(vb::vbYes);
        clickButton(18);
        boxes.expectPrompts({QStringLiteral("Are you sure to revoke this request?"), QString::fromLatin1(k.told)});
        EXPECT_EQ(scalar("SELECT group_concat(ifnull(ORNumber, '-') || ifnull(RecordStatus, '-')) FROM "
                         "Billing.tbCashAssessment WHERE RefNum = 'PH00000001'")
                      .toString(),
                  meanwhile);
        boxes.clear();
    }
}

// Cash > All lists the transcribed patients with lines still to sell.
TEST_F(CashLists, ATranscriptionWhoseLinesWereAllSoldLeavesTheList)
{
    load();
    click(QStringLiteral("_4.4")); // Cash > All
    ASSERT_GE(rowWith(1, QStringLiteral("24000103")), 1);
    sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, RequestNum) VALUES "
        "('CASH', '24000103', 'OME20', 'TR00000001'), ('CASH', '24000103', 'PNSS1L', 'TR00000002')");
    click(QStringLiteral("_4.4"));
    EXPECT_GE(rowWith(1, QStringLiteral("24000103")), 1); // one line still to sell
    sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, RequestNum) VALUES "
        "('CASH', '24000103', 'PAR500', 'TR00000003')");
    click(QStringLiteral("_4.4"));
    EXPECT_EQ(rowWith(1, QStringLiteral("24000103")), -1);
}

// Text where a transcription keeps its quantity (written there by another
// program): opening its sale names the generic and the text rather than a
// bare type mismatch, and sells nothing.
TEST_F(CashLists, TextInATranscriptionsQuantityIsNamedWhenItsSaleOpens)
{
    load();
    showWindowForInput();
    // As another program may have left it: this connection refuses text in a float column itself.
    ASSERT_EQ(sqlite3_exec(hospital_->connection().handle(),
                           "UPDATE Inventory.tbInvTranscription SET Quantity = 'two' WHERE RequestNum = 'TR00000001'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const int sold = scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toInt();
    click(QStringLiteral("_4.4")); // Cash > All
    const int row = rowWith(1, QStringLiteral("24000103"));
    ASSERT_GE(row, 1);
    boxes.expect(QStringLiteral("The transcription's quantity of generic 6 is not a number (\"two\"). Have the "
                                "transcription corrected before the sale."));
    ModalDriver sale = ModalDriver::forForm<cashsales::frmEntryCash>([](cashsales::frmEntryCash&) {}).optional();
    testsupport::doubleClickCell(&grid(), row, 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE HospNum = 'CASH'").toInt(), sold);
}

// Opened first thing, before any list set the grid's widths, the list shows
// every name, station and address whole on a 1366 x 768 desktop.
TEST_F(CashLists, TheTranscriptionListShowsItsTextsWhole)
{
    load();
    window->setGeometry(0, 0, 1366, 768);
    window->show();
    testsupport::activate(window.get());
    QTreeWidgetItem* all = window->treCategory->node(QStringLiteral("_4.4"));
    ASSERT_NE(all, nullptr);
    all->parent()->setExpanded(true);
    testsupport::clickAt(window->treCategory->viewport(), window->treCategory->visualItemRect(all).center());
    ASSERT_GE(rowWith(2, QStringLiteral("GARCIA, PEDRO VILLA")), 1);

    QList<CutText> cuts = cutTexts(window.get());
    cuts.removeIf([](const CutText& cut) { return !cut.control.startsWith(QLatin1String("flexMSHList")); });
    EXPECT_TRUE(cuts.isEmpty()) << describeCuts(QStringLiteral("frmPharma"), cuts).toStdString();
}

// Revoke is offered only while an unpaid-assessment list is shown: not at
// start-up, when nothing is listed yet.
TEST_F(CashLists, RevokeIsOfferedOnlyWhileAnUnpaidListIsShown)
{
    load();
    gFirstActivation = false; // no shift to choose
    window->show();
    testsupport::activate(window.get());
    EXPECT_FALSE(window->button(18)->isEnabled());
    {
        const QSignalBlocker quiet(window->treCategory);
        window->treCategory->node(QStringLiteral("_4"))->setExpanded(true);
        window->treCategory->node(QStringLiteral("_4.2"))->setExpanded(true);
        window->treCategory->setCurrentItem(window->treCategory->node(QStringLiteral("_4.2")));
    }
    testsupport::activate(window.get()); // over the character the notices show
    window->treCategory->setFocus();
    testsupport::pressKey(Qt::Key_Down); // the "Current" list of "Unpaid Assessments"
    ASSERT_EQ(window->treCategory->keyOf(window->treCategory->currentItem()), "_4.2.1");
    EXPECT_TRUE(window->button(18)->isEnabled());
    testsupport::pressKey(Qt::Key_Up); // "Unpaid Assessments" itself lists nothing
    EXPECT_FALSE(window->button(18)->isEnabled());
}

TEST_F(CashLists, RevokeNeverActsOnAnotherListsRow)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_1.1"));
    testsupport::clickCell(&grid(), 1, 0);
    // Neither the button nor a popup menu offers it here.
    EXPECT_FALSE(window->button(18)->isEnabled());
    clickButton(18);
    EXPECT_FALSE(testsupport::rightClickCell(&grid(), 1, 0));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Nor does the revoke itself take column 0, a hospital number here, for an assessment.
    window->RevokeAssessment(cell(1, 0).trimmed());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    window->RevokeAssessment(QString());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(CashLists, ReprintWritesThePrintRowsAndPrintsTheAssessment)
{
    load();
    gHospitalName = QStringLiteral("San Isidro General Hospital");
    gReportPath = qEnvironmentVariable("TOLBRANE_SOURCE_DIR") + QStringLiteral("/REPORTS");
    showWindowForInput();
    click(QStringLiteral("_4.2.1"));
    RecordingPrintSink printer;
    QAction* reprint = window->action("mnuReprintAssess");
    testsupport::clickPopupCommand(&grid(), 1, 0, reprint);
    ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("MENDOZA, CARMEN"));
    const int rows = scalar("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE RefNum = 'PH00000001'").toInt();
    EXPECT_GT(rows, 0);
    // Again: the job's rows are replaced, not doubled.
    testsupport::clickPopupCommand(&grid(), 1, 0, reprint);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE RefNum = 'PH00000001'").toInt(), rows);
}

// The assessment's lines are gone (taken at another workstation) after the list was read.
TEST_F(CashLists, AReprintWithoutLinesPrintsNothing)
{
    load();
    showWindowForInput();
    click(QStringLiteral("_4.2.1"));
    ASSERT_EQ(rowWith(0, QStringLiteral("PH00000001")), 1);
    sql("DELETE FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000001'");
    RecordingPrintSink printer;
    testsupport::clickPopupCommand(&grid(), 1, 0, window->action("mnuReprintAssess"));
    EXPECT_TRUE(printer.jobs.isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("PH00000001"));
}

TEST_F(CashLists, TheCashNoticeOpensTheCashBranchByItsKey)
{
    load(QStringLiteral("QUOLB"), true); // unit-dose and E.R. nodes both present
    showWindowForInput();
    QWidget* notice = window->indicator(QStringLiteral("lblCashPatient"));
    ASSERT_NE(notice, nullptr);
    testsupport::clickOn(notice);
    EXPECT_EQ(window->selectedKey(), "_4.1");
    EXPECT_TRUE(window->treCategory->node("_4")->isExpanded());
}

} // namespace
