// Report launching: the copies setting and its dialog, OpenReport by
// position and ShowReport to the printer or a viewer window.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/ui/SettingsStore.h"
#include "reports/frmChargeSlipCopies.h"
#include "reports/frmReportViewer.h"
#include "reports/ReportLaunch.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include "platform/vb/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReportLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::setSharedConnection(h.shared());
        clearCopies();
    }
    void TearDown() override
    {
        clearCopies();
        gReport.reset();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
        ui::resetDefaultForms();
    }
    static void clearCopies()
    {
        ui::deleteSetting(QStringLiteral("Pharma Module"), QStringLiteral("Settings"), QStringLiteral("ChargeSlipCopies"));
    }
    // A template with three positional parameters listing the items it is given.
    QString itemsTemplate(const QString& tableLocation = QStringLiteral("Build_File.dbo.tbInvMaster"))
    {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("ItemsByPosition.rpt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[parameters]\nFIRST : text\nSECOND : text\nTHIRD : text\n"
                               "[tables]\nItems = %1\n[query]\nSELECT ItemID, ItemName FROM {Items} "
                               "WHERE ItemID IN ({?FIRST}, {?SECOND}, {?THIRD}) ORDER BY ItemID\n"
                               "[title]\nItems {?FIRST}/{?SECOND}/{?THIRD}\n[columns]\nCode | ItemID\nName | ItemName\n")
                    .arg(tableLocation)
                    .toUtf8());
        return path;
    }

    testsupport::HospitalDb h;
    QTemporaryDir dir;
    ScriptedMessageBoxes boxes;
};

} // namespace

TEST_F(ReportLaunch, ChargeSlipCopiesFollowTheStoredNumberAndTheSiteRule)
{
    const struct {
        const char* stored; // nullptr: nothing stored
        const char* site;
        bool isOut;
        int copies;
    } cases[] = {
        {nullptr, "", false, 1}, {"0", "", false, 1}, {"3", "", false, 3}, {"3", "", true, 3},
        {"3", "ZEK", true, 2},   {"5", "ZEK", false, 5}, {nullptr, "ZEK", true, 2},
    };
    for (const auto& c : cases) {
        clearCopies();
        if (c.stored) reports::SaveChargeSlipCopiesSetting(QString::fromUtf8(c.stored));
        gClientName = QString::fromUtf8(c.site);
        EXPECT_EQ(reports::GetChargeSlipCopies(c.isOut), c.copies) << (c.stored ? c.stored : "-") << " " << c.site;
    }
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("two"));
    EXPECT_THROW(reports::GetChargeSlipCopies(false), vb::AppError); // reaches the print that asked
}

TEST_F(ReportLaunch, CopiesDialogEditsTheStoredNumberFromTheMenu)
{
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("3"));
    auto& dialog = ui::defaultForm<reports::frmChargeSlipCopies>();
    QString shown;
    ModalDriver driver = ModalDriver::forForm<reports::frmChargeSlipCopies>([&](reports::frmChargeSlipCopies& f) {
        shown = f.control<QLineEdit>(QStringLiteral("txtCopies"))->text();
        f.control<QSpinBox>(QStringLiteral("UpDown"))->stepUp(); // the spinner's own value, not 3 + 1
        f.control<QPushButton>(QStringLiteral("cmdOK"))->click();
    });
    dialog.fromMain = true;
    dialog.showModal();
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(reports::ChargeSlipCopiesSetting(), "2");
    EXPECT_FALSE(dialog.fromMain);
    EXPECT_EQ(dialog.NumCopies, 0);
}

TEST_F(ReportLaunch, CopiesDialogAtPrintTimeGivesTheNumberOrZeroWhenClosed)
{
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("3"));
    auto& dialog = ui::defaultForm<reports::frmChargeSlipCopies>();
    {
        QString shown;
        ModalDriver ok = ModalDriver::forForm<reports::frmChargeSlipCopies>([&](reports::frmChargeSlipCopies& f) {
            shown = f.control<QLineEdit>(QStringLiteral("txtCopies"))->text();
            f.control<QSpinBox>(QStringLiteral("UpDown"))->setValue(4);
            f.control<QPushButton>(QStringLiteral("cmdOK"))->click();
        });
        dialog.showModal();
        EXPECT_EQ(shown, "1");
        EXPECT_EQ(dialog.NumCopies, 4);
    }
    {
        ModalDriver closeBox = ModalDriver::forForm<reports::frmChargeSlipCopies>([](reports::frmChargeSlipCopies& f) { f.window()->close(); });
        dialog.showModal();
        EXPECT_EQ(dialog.NumCopies, 0);
    }
    EXPECT_EQ(reports::ChargeSlipCopiesSetting(), "3"); // untouched at print time

    // Typed: the number replaces the one shown, Enter is OK; only digits go
    // in, and a key that is none is refused with a word.
    ScriptedMessageBoxes boxes;
    for (const auto& [typedKeys, copies] : {std::pair{"2", 2}, {"1x", 1}}) {
        const char* typed = typedKeys; // a lambda takes a copy, not the binding
        ModalDriver typing = ModalDriver::forForm<reports::frmChargeSlipCopies>([&](reports::frmChargeSlipCopies& f) {
            testsupport::activate(f.window());
            testsupport::typeKeys(QString::fromLatin1(typed));
            testsupport::pressEnter();
        });
        dialog.showModal();
        EXPECT_EQ(typing.count(), 1);
        EXPECT_EQ(dialog.NumCopies, copies) << typed;
    }
    boxes.expectPrompts({"Please enter a number: digits, with one decimal point at most."});
    // No copies, or more than the spinner goes to, are refused at Enter and
    // the dialog stays for another number.
    for (const char* typed : {"0", ""}) {
        ModalDriver typing = ModalDriver::forForm<reports::frmChargeSlipCopies>([&](reports::frmChargeSlipCopies& f) {
            testsupport::activate(f.window());
            testsupport::pressKey(Qt::Key_Backspace);
            testsupport::typeKeys(QString::fromLatin1(typed));
            testsupport::pressEnter();
            EXPECT_TRUE(f.isLoaded()) << typed;
            f.window()->close();
        });
        dialog.showModal();
        EXPECT_EQ(dialog.NumCopies, 0) << typed;
    }
    boxes.expectPrompts({"Please enter a number: digits, with one decimal point at most.",
                         "Please enter a number of copies from 1 to 99 (a whole number).",
                         "Please enter the number of copies."});
}

TEST_F(ReportLaunch, OpenReportFillsByPositionAndPointsTablesAtInventory)
{
    h.drug(QStringLiteral("AMX500"), 8, 100, QStringLiteral("AMOXICILLIN"));
    h.drug(QStringLiteral("PAR500"), 3.5, 100, QStringLiteral("PARACETAMOL"));
    itemsTemplate();
    // The caller's separator and letter case need not match the file on disk.
    ASSERT_TRUE(reports::OpenReport(dir.path() + QStringLiteral("\\itemsbyposition.rpt"),
                                 {QStringLiteral("PAR500"), QStringLiteral("AMX500")}));
    ASSERT_TRUE(gReport);
    EXPECT_EQ(gReport->tableLocation(0), "Inventory.dbo.tbInvMaster");
    EXPECT_FALSE(gReport->hasValue(2));

    RecordingPrintSink printer;
    EXPECT_TRUE(reports::ShowReport(false, QString(), true, false));
    EXPECT_FALSE(gReport); // released by the direct print
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("AMX500 AMOXICILLIN\nPAR500 PARACETAMOL"));
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(ReportLaunch, OpenReportThatFailsSaysWhyAndLeavesNothingToPrint)
{
    EXPECT_FALSE(reports::OpenReport(itemsTemplate(QStringLiteral("tbInvMaster")), {}));
    EXPECT_FALSE(gReport);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains("names no database"));
    EXPECT_EQ(boxes.last().title, "Tolbrane");

    EXPECT_FALSE(reports::OpenReport(dir.path() + QStringLiteral("/Missing.rpt"), {}));
    EXPECT_TRUE(boxes.last().prompt.contains("Missing.rpt"));
    RecordingPrintSink printer;
    EXPECT_FALSE(reports::ShowReport(false, QString(), true, false)); // and says so
    boxes.expect("No report is open.");
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(ReportLaunch, ShowReportOpensAViewerWindowThatReleasesTheReport)
{
    h.drug(QStringLiteral("PAR500"), 3.5, 100, QStringLiteral("PARACETAMOL"));
    ASSERT_TRUE(reports::OpenReport(itemsTemplate(), {QStringLiteral("PAR500")}));
    QString caption;
    QString page;
    bool groupTree = true;
    ModalDriver viewer = ModalDriver::forForm<reports::frmReportViewervbModal>([&](reports::frmReportViewervbModal& f) {
        caption = f.window()->windowTitle();
        page = f.viewer()->document().pageText(0);
        groupTree = f.viewer()->isGroupTreeVisible();
    });
    EXPECT_TRUE(reports::ShowReport(false, QStringLiteral("Stock Card"), false, true));
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(caption, "Stock Card");
    EXPECT_FALSE(groupTree);
    EXPECT_TRUE(page.contains("PAR500 PARACETAMOL"));
    EXPECT_FALSE(gReport);
}
