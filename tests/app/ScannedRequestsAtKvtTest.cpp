// Site KVT with barcode checking on, on the site's demo: a ward request is
// scanned line by line into the scan box where the focus is, an admitted
// patient's as a senior out-patient's; Save tried while a line still lacks
// something names the line and what it lacks, and once it is given, saves.
#include "core/SiteSettings.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "shell/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace {

using namespace testsupport;

class ScannedRequestsAtKvt : public MainWindowFixture {
protected:
    // The site's settings as start-up reads them, barcode checking on.
    void siteSettings() override
    {
        sql(QStringLiteral("UPDATE Inventory.tbHospitalInfo SET IsCheckBarCode = 1"));
        ASSERT_TRUE(core::LoadHospitalInfo());
        core::LoadDiscountTypes();
        core::LoadHospitalSettings();
        gOptionsSeniorDiscount = 20;
    }

    void SetUp() override
    {
        load(QStringLiteral("KVT"));
        ASSERT_TRUE(gIsCheckBarCode);
    }

    // The patient's pending requests: ",17,18," ("" when none).
    QString pending(const char* patient)
    {
        return scalar("SELECT ',' || group_concat(RequestNum, ',') || ',' FROM Station.tbNurseCommunicationFile "
                      "WHERE IDNum = ? AND ifnull(RecordStatus, '') = ''",
                      {QLatin1String(patient)})
            .toString();
    }
    // The stock-card lines that answer these requests.
    int postedFor(const QString& requests)
    {
        return scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE instr(?, ',' || RequestNum || ',') > 0",
                      {requests})
            .toInt();
    }
};

// Each line scanned where the focus is (its keys and Enter in one burst),
// Save tried by a click and by its access key, the dosage typed into its
// cell, then Save.
TEST_F(ScannedRequestsAtKvt, SaveTriedTooSoonNamesTheLineAndWhatItLacks)
{
    struct Case {
        const char* patient;
        std::function<requests::frmCommEntry&()> open;
        const requests::RequestColumns& columns;
        QStringList barcodes;
        int lacking;
        const char* told;
    };
    const Case cases[] = {
        {"24000101",
         []() -> requests::frmCommEntry& {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             f.RequestedStationID = QStringLiteral("2F");
             f.PatientID = QStringLiteral("24000101");
             showForInput(f);
             return f;
         },
         requests::kInpatientColumns, {"4800016000015", "4800016000022", "4800016000114"}, 3,
         "Line 3 SYR5: no dosage"},
        // NAVARRO, a senior citizen: her request opens for scans like anyone's.
        {"1004A",
         []() -> requests::frmCommEntry& {
             auto& f = ui::defaultForm<requests::frmCommEntryOP>();
             f.StationName = QStringLiteral("Hemodialysis Unit");
             f.RequestedStationID = QStringLiteral("HD");
             f.PatientID = QStringLiteral("1004A");
             showForInput(f);
             return f;
         },
         requests::kOutpatientColumns, {"4800016000145", "4800016000107"}, 2, "Line 2 PNSS1L: no dosage"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.patient);
        const QString waiting = pending(k.patient);
        requests::frmCommEntry& f = k.open();
        const requests::RequestColumns& c = k.columns;
        ASSERT_EQ(f.flexMSEntry->rows(), k.barcodes.size() + 1);
        for (int r = 1; r <= k.barcodes.size(); ++r) {
            activate(f.window());
            ASSERT_EQ(focusedWidget(), f.txtEntry.data()) << "line " << r;
            pressKey(Qt::Key_A, Qt::ControlModifier);
            scanCode(k.barcodes[r - 1]);
            EXPECT_EQ(f.flexMSEntry->textMatrix(r, c.scanMark), "1") << "line " << r;
        }
        ASSERT_FALSE(f.cmdSave->isEnabled());

        const QString told = QStringLiteral("Nothing can be saved until every line is ready:\r\n") + k.told
            + QStringLiteral("\r\nGive each line what it lacks in its cells, or use Cancel Request or Delay Request "
                             "on it, then save.");
        clickOn(f.cmdSave);
        EXPECT_EQ(boxes.last().prompt, told);
        activate(f.window());
        pressAccelerator('s');
        EXPECT_EQ(boxes.boxes().size(), 2);
        EXPECT_EQ(boxes.last().prompt, told);
        EXPECT_TRUE(f.isLoaded());

        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), k.lacking, c.dosage, QStringLiteral("OD"));
        EXPECT_TRUE(f.cmdSave->isEnabled());
        pressAccelerator('s');
        EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
        EXPECT_TRUE(pending(k.patient).isEmpty());
        EXPECT_EQ(postedFor(waiting), k.barcodes.size());
        boxes.clear();
    }
}

// A line's item is not the one handed out: the item's own barcode scanned,
// Change Request takes that item for the line, priced for its quantity and
// in that item's antibiotic colour (none), not the requested one's.
TEST_F(ScannedRequestsAtKvt, AChangeRequestByTheNewItemsBarcodeTakesThatItemAndItsColour)
{
    auto& f = ui::defaultForm<requests::frmCommEntry>();
    f.RequestedStationID = QStringLiteral("2F");
    f.PatientID = QStringLiteral("24000101");
    showForInput(f);
    const requests::RequestColumns& c = requests::kInpatientColumns;
    ASSERT_EQ(f.flexMSEntry->textMatrix(2, c.code), "AMX500");
    ASSERT_TRUE(f.flexMSEntry->cellFontBoldAt(2, c.code)); // an antibiotic's class colour

    const ModalDriver change = ModalDriver::forForm<dialogs::frmMessageBoxBarCode>(
        [](dialogs::frmMessageBoxBarCode& d) { clickOn(d.cmdChange); });
    for (const char* scanned : {"4800016000015", "4800016000169"}) { // line 1's own, then Cetirizine's
        activate(f.window());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        scanCode(QString::fromLatin1(scanned));
    }
    EXPECT_EQ(change.count(), 1);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(f.flexMSEntry->textMatrix(2, c.code), "100201");
    EXPECT_TRUE(f.flexMSEntry->textMatrix(2, c.description).startsWith(QStringLiteral("Cetirizine")));
    EXPECT_EQ(f.flexMSEntry->textMatrix(2, c.amount).trimmed(), "84.00"); // 21 x 4.00
    EXPECT_EQ(f.flexMSEntry->textMatrix(2, c.scanMark), "1");
    for (int col : {c.code, c.description}) {
        EXPECT_FALSE(f.flexMSEntry->cellFontBoldAt(2, col)) << col;
        EXPECT_FALSE(f.flexMSEntry->cellForeColorAt(2, col).isValid()) << col;
    }

    // A scan that names no item changes nothing, and says so.
    ASSERT_EQ(f.flexMSEntry->textMatrix(3, c.code), "SYR5");
    activate(f.window());
    pressKey(Qt::Key_A, Qt::ControlModifier);
    scanCode(QStringLiteral("4800099999999"));
    EXPECT_EQ(change.count(), 2);
    boxes.expectPrompts({QStringLiteral("No item has the code or barcode 4800099999999: the line keeps its item. Scan "
                                        "the item again, or type its code.")});
    EXPECT_EQ(f.flexMSEntry->textMatrix(3, c.code), "SYR5");
    EXPECT_EQ(f.flexMSEntry->textMatrix(3, c.scanMark), "0");
}

} // namespace
