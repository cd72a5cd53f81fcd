// The package-request window as a pharmacist uses it: today's pending
// packages with their items, the views and the search, a package processed
// and its charge slip shown, and a processing the database refuses.
#include "HomeMedsFixture.h"
#include "core/SharedConnection.h"
#include "homemeds/frmRequestQELT.h"
#include "platform/db/Connection.h"
#include "platform/db/DocumentBusy.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/RecordsetModel.h"
#include "reports/frmView.h"
#include "support/FailingConnection.h"
#include "support/NextCode.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using homemeds::frmRequestQELT;

class PackageRequests : public HomeMedsFixture {
protected:
    frmRequestQELT& open()
    {
        auto& form = ui::defaultForm<frmRequestQELT>();
        form.load();
        form.window()->show();
        return form;
    }
    static int headers(frmRequestQELT& f) { return f.grdList->recordset()->rowCount(); }
    static int items(frmRequestQELT& f) { return f.grdDetails->recordset()->rowCount(); }
};

TEST_F(PackageRequests, OpensOnTodaysPendingPackagesWithTheItemsOfTheFirst)
{
    auto& f = open();
    EXPECT_EQ(f.window()->windowTitle(), "Package Request Status");
    EXPECT_EQ(f.dtTransDate->parentWidget()->isVisible(), false);
    ASSERT_EQ(headers(f), 1);
    EXPECT_EQ(f.currentChargeSlip(), "PKG-000102");
    EXPECT_EQ(f.grdList->model()->headerData(4, Qt::Horizontal).toString(), "ChargeSlip");
    ASSERT_EQ(items(f), 3);
    EXPECT_EQ(f.grdDetails->model()->headerData(3, Qt::Horizontal).toString(), "Item Name");
    EXPECT_EQ(f.grdDetails->textAt(0, 3), "Amoxicillin 500 mg capsule");

    // A search that finds nothing empties both lists.
    f.txtSearchPackage->setText(QStringLiteral("SANTOS"));
    QTest::keyClick(f.txtSearchPackage, Qt::Key_Return);
    EXPECT_EQ(headers(f), 0);
    EXPECT_EQ(items(f), 0);
    f.txtSearchPackage->setText(QStringLiteral("CRU"));
    QTest::keyClick(f.txtSearchPackage, Qt::Key_Return);
    EXPECT_EQ(headers(f), 1);
    EXPECT_EQ(items(f), 3);
}

TEST_F(PackageRequests, ProcessDispensesThePackageAndShowsItsChargeSlip)
{
    auto& f = open();
    QString shown;
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        EXPECT_EQ(v.WhatReport, 72);
        EXPECT_EQ(v.Chargeslip, "PKG-000102");
        if (v.shownDocument())
            shown = v.shownDocument()->text();
    });
    f.cmdProcess->click();
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_TRUE(shown.contains("PACKAGE REQUEST CHARGE SLIP")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Disposable Syringe"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 3);
    // The lists stay as they were until the pharmacist asks again.
    EXPECT_EQ(headers(f), 1);
    f.optPending[1]->click();
    ASSERT_EQ(headers(f), 1);
    EXPECT_EQ(f.grdDetails->textAt(0, 6), "PROCESSED");
    f.optPending[0]->click();
    EXPECT_EQ(headers(f), 0);
    EXPECT_EQ(items(f), 0);
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(PackageRequests, AProcessingTheDatabaseRefusesShowsNoSlip)
{
    hospital_.sql(QStringLiteral("CREATE TRIGGER Inventory.refuseProcess BEFORE UPDATE ON tbPharmaPackageRequest "
                                 "BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    auto& f = open();
    testsupport::clickOn(f.cmdProcess);
    EXPECT_TRUE(unexpected_.windows.isEmpty());
    // The pharmacist is told it did nothing, and what the database answered.
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().prompt,
              "Package request PKG-000102 was not processed; nothing was written.\nThe database answered: locked");
    EXPECT_EQ(f.currentChargeSlip(), "PKG-000102");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 0);
    // Nothing listed, nothing to process.
    f.optPending[1]->click();
    f.txtSearchPackage->setText(QStringLiteral("SANTOS"));
    QTest::keyClick(f.txtSearchPackage, Qt::Key_Return);
    f.cmdProcess->click();
    EXPECT_TRUE(unexpected_.windows.isEmpty());
}

// Another workstation processed the package first: nothing is written twice,
// no slip shows, and the message names the package and the next step.
TEST_F(PackageRequests, APackageProcessedElsewhereMeanwhileIsNamedAndTheListsAreReadAgain)
{
    auto& f = ui::defaultForm<frmRequestQELT>();
    testsupport::showForInput(f);
    ASSERT_EQ(f.currentChargeSlip(), "PKG-000102");
    core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process 'PKG-000102', 'PH002', 'PH'"));

    testsupport::clickOn(f.cmdProcess);
    EXPECT_TRUE(unexpected_.windows.isEmpty());
    EXPECT_EQ(boxes_.last().prompt,
              "Package request PKG-000102 was processed at another workstation meanwhile; nothing was written here.\n"
              "The lists are read again: choose the next request and Process.");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE UserID = 'PH001' AND RefNum = "
                                   "'PKG-000102'")),
              0);
    EXPECT_EQ(headers(f), 0);
    EXPECT_EQ(items(f), 0);
}

// Billing closed the patient's bill while the list was open: Process is
// refused as a fresh look-up refuses the patient, nothing dispensed or
// charged, and the request stays listed for when Billing opens the bill again.
TEST_F(PackageRequests, ABillClosedMeanwhileProcessesNothingAndKeepsTheRequestListed)
{
    auto& f = ui::defaultForm<frmRequestQELT>();
    testsupport::showForInput(f);
    ASSERT_EQ(f.currentChargeSlip(), "PKG-000102");
    core::SQLConnection().execute(
        QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = getdate() Where IdNum = '24000101'"));

    testsupport::clickOn(f.cmdProcess);
    EXPECT_TRUE(unexpected_.windows.isEmpty());
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().prompt, "Patient's bill has been closed today.  Please verify with Billing section.");
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaPackageRequest WHERE ChargeSlip = "
                                   "'PKG-000102' AND Status IS NULL")),
              1);
    EXPECT_EQ(f.currentChargeSlip(), "PKG-000102");
    EXPECT_EQ(items(f), 3);
}

// The main road with a pharmacist's hands only: the package searched by
// typing and Enter, its header line clicked, Process clicked; its items are
// dispensed and "Show all" lists them processed.
TEST_F(PackageRequests, MainRoadWithKeysAndClicks)
{
    auto& f = ui::defaultForm<frmRequestQELT>();
    testsupport::showForInput(f);
    testsupport::clickOn(f.txtSearchPackage);
    testsupport::typeKeys(QStringLiteral("CRU"));
    testsupport::pressEnter();
    ASSERT_EQ(headers(f), 1);
    testsupport::clickAt(f.grdList->viewport(), f.grdList->visualRect(f.grdList->model()->index(0, 2)).center());
    EXPECT_EQ(items(f), 3);

    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView& v) {
        EXPECT_EQ(v.WhatReport, 72);
        EXPECT_EQ(v.Chargeslip, "PKG-000102");
    });
    testsupport::clickOn(f.cmdProcess);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 3);
    // The next package is searched for without a click.
    testsupport::activate(f.window()); // the slip closed: the desktop makes the list active again
    EXPECT_TRUE(testsupport::nextCodeArrivesWhole(f.txtSearchPackage, QStringLiteral("CRU"), testsupport::KeyedIn::Typed));
    testsupport::clickOn(f.optPending[1]);
    ASSERT_EQ(items(f), 3);
    EXPECT_EQ(f.grdDetails->textAt(0, 6), "PROCESSED");
}

// The server makes the processing a deadlock's victim after its lock: nothing
// is written, the refusal shows alone and names the window's own command, and
// Process then processes the package.
TEST_F(PackageRequests, AProcessingTheServerMakesADeadlocksVictimIsRefusedUntilProcessedAgain)
{
    const std::shared_ptr<db::Connection> session = core::sharedConnection();
    auto failing = std::make_shared<FailingConnection>(session);
    core::setSharedConnection(failing);
    auto& f = open();
    const QString posted = QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'");
    failing->failAfter(QStringLiteral("sp_getapplock"), db::kDeadlockVictim);
    f.cmdProcess->click();
    ASSERT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(boxes_.last().prompt, "Nothing was saved: another workstation is saving package request PKG-000102 "
                                    "now. Process again.");
    EXPECT_EQ(count(posted), 0);
    EXPECT_TRUE(unexpected_.windows.isEmpty());

    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView&) {});
    f.cmdProcess->click();
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(count(posted), 3);
    core::setSharedConnection(session);
}

} // namespace
