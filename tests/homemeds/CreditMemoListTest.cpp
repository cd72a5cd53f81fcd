// The list of ward credit memos as a pharmacist uses it: today's memos by
// view and search, a memo confirmed and printed, a memo another workstation
// or the database got to first, and the day's list printed.
#include "HomeMedsFixture.h"
#include "homemeds/frmListPharmaCommunication.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/RecordsetModel.h"
#include "reports/frmView.h"
#include "support/NextCode.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using homemeds::frmListPharmaCommunication;

class CreditMemoList : public HomeMedsFixture {
protected:
    frmListPharmaCommunication& open()
    {
        auto& form = ui::defaultForm<frmListPharmaCommunication>();
        form.load();
        form.window()->show();
        return form;
    }
    static int rows(frmListPharmaCommunication& f) { return f.gdList->recordset()->rowCount(); }
    static QString cell(frmListPharmaCommunication& f, int row, int col) { return f.gdList->textAt(row, col); }
    static void selectLine(frmListPharmaCommunication& f, const QString& memo, const QString& item)
    {
        for (int r = 0; r < rows(f); ++r)
            if (cell(f, r, 3) == memo && cell(f, r, 4) == item) {
                f.gdList->selectRow(r);
                return;
            }
        FAIL() << "no line " << memo.toStdString() << " " << item.toStdString();
    }
    int confirmedLines(const char* memo)
    {
        return count(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = ? "
                                    "AND RecordStatus = 'C'"),
                     {QString::fromLatin1(memo)});
    }
};

TEST_F(CreditMemoList, OpensOnTodaysUnconfirmedMemosAndListsEachViewAndSearch)
{
    auto& f = open();
    EXPECT_EQ(f.window()->windowTitle(), "List Credit Memo Communication");
    EXPECT_EQ(f.dtDate->value().date(), QDate(2024, 7, 3));
    EXPECT_TRUE(f.optUnRet->isChecked());
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(f.gdList->model()->headerData(12, Qt::Horizontal).toString(), "ConfirmedDate");
    EXPECT_EQ(cell(f, 0, 3), "WCM-0001");

    QTest::mouseClick(f.optRet, Qt::LeftButton);
    ASSERT_EQ(rows(f), 1);
    EXPECT_EQ(cell(f, 0, 3), "WCM-0002");
    QTest::mouseClick(f.optAll, Qt::LeftButton);
    EXPECT_EQ(rows(f), 4);
    f.txtSearch->setText(QStringLiteral("wcm-0003"));
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    EXPECT_EQ(rows(f), 2);
    f.txtSearch->setText(QStringLiteral("GARCIA"));
    f.cmdSearch->click();
    EXPECT_EQ(rows(f), 1);
    f.dtDate->setValue(QDate(2024, 7, 2));
    f.cmdSearch->click();
    EXPECT_EQ(rows(f), 0);
}

TEST_F(CreditMemoList, ConfirmingALineConfirmsItsWholeMemoAndPrintsIt)
{
    auto& f = open();
    selectLine(f, QStringLiteral("WCM-0003"), QStringLiteral("PAR500"));
    boxes_.answer(vb::vbYes);
    QString shown;
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        EXPECT_EQ(v.WhatReport, 57);
        EXPECT_EQ(v.CreditMemo, "WCM-0003");
        ASSERT_NE(v.shownDocument(), nullptr);
        shown = v.shownDocument()->text();
    });
    f.cmdConfirm->click();
    EXPECT_EQ(boxes_.prompts(), (QStringList{"Are you sure you want to confirm this transaction?",
                                             "Transaction successfully confirmed."}));
    EXPECT_EQ(boxes_.last().title, "MESSAGE");
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_TRUE(shown.contains("Omeprazole")) << shown.toStdString();
    EXPECT_EQ(confirmedLines("WCM-0003"), 2);
    EXPECT_EQ(confirmedLines("WCM-0001"), 0);
    // The list is fresh: the memo left the unconfirmed view.
    ASSERT_EQ(rows(f), 1);
    EXPECT_EQ(cell(f, 0, 3), "WCM-0001");
}

TEST_F(CreditMemoList, AMemoConfirmedBeforeIsNotConfirmedAgain)
{
    auto& f = open();
    const QString already = QStringLiteral("(WCM-0002) CEF750-Cefuroxime 750 mg vial \nis already confirmed.");
    QTest::mouseClick(f.optRet, Qt::LeftButton);
    f.gdList->selectRow(0);
    emit f.gdList->doubleClicked(f.gdList->model()->index(0, 1));
    EXPECT_EQ(boxes_.prompts(), QStringList{already});
    EXPECT_EQ(boxes_.last().title, "Message");

    // Another workstation confirms the memo while this one asks.
    struct Racing : ScriptedMessageBoxes {
        std::function<void()> meanwhile;
        int show(const QString& prompt, int buttons, const QString& title) override
        {
            if (prompt.startsWith(QLatin1String("Are you sure")))
                meanwhile();
            return ScriptedMessageBoxes::show(prompt, buttons, title);
        }
    } racing;
    racing.meanwhile = [this] {
        hospital_.sql(QStringLiteral("UPDATE Inventory.tbPharmaCommunication SET RecordStatus = 'C', ProcessBy = 'PH002' "
                                     "WHERE CreditMemo = 'WCM-0001'"));
    };
    racing.answer(vb::vbYes);
    QTest::mouseClick(f.optUnRet, Qt::LeftButton);
    selectLine(f, QStringLiteral("WCM-0001"), QStringLiteral("PAR500"));
    f.cmdConfirm->click();
    EXPECT_EQ(racing.last().prompt, "(WCM-0001) PAR500-Paracetamol 500 mg tablet \nis already confirmed.");
    EXPECT_EQ(hospital_.scalar(QStringLiteral("SELECT ProcessBy FROM Inventory.tbPharmaCommunication "
                                              "WHERE CreditMemo = 'WCM-0001'")),
              "PH002");
    EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join(' ').toStdString();
}

TEST_F(CreditMemoList, AConfirmationTheDatabaseRefusesChangesNothing)
{
    hospital_.sql(QStringLiteral("CREATE TRIGGER Inventory.refuseConfirm BEFORE UPDATE ON tbPharmaCommunication "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    auto& f = open();
    selectLine(f, QStringLiteral("WCM-0003"), QStringLiteral("OME20"));
    boxes_.answer(vb::vbYes);
    f.cmdConfirm->click();
    EXPECT_EQ(boxes_.last().prompt, "Can't save.");
    EXPECT_EQ(confirmedLines("WCM-0003"), 0);
    EXPECT_TRUE(unexpected_.windows.isEmpty());
}

TEST_F(CreditMemoList, PrintListPrintsTheDaysListOfTheChosenView)
{
    struct Case {
        const char* type;
        const char* title;
    };
    const Case cases[] = {
        {"1", "List of Unreturned Credit Memo by Station"},
        {"2", "List of Returned Credit Memo by Station"},
        {"3", "Daily List of Credit Memo by Station"},
    };
    auto& f = open();
    QPushButton* options[] = {f.optUnRet, f.optRet, f.optAll};
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        QTest::mouseClick(options[i], Qt::LeftButton);
        QString shown;
        ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
            EXPECT_EQ(v.WhatReport, 56);
            EXPECT_EQ(v.ReportDate.date(), QDate(2024, 7, 3));
            EXPECT_EQ(v.CreditMemoListType, c.type);
            EXPECT_EQ(v.CreditMemoListTitle, c.title);
            if (v.shownDocument())
                shown = v.shownDocument()->text();
        });
        f.cmdPrint->click();
        EXPECT_EQ(viewer.count(), 1);
        EXPECT_EQ(f.ReportType, c.type);
        EXPECT_EQ(f.ReportTitle, c.title);
        EXPECT_TRUE(shown.contains(QString::fromLatin1(c.title))) << shown.toStdString();
    }
}

// The main road with a pharmacist's hands only: the memo searched by typing
// its number and Enter, its line clicked, Confirm pressed by its
// accelerator; the memo is confirmed and printed.
TEST_F(CreditMemoList, MainRoadWithKeysAndClicks)
{
    hospital_.sql(QStringLiteral("UPDATE Inventory.tbPharmaCommunication SET RecordStatus = 'C', ProcessBy = 'PH002' "
                                 "WHERE CreditMemo = 'WCM-0003' AND ItemID = 'OME20'"));
    auto& f = ui::defaultForm<frmListPharmaCommunication>();
    testsupport::showForInput(f);
    testsupport::clickOn(f.txtSearch);
    testsupport::typeKeys(QStringLiteral("WCM-0003"));
    testsupport::pressEnter();
    ASSERT_EQ(rows(f), 1); // the unconfirmed view: one line of the memo is confirmed already
    const QRect line = f.gdList->visualRect(f.gdList->model()->index(0, 4));
    testsupport::clickAt(f.gdList->viewport(), line.center());

    boxes_.answer(vb::vbYes);
    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView& v) {
        EXPECT_EQ(v.WhatReport, 57);
        EXPECT_EQ(v.CreditMemo, "WCM-0003");
    });
    testsupport::pressAccelerator('c');
    boxes_.expect("Transaction successfully confirmed.");
    EXPECT_EQ(viewer.count(), 1);
    // Confirming the memo confirms every line of it for this pharmacist.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = "
                                   "'WCM-0003' AND RecordStatus = 'C' AND ProcessBy = 'PH001'")),
              2);
    EXPECT_EQ(rows(f), 0); // the memo left the unconfirmed view

    // The next memo is searched for without a click.
    testsupport::activate(f.window()); // the printout closed: the desktop makes the list active again
    EXPECT_TRUE(testsupport::nextCodeArrivesWhole(f.txtSearch, QStringLiteral("WCM-0001"), testsupport::KeyedIn::Typed));
    EXPECT_EQ(rows(f), 1);
}

// Two wards number their memos alike: the second patient's WCM-0003 is listed
// beside the first patient's. Confirming the second patient's line confirms
// his memo only.
TEST_F(CreditMemoList, ConfirmingALineConfirmsOnlyItsPatientsMemoOfThatNumber)
{
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                 "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                 "isPosted) VALUES ('WCM-0003', 'PAR500', NULL, '2024-07-03 11:50:00', 'H0001002', "
                                 "'24000102', 'PC', '0000027', 4, 1, 3.5, 'NS001', 0)"));
    auto& f = ui::defaultForm<frmListPharmaCommunication>();
    testsupport::showForInput(f);
    testsupport::clickOn(f.txtSearch);
    testsupport::typeKeys(QStringLiteral("WCM-0003"));
    testsupport::pressEnter();
    ASSERT_EQ(rows(f), 3);
    int santos = -1;
    for (int r = 0; r < rows(f); ++r)
        if (cell(f, r, 0) == QLatin1String("24000102"))
            santos = r;
    ASSERT_GE(santos, 0);
    testsupport::clickAt(f.gdList->viewport(), f.gdList->visualRect(f.gdList->model()->index(santos, 4)).center());

    boxes_.answer(vb::vbYes);
    QString printed;
    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        ASSERT_NE(v.shownDocument(), nullptr);
        printed = v.shownDocument()->text();
    });
    testsupport::pressAccelerator('c');
    boxes_.expect("Transaction successfully confirmed.");
    EXPECT_EQ(viewer.count(), 1);
    // The paper is his memo alone: the first patient's omeprazole is not on it.
    EXPECT_TRUE(printed.contains("24000102")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("24000101")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Omeprazole")) << printed.toStdString();
    EXPECT_EQ(hospital_.scalar(QStringLiteral("SELECT group_concat(r, ',') FROM (SELECT IDNum || ':' || ItemID || ':' "
                                              "|| ifnull(RecordStatus, '') r FROM Inventory.tbPharmaCommunication "
                                              "WHERE CreditMemo = 'WCM-0003' ORDER BY IDNum, ItemID)"))
                  .toString(),
              "24000101:OME20:,24000101:PAR500:,24000102:PAR500:C");
}

} // namespace
