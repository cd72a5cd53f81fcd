// The main window's load by site, its tree, and what a node selection sets.
#include "MainWindowFixture.h"

#include <QLabel>

namespace {

using Load = MainWindowFixture;

TEST_F(Load, MenusAndButtonsFollowTheSite)
{
    struct Case {
        const char* site;
        QStringList shownItems;
        QStringList hiddenItems;
    };
    const QList<Case> cases{
        {"", {"mnuAdmissionList", "mnuCensus", "mnuFastClassification"},
         {"mnuSurcharge", "mnuChargeSlip", "mnuStockCard", "mnuTabulatedIncomeReport", "mnuAutoDispense",
          "mnuIncomeTransdate", "mnuSOAL", "mnuListOfCorrectedItems"}},
        {"ZEK", {"mnuSurcharge", "mnuChargeSlip", "mnuStockCard", "mnuTabulatedIncomeReport"},
         {"mnuFastClassification", "mnuNotFastMovingClassification"}},
        {"QUOLB", {"mnuStockCard", "mnuAutoDispense"},
         {"mnuCensus", "mnuPHICList", "mnuEmployeeMedicines", "mnuCardTransactions", "mnuSeniorCash", "mnuDCSRep"}},
        {"VELSKA", {"mnuAdmissionListDateRange", "mnuIPDOPD", "mnuPackageRequest", "sep103"}, {"mnuAdmissionList"}},
        {"KRB", {"mnuMonCash"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        TearDown();
        load(QString::fromLatin1(c.site));
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        for (const QString& name : c.shownItems)
            EXPECT_TRUE(shown(name)) << name.toStdString();
        for (const QString& name : c.hiddenItems)
            EXPECT_FALSE(shown(name)) << name.toStdString();
        EXPECT_EQ(!window->indicator("pctCash")->isHidden(), gClientName == "QUOLB");
        EXPECT_EQ(window->button(16)->isVisible(), true);
    }
    EXPECT_EQ(window->action("mnuEmployeesMeds")->text(), "Sister's Medicines");

    TearDown();
    load(QStringLiteral("VELSKA"));
    EXPECT_EQ(window->action("mnuDischarge")->text(), "Discharge List Report");
    TearDown();
    load(QStringLiteral("ZQ"));
    EXPECT_FALSE(window->button(16)->isVisible());
}

TEST_F(Load, ProcessPendingStartsDisabledAndTheListSorted)
{
    load();
    // Even with the right: a node must be selected first.
    EXPECT_TRUE(gCanProcessRequest);
    EXPECT_FALSE(enabled("mnuPending"));
    EXPECT_FALSE(window->button(1)->isEnabled());
    EXPECT_FALSE(window->button(2)->isVisible());
    EXPECT_TRUE(window->action("mnuSorted")->isChecked());
    EXPECT_FALSE(window->action("mnuFIFO")->isChecked());
    EXPECT_EQ(window->Sorted(), 2);
    EXPECT_EQ(gLocationID, "20");
    EXPECT_EQ(window->lblLocation->text(), "Pharmacy Main");
    EXPECT_EQ(window->selectedKey(), "_1");
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::None); // nothing loaded until a node is chosen

    showWindowForInput();
    testsupport::clickMenuCommand(window->action("mnuFIFO"));
    EXPECT_EQ(window->Sorted(), 1);
    testsupport::clickMenuCommand(window->action("mnuFIFO"));
    EXPECT_EQ(window->Sorted(), 2);
}

TEST_F(Load, AUserWithoutRightsGetsNoWorkCommands)
{
    load();
    window->LoadUserSettings(QStringLiteral("NOBODY"));
    for (const char* name : {"mnuManualPosting", "mnuPostReturnedMedicines", "mnuAdjustment",
                             "mnuListOfMedicinesPosted", "mnuDrugsInquiry", "mnuVerification", "mnuReport"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    for (int b : {4, 5, 7, 8, 10, 11})
        EXPECT_FALSE(window->button(b)->isEnabled()) << b;
    EXPECT_FALSE(gCanProcessRequest || gCanUnitDose || gCanDrugInquiry || gCanViewReport);

    // Without the right a selected request node leaves Process Pending off.
    click(QStringLiteral("_1.1"));
    EXPECT_FALSE(enabled("mnuPending"));
}

TEST_F(Load, SatelliteWorkstationWorksFromLocation186AtEveryActivation)
{
    load();
    sql("INSERT INTO Inventory.tbPharmaComputerLocation (HostID, isSatelite) VALUES ('WS01', 1)");
    gFirstActivation = false;
    gLocationID = QStringLiteral("20"); // as a dialog might leave it
    window->Form_Activate();
    EXPECT_EQ(gLocationID, "186");
    EXPECT_EQ(window->lblLocation->text(), "Pharmacy Satelite");
    EXPECT_EQ(window->panel(1)->text(), " DELA CRUZ, MARIA");
}

TEST_F(Load, TheTreeHasItsKeysInOrderPerSite)
{
    auto children = [this](const QString& key) {
        QStringList keys;
        QTreeWidgetItem* node = window->treCategory->node(key);
        for (int i = 0; node && i < node->childCount(); ++i)
            keys << window->treCategory->keyOf(node->child(i));
        return keys;
    };
    load();
    EXPECT_EQ(children("_0"), (QStringList{"_1", "_2", "_4"}));
    EXPECT_EQ(children("_4.2"), (QStringList{"_4.2.1", "_4.2.2"}));
    EXPECT_FALSE(children("_1.2").isEmpty());
    for (const QString& key : children("_1.2"))
        EXPECT_TRUE(key.startsWith('@'));

    TearDown();
    load(QStringLiteral("ZQ"), true);
    // E.R. and Refill each keep a node of their own.
    EXPECT_EQ(children("_0"), (QStringList{"_1", "_2", "_6", "_4", "_5", "_8", }));
    EXPECT_EQ(window->treCategory->node("_6")->text(0), "E.R. Patient");
    EXPECT_EQ(window->treCategory->node("_8")->text(0), "Refill");
    EXPECT_EQ(children("_8"), (QStringList{"_8.1", "_8.2"}));
    EXPECT_TRUE(enabled("mnuReport")); // the load went through to the rights

    TearDown();
    load(QStringLiteral("WEZ"));
    EXPECT_EQ(children("_0"), (QStringList{"_1", "_2", "_3", "_4"}));
    QStringList unitDoseStations = children("_3.2");
    QStringList requestStations = children("_1.2");
    ASSERT_FALSE(unitDoseStations.isEmpty());
    EXPECT_EQ(unitDoseStations.size(), requestStations.size());
    EXPECT_EQ(unitDoseStations.first().mid(1), requestStations.first().mid(1));
    EXPECT_TRUE(unitDoseStations.first().startsWith('*'));
}

} // namespace

namespace {

TEST_F(Load, AFailedLoadStepLeavesNoWorkCommandOpen)
{
    hospital_ = std::make_unique<testsupport::HospitalDb>(testsupport::HospitalDb::demo());
    hospital_->sql("DROP TABLE Inventory.tbPharmaSwitch");
    core::setSharedConnection(hospital_->shared());
    gEmployeeCode = QStringLiteral("PH001");
    gCanProcessRequest = gCanDrugInquiry = true; // whatever an earlier user left
    window = std::make_unique<shell::frmPharma>();
    window->Form_Load();
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.endsWith(" frmpharma_Load"));
    EXPECT_FALSE(gCanProcessRequest || gCanDrugInquiry);
    for (const char* name : {"mnuPending", "mnuManualPosting", "mnuDrugsInquiry", "mnuReport"})
        EXPECT_FALSE(enabled(QString::fromLatin1(name))) << name;
    for (int b : {1, 4, 5, 7, 8, 10, 11, 18})
        EXPECT_FALSE(window->button(b)->isEnabled()) << b;
}

TEST_F(Load, CheckPendingOpensACategorysAllList)
{
    load();
    window->CheckPending(2);
    EXPECT_EQ(window->selectedKey(), "_2.1");
    EXPECT_TRUE(window->treCategory->node("_2")->isExpanded());
    EXPECT_GT(rowWith(1, QStringLiteral("1001A")), 0);
    window->CheckPending(3); // no E.R. branch at this site
    EXPECT_EQ(window->selectedKey(), "_2.1");
}

TEST_F(Load, RefillAndEmergencyAreDispatchedApartWhereBothExist)
{
    load(QStringLiteral("ZQ"), true);
    click(QStringLiteral("_6.1"));
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::Emergency);
    EXPECT_GT(rowWith(1, QStringLiteral("1002A")), 0);
    EXPECT_TRUE(enabled("mnuPending"));
    click(QStringLiteral("_8.1"));
    EXPECT_EQ(window->listKind(), shell::frmPharma::ListKind::Prescriptions);
    EXPECT_TRUE(window->button(1)->isEnabled()); // a refill list is processed as a request
}

} // namespace

namespace {

// The indicators' captions in the toolbar are drawn light yellow (badges
// white) on their navy or red: a reader makes them out while they pulse.
TEST_F(Load, TheIndicatorCaptionsAreDrawnInTheirOwnColourInTheToolbar)
{
    load(QStringLiteral("QUOLB"));
    window->show();
    for (const char* name : {"lblPendingBlackIn", "lblPendingBlackOut", "lblCountInReq", "lblCashNum"})
        window->indicator(QString::fromLatin1(name))->show();
    window->findChild<QLabel*>(QStringLiteral("lblCountInReq"))->setText(QStringLiteral("3"));
    window->findChild<QLabel*>(QStringLiteral("lblCashNum"))->setText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    const auto pixelsOf = [](QWidget* label, QRgb colour) {
        const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return count;
    };
    struct Case {
        const char* label;
        QRgb text;
    };
    for (const Case& c : {Case{"lblPendingBlue", 0xFFFF80}, Case{"lblPendingBlueIn", 0xFFFF80},
                          Case{"lblPendingBlackIn", 0xFFFF80}, Case{"lblPendingBlueOut", 0xFFFF80},
                          Case{"lblPendingBlackOut", 0xFFFF80}, Case{"lblCashPatient", 0xFFFF80},
                          Case{"lblCriticalStocks", 0xFFFF80}, Case{"lblExpiringDrugs", 0xFFFF80},
                          Case{"lblCountInReq", 0xFFFFFF}, Case{"lblCashNum", 0xFFFFFF}}) {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        ASSERT_TRUE(label->isVisible()) << c.label;
        EXPECT_GE(pixelsOf(label, c.text), 3) << c.label;
        EXPECT_EQ(pixelsOf(label, 0x000000), 0) << c.label;
    }
}

// A count badge shows a two-digit count whole, with red on either side of it.
TEST_F(Load, ACountBadgeShowsTwoDigitsWithAMargin)
{
    load(QStringLiteral("QUOLB"));
    window->show();
    for (const char* name : {"lblCountInReq", "lblCountOutReq", "lblCashNum"}) {
        auto* badge = window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(badge, nullptr) << name;
        window->indicator(QString::fromLatin1(name))->show();
        badge->setText(QStringLiteral("12"));
        QCoreApplication::processEvents();
        const QImage image = badge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int first = image.width(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        ASSERT_GE(last, 0) << name << " shows no digit";
        EXPECT_GE(first, 2) << name << ": the count touches its left edge";
        EXPECT_LE(last, image.width() - 3) << name << ": the count touches its right edge";
    }
}

} // namespace
