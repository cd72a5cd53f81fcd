// From the main window as a pharmacist works: Automatic Dispensing opens a
// demo patient's unit-dose orders for the day, and Print posts them on one
// charge slip and prints it.
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>

namespace {

class UnitDoseFromMainWindow : public MainWindowFixture {
protected:
    // The site's demo on the main window at Unit-Dose > All, as PH001 at WS01
    // dispensing from the main pharmacy.
    void openUnitDoseList(const QString& site)
    {
        load(site);
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        showWindowForInput();
        click(QStringLiteral("_3.1"));
    }
};

TEST_F(UnitDoseFromMainWindow, AutomaticDispensingPostsADemoPatientsOrders)
{
    openUnitDoseList(QStringLiteral("QUOLB"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(row, 0);
    testsupport::clickCell(&grid(), row, 1);
    ASSERT_TRUE(enabled(QStringLiteral("mnuAutoDispense")));

    RecordingPrintSink printer;
    QStringList oral, all;
    QString slip;
    auto form = ModalDriver::forForm<unitdose::frmUDEntry>([&](unitdose::frmUDEntry& f) {
        auto codes = [&f] {
            QStringList list;
            for (int r = 1; r < f.flexMSEntry->rows(); ++r)
                list << f.flexMSEntry->textMatrix(r, unitdose::col::kCode);
            return list;
        };
        oral = codes();
        testsupport::clickOn(f.Option1); // "All" adds the injectable
        all = codes();
        testsupport::clickOn(f.Option2);
        slip = f.lblPatInfo[5]->text().trimmed();
        testsupport::clickOn(f.cmdPrintSave);
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuAutoDispense")));
    ASSERT_EQ(form.count(), 1) << boxes.prompts().join('|').toStdString();

    // The stopped losartan is never listed.
    EXPECT_EQ(oral, (QStringList{"AMX500", "MET500", "PAR500"}));
    EXPECT_EQ(all, (QStringList{"AMX500", "CEF750", "MET500", "PAR500"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' AND RefNum = ? "
                     "AND UnitDoseCode = 'UD' AND SourceKind = 2",
                     {slip})
                  .toInt(),
              3);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains(slip));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// A Discontinue closes the ward's copy of the order at once and the
// pharmacy's with the save. Left unsaved (Esc, Yes), the order is listed
// again at the next opening, and no save charges it: Print refuses it, names
// the next step, and Discontinue then closes the pharmacy's copy with it.
TEST_F(UnitDoseFromMainWindow, AnOrderDiscontinuedWithoutASaveIsNeverCharged)
{
    openUnitDoseList(QStringLiteral("WEZ"));
    const int row = rowWith(1, QStringLiteral("24000103"));
    ASSERT_GT(row, 0);

    const auto status = [this](const char* table) {
        return scalar(QStringLiteral("SELECT ifnull(RecordStatus, '') FROM %1 WHERE IdNum = '24000103' AND "
                                     "ItemID = 'OME20'")
                          .arg(QLatin1String(table)))
            .toString();
    };
    const auto charges = [this] {
        return scalar("SELECT count(*) || '|' || ifnull(sum(Amount), 0) FROM Inventory.tbInvStockCard WHERE "
                      "IdNum = '24000103' AND ItemID = 'OME20'")
            .toString();
    };
    const QString charged = charges();
    const auto lineOf = [](unitdose::frmUDEntry& f, const QString& item) {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, unitdose::col::kCode) == item)
                return r;
        return -1;
    };
    const auto discontinue = [&](unitdose::frmUDEntry& f) {
        const int line = lineOf(f, QStringLiteral("OME20"));
        ASSERT_GT(line, 0) << "OME20 is not listed";
        testsupport::clickCell(f.flexMSEntry, line, unitdose::col::kCode);
        boxes.answer(vb::vbYes); // sure to discontinue
        testsupport::clickOn(f.cmdDiscontinue);
    };

    auto first = ModalDriver::forForm<unitdose::frmUDEntry>([&](unitdose::frmUDEntry& f) {
        discontinue(f);
        boxes.answer(vb::vbYes); // "Data will not be saved": leave anyway
        testsupport::pressEscape();
        EXPECT_FALSE(f.isLoaded());
    });
    testsupport::doubleClickCell(&grid(), row, 1); // WEZ opens a unit-dose patient with a double click
    ASSERT_EQ(first.count(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(status("Station.tbNurseUnitDose"), "R");
    EXPECT_EQ(status("Inventory.tbPharmaUnitDose"), "");

    RecordingPrintSink printer;
    auto second = ModalDriver::forForm<unitdose::frmUDEntry>([&](unitdose::frmUDEntry& f) {
        const int line = lineOf(f, QStringLiteral("OME20"));
        ASSERT_GT(line, 0) << "the pharmacy's open order is listed again";
        testsupport::clickOn(f.cmdPrintSave);
        EXPECT_TRUE(f.isLoaded());
        const QString refused = boxes.last().prompt;
        EXPECT_TRUE(refused.contains(QStringLiteral("Line %1: OME20 is discontinued on the ward.").arg(line)))
            << refused.toStdString();
        EXPECT_TRUE(refused.contains(QStringLiteral("Discontinue these lines"))) << refused.toStdString();
        EXPECT_EQ(charges(), charged);
        EXPECT_TRUE(printer.jobs.isEmpty());

        discontinue(f);
        testsupport::clickOn(f.cmdPrintSave);
        EXPECT_FALSE(f.isLoaded());
    });
    testsupport::doubleClickCell(&grid(), rowWith(1, QStringLiteral("24000103")), 1);
    ASSERT_EQ(second.count(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(charges(), charged);
    EXPECT_EQ(status("Inventory.tbPharmaUnitDose"), "R");
    EXPECT_EQ(scalar("SELECT DiscBy FROM Inventory.tbPharmaUnitDose WHERE IdNum = '24000103' AND ItemID = 'OME20'")
                  .toString(),
              "PH001");
}

// A discontinued line takes no dose: its quantity cell opens no editor, so a
// figure typed there cannot go into the line unseen under the filler.
TEST_F(UnitDoseFromMainWindow, ADiscontinuedLineOpensNoCellToType)
{
    openUnitDoseList(QStringLiteral("WEZ"));
    const int row = rowWith(1, QStringLiteral("24000103"));
    ASSERT_GT(row, 0);
    auto form = ModalDriver::forForm<unitdose::frmUDEntry>([&](unitdose::frmUDEntry& f) {
        int line = -1;
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, unitdose::col::kCode) == QLatin1String("OME20"))
                line = r;
        ASSERT_GT(line, 0) << "OME20 is not listed";
        testsupport::clickCell(f.flexMSEntry, line, unitdose::col::kCode);
        boxes.answer(vb::vbYes); // sure to discontinue
        testsupport::clickOn(f.cmdDiscontinue);
        const QString filler = f.flexMSEntry->textMatrix(line, unitdose::col::kQuantity);
        const qsizetype boxesBefore = boxes.boxes().size();

        testsupport::clickCell(f.flexMSEntry, line, unitdose::col::kQuantity);
        EXPECT_FALSE(f.editor()->isOpen() && f.editor()->editRow() == line);
        testsupport::typeKeys(QStringLiteral("6"));
        testsupport::pressKey(Qt::Key_Right);
        EXPECT_EQ(f.flexMSEntry->textMatrix(line, unitdose::col::kQuantity), filler);
        EXPECT_EQ(boxes.boxes().size(), boxesBefore) << boxes.prompts().join('|').toStdString();

        boxes.answer(vb::vbYes); // "Data will not be saved": leave anyway
        testsupport::pressEscape();
    });
    testsupport::doubleClickCell(&grid(), row, 1);
    ASSERT_EQ(form.count(), 1) << boxes.prompts().join('|').toStdString();
}

} // namespace
