// A ward request under faults: no entry or save without a patient, a slip
// that does not print after it was posted, a save rolled back halfway, a
// cancel the database did not carry out, the out-patient print rows written
// whole or not at all, and a quantity that is a number and nothing else.
#include "OutPatientFixture.h"
#include "core/EnteredFigures.h"

#include "dialogs/frmOverStock.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/AppError.h"
#include "reports/ReportLaunch.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QClipboard>

using namespace requests;

namespace {


// A printer that fails the first `failures` jobs, then prints.
class FailingPrintSink final : public report::PrintSink {
public:
    explicit FailingPrintSink(int failures) : failures_(failures), previous_(report::setPrintSink(this)) {}
    ~FailingPrintSink() override { report::setPrintSink(previous_); }
    QString print(const report::Document& document, const report::PrintJob&) override
    {
        if (failures_-- > 0)
            throw vb::AppError(482, QStringLiteral("Printer error."));
        printed << document.text();
        return QStringLiteral("test printer");
    }
    QStringList printed;

private:
    int failures_;
    report::PrintSink* previous_;
};

} // namespace

class SavingUnderFaults : public OutPatientFixture {
protected:
    using OutPatientFixture::cell;
    using RequestsFixture::cell;
    int stockCardLinesOf(const char* patient)
    {
        return scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {QString::fromLatin1(patient)});
    }
    void failPosting(const char* item)
    {
        hospital_.sql(QStringLiteral("CREATE TEMP TRIGGER failItem BEFORE INSERT ON Inventory.tbInvStockCard "
                                     "WHEN NEW.ItemID = '%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                          .arg(QString::fromLatin1(item)));
    }
};

TEST_F(SavingUnderFaults, NoEntryOrSaveWithoutAPatient)
{
    auto& f = open(QStringLiteral("99999999"));
    EXPECT_FALSE(grid(f).isEnabled());
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    EXPECT_FALSE(f.cmdCancel->isEnabled());
    // A click on the line opens no editor, and what is typed and saved posts nothing.
    testsupport::clickCell(f.flexMSEntry, 1, ipc.code);
    EXPECT_NE(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::typeKeys("PAR500");
    {
        // The keys went to the doctor's box, whose Enter looks the doctor up:
        // no doctor has that code, so the doctor list opens; it is closed.
        const ModalDriver doctors = ModalDriver::forName(QStringLiteral("clsDoctorList"), [](QDialog&) {});
        testsupport::pressEnter();
    }
    EXPECT_EQ(f.txtDocCode->text(), "PAR500");
    // Save tried by a click or its key says why it is off, and saves nothing.
    testsupport::clickOn(f.cmdSave);
    testsupport::pressAccelerator(QLatin1Char('s'));
    const QString noPatient = QStringLiteral("There is no patient on this request: nothing can be saved.");
    boxes_.expectPrompts({noPatient + QStringLiteral("\r\nClose the window with Exit."),
                          noPatient + QStringLiteral("\r\nClose the window with Exit.")});
    // Nor does the save itself, should anything reach it (no key or click can).
    f.cmdSave_Click();
    EXPECT_EQ(boxes_.last().prompt, "There is no patient on this request: nothing can be saved.");
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"), 0);
    // Nothing on it to lose: Exit closes without a question.
    const qsizetype told = boxes_.boxes().size();
    testsupport::clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(boxes_.boxes().size(), told) << boxes_.prompts().join('|').toStdString();

    auto& op = openOP(QStringLiteral("NOSUCH1X"));
    EXPECT_FALSE(op.cmdSave->isEnabled());
    EXPECT_FALSE(op.cmdPrintSave->isEnabled());
    EXPECT_FALSE(op.flexMSEntry->isEnabled());
}

TEST_F(SavingUnderFaults, ASlipThatDoesNotPrintStaysPostedAndIsOfferedAgain)
{
    gMaximumReceiptEntry = 1;
    hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    auto& f = open();
    FailingPrintSink printer(2);
    boxes_.answer({vb::vbNo, vb::vbYes});
    testsupport::clickOn(f.cmdPrintSave);

    // Both slips were posted although the printer failed: the second pass ran.
    EXPECT_EQ(stockCardLinesOf(kAdm), 2);
    const QStringList offers = boxes_.prompts().filter("could not be printed");
    ASSERT_EQ(offers.size(), 2) << qPrintable(boxes_.prompts().join('|'));
    EXPECT_TRUE(offers[0].contains("Printer error.")) << qPrintable(offers[0]);
    // The first was declined; the second printed on the second try.
    ASSERT_EQ(printer.printed.size(), 1);
    EXPECT_TRUE(printer.printed[0].contains("AMX250"));
    // The request is done: the main window refreshes its list.
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
}

TEST_F(SavingUnderFaults, ACopiesSettingBelowOneIsReportedNotSilent)
{
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("-2"));
    hospital_.wardRequest(kAdm, "PAR500", 2);
    auto& f = open();
    RecordingPrintSink printer;
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdPrintSave);
    reports::SaveChargeSlipCopiesSetting(QStringLiteral("1"));
    EXPECT_TRUE(boxes_.last().prompt.contains("asks for -2 copies")) << qPrintable(boxes_.last().prompt);
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(stockCardLinesOf(kAdm), 1);
}

TEST_F(SavingUnderFaults, ARolledBackSaveStillAsksBeforeClosing)
{
    hospital_.wardRequest(kAdm, "PAR500", 2);
    auto& f = open();
    failPosting("PAR500");
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("disk full");
    EXPECT_FALSE(f.LinesSaved);
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdClose);
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    EXPECT_TRUE(f.isLoaded());
}

TEST_F(SavingUnderFaults, ACancelThatChangedNothingLeavesTheLine)
{
    hospital_.drug("VIT100", 2.00, 500);
    const qint64 par = hospital_.wardRequest(kAdm, "PAR500", 2);
    hospital_.wardRequest(kAdm, "AMX250", 1);
    gMaximumReceiptEntry = 1;
    auto& f = open();
    // A substitute takes the line's place: the request names another item.
    {
        auto stock = overStock("find");
        auto large = overQty(true); // 200 is also a large quantity
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("VIT100"));
        });
        commit(f, 1, ipc.issued, "200");
    }
    ASSERT_EQ(cell(f, 1, ipc.code), "VIT100");
    const auto cancelChangesNothing = [&] {
        testsupport::clickCell(f.flexMSEntry, 1, ipc.code);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(f.cmdCancel);
        EXPECT_TRUE(boxes_.last().prompt.startsWith("Nothing was cancelled")) << qPrintable(boxes_.last().prompt);
        EXPECT_EQ(cell(f, 1, ipc.dosage), "TID");
    };
    // A save refused on its second slip posts neither.
    failPosting("AMX250");
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("disk full");
    ASSERT_EQ(cell(f, 1, ipc.postedMark), "");
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard"), 0);
    // A line posted by a save that left the other (its item gone from the
    // shelf meanwhile) keeps its charge and its mark.
    hospital_.sql("DROP TRIGGER failItem");
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = 'AMX250'");
    testsupport::clickOn(f.cmdSave);
    boxes_.expect("The item of line(s) 2 was not found at this location, so the line(s) were not posted. Please "
                  "change or cancel the item and save again.");
    ASSERT_EQ(cell(f, 1, ipc.postedMark), "P");
    cancelChangesNothing();
    EXPECT_EQ(cell(f, 1, ipc.postedMark), "P");
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?", {par})
                  .toString(),
              "P");
}

TEST_F(SavingUnderFaults, OutPatientPrintRowsAreWrittenWholeOrNotAtAll)
{
    account(false);
    request("PAR500", 3);
    request("AMX250", 2);
    auto& f = openOP();
    hospital_.sql("CREATE TEMP TRIGGER failPrint BEFORE INSERT ON Inventory.tbPharmaChargePrint "
                  "WHEN NEW.ItemID = 'AMX250' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    RecordingPrintSink printer;
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(stockCardLines(), 2); // posted all the same
    EXPECT_TRUE(boxes_.last().prompt.contains("could not be printed")) << qPrintable(boxes_.last().prompt);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE IdNum = ?", {QString::fromLatin1(kOpd)}),
              0);
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(SavingUnderFaults, AQuantityIsTheNumberShownAndNothingElse)
{
    hospital_.wardRequest(kAdm, "PAR500", 2);
    auto& f = open();
    testsupport::clickCell(f.flexMSEntry, 1, ipc.issued);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys("1,2e3x-");
    EXPECT_EQ(f.txtEntry->text(), "123");
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral("5abc"));
    testsupport::pressKey(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtEntry->text(), "");
    // Each key and the paste refused with a word.
    for (int refused = 0; refused < 5; ++refused)
        boxes_.expect(vb::notAFigureMessage());

    // Text no key or paste gets past the editor, put there whole as a
    // program could: Enter refuses it too, the editor with the figure
    // rule's word, the form an empty quantity.
    for (const char* text : {"1,000", "5abc", "1e2", "-3", "100000", ""}) {
        SCOPED_TRACE(text);
        testsupport::clickCell(f.flexMSEntry, 1, ipc.issued);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        f.txtEntry->setText(QString::fromLatin1(text));
        testsupport::pressEnter();
        const vb::TypedFigure figure = vb::readFigure(QString::fromLatin1(text), core::figures::quantity());
        EXPECT_EQ(boxes_.last().prompt, *text ? figure.refusal : QStringLiteral("Please enter a valid quantity."));
        EXPECT_EQ(cell(f, 1, ipc.issued), "2");
    }
    commit(f, 1, ipc.issued, "7");
    EXPECT_EQ(cell(f, 1, ipc.issued), "7");
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(scalarInt("SELECT Quantity FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500'"), 7);
}
