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

using UnitDoseFromMainWindow = MainWindowFixture;

TEST_F(UnitDoseFromMainWindow, AutomaticDispensingPostsADemoPatientsOrders)
{
    load(QStringLiteral("QUOLB"));
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gHostID = QStringLiteral("WS01");
    gLocationID = QStringLiteral("20");
    showWindowForInput();
    click(QStringLiteral("_3.1"));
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

} // namespace
