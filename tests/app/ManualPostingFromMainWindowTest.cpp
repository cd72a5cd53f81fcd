// From the main window as a pharmacist works: Manual Posting > In-Patient
// and > Out-Patient charge a demo patient's medicines by hand, and Print
// posts them and prints the charge slip.
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "shell/MainWindowFixture.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

namespace {

class ManualPostingFromMainWindow : public MainWindowFixture {
protected:
    void SetUp() override
    {
        load(site());
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHostID = QStringLiteral("WS01");
    }

    // Types an item name into the Code cell, picks it from the drug list,
    // then the dosage and the quantity, each committed with Enter.
    static void enterLine(posting::ManualPostingForm& f, int row, const QString& item, const QString& dosage,
                          const QString& quantity)
    {
        const ModalDriver drugs = ModalDriver::forName(QStringLiteral("frmListDrugs"), [item](QDialog&) {
            testsupport::chooseByKeys(item);
        });
        for (const auto& [col, text] : {std::pair{1, item}, {3, dosage}, {4, quantity}}) {
            testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
            testsupport::activate(f.window()); // after the drug list
        }
    }

    virtual QString site() const { return {}; }

    int stockCardRows(const QString& idNum)
    {
        return hospital_->scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ? "
                                                "AND ItemID IN ('PAR500', 'MET500')"),
                                 {idNum})
            .toInt();
    }
};

TEST_F(ManualPostingFromMainWindow, AnInPatientsChargesArePostedAndTheSlipPrinted)
{
    RecordingPrintSink printer;
    const int before = stockCardRows(QStringLiteral("24000101"));
    auto form = ModalDriver::forForm<posting::frmEntry>([this](posting::frmEntry& f) {
        testsupport::activate(f.window());
        testsupport::typeKeys(QStringLiteral("24000101"));
        testsupport::pressEnter();
        ASSERT_TRUE(f.patient().accepted) << boxes.prompts().join('|').toStdString();
        enterLine(f, 1, QStringLiteral("PAR500"), QStringLiteral("TID"), QStringLiteral("6"));
        enterLine(f, 2, QStringLiteral("MET500"), QStringLiteral("BID"), QStringLiteral("4"));
        ASSERT_TRUE(f.cmdPrintSave->isEnabled());
        testsupport::clickOn(f.cmdPrintSave);
        testsupport::clickOn(f.cmdClose);
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuManualInPatient")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(stockCardRows(QStringLiteral("24000101")), before + 2) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(printer.jobs.size(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("Paracetamol")) << printer.jobs[0].text().toStdString();
}

TEST_F(ManualPostingFromMainWindow, AnOutPatientsChargesArePostedAndTheSlipPrinted)
{
    RecordingPrintSink printer;
    const int before = stockCardRows(QStringLiteral("1001A"));
    auto form = ModalDriver::forForm<posting::frmEntryOP>([this](posting::frmEntryOP& f) {
        testsupport::activate(f.window());
        testsupport::typeKeys(QStringLiteral("1001A"));
        testsupport::pressEnter();
        ASSERT_TRUE(f.patient().accepted) << boxes.prompts().join('|').toStdString();
        enterLine(f, 1, QStringLiteral("MET500"), QStringLiteral("BID"), QStringLiteral("10"));
        testsupport::clickOn(f.cmdPrintSave);
        testsupport::clickOn(f.cmdClose);
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuManualOutPatient")));
    EXPECT_EQ(form.count(), 1);
    EXPECT_EQ(stockCardRows(QStringLiteral("1001A")), before + 1) << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(printer.jobs.size(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("REYES")) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("Metformin")) << printer.jobs[0].text().toStdString();
}

// HUXA's demo: an admission with a company is charged the item's rate B,
// so its charges can be posted there (entered with the keys alone).
class ManualPostingAtHuxa : public ManualPostingFromMainWindow {
protected:
    QString site() const override { return QStringLiteral("HUXA"); }
};

TEST_F(ManualPostingAtHuxa, ACompanyPatientIsChargedRateBAndCanBeSaved)
{
    auto form = ModalDriver::forForm<posting::frmEntry>([this](posting::frmEntry& f) {
        const ModalDriver drugs = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog& d) {
            testsupport::pressEnter(); // the one paracetamol found
            if (d.isVisible())
                d.reject();
        });
        testsupport::typeKeys(QStringLiteral("24000101"));
        testsupport::pressEnter();
        ASSERT_TRUE(f.patient().accepted);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        for (const char* typed : {"PAR500", "TID", "6"}) {
            testsupport::typeKeys(QString::fromLatin1(typed));
            testsupport::pressEnter();
        }
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, 6), "23.10"); // 6 at rate B 3.85
        EXPECT_TRUE(f.cmdSave->isEnabled());
        boxes.answer(vb::vbYes); // leaving the entry unsaved
        testsupport::pressEscape();
    });
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuManualInPatient")));
    EXPECT_EQ(form.count(), 1);
}

} // namespace
