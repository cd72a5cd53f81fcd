// The take-home request form as a pharmacist uses it on the demo hospital:
// the patient's take-home requests listed and priced, the refill question,
// the save's passes with the take-home requests marked, a request another
// workstation dispensed first, a cancelled request, and Print/Save with the
// charge slip and the prescriptions.
#include "TakeHomeFormFixture.h"
#include "homemeds/frmCommEntryPres.h"

#include "core/Components.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "requests/RequestGrid.h"
#include "hospital/db/HospitalData.h"
#include "support/OverStockAnswers.h"
#include "support/PharmacyChoice.h"
#include "support/PrintSink.h"
#include "support/SecondSessionBefore.h"
#include "support/UserInput.h"
#include "posted/frmListPosted.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <memory>

namespace {

using homemeds::frmCommEntryPres;
const requests::RequestColumns c = requests::kInpatientColumns;
const QString kAdm = QStringLiteral("24000101");

class TakeHomeForm : public TakeHomeFormFixture {
protected:
    void SetUp() override
    {
        TakeHomeFormFixture::SetUp();
        lastCard_ = count(QStringLiteral("SELECT ifnull(max(StockCardID), 0) FROM Inventory.tbInvStockCard"));
    }

    frmCommEntryPres& open() { return openForInput(); }
    // As the main window opens it, shown and active for keys and clicks.
    static frmCommEntryPres& openForInput(const QString& patient = kAdm, const QString& station = QStringLiteral("2F"))
    {
        auto& f = ui::defaultForm<frmCommEntryPres>();
        f.isHomeMed = true;
        f.RequestedStationID = station;
        f.PatientID = patient;
        testsupport::showForInput(f);
        return f;
    }
    static QString cell(frmCommEntryPres& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }
    // A click on the cell, the text typed over what it holds, and Enter.
    static void commit(frmCommEntryPres& f, int row, int col, const QString& text)
    {
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }
    QString takeHome(const char* item, const char* field) const
    {
        return hospital_
            .scalar(QStringLiteral("SELECT ifnull(%1, '') FROM Station.tbNurseHomeMeds WHERE IdNum = ?1 AND ItemID = ?2")
                        .arg(QLatin1String(field)),
                    {kAdm, QLatin1String(item)})
            .toString();
    }
    QString slipOf(const char* item) const
    {
        return hospital_
            .scalar(QStringLiteral("SELECT RefNum FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND ItemID = ?2 "
                                   "ORDER BY StockCardID DESC"),
                    {kAdm, QLatin1String(item)})
            .toString();
    }
    // The patient's stock-card lines written since the test began.
    int postedLines() const
    {
        return count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND "
                                    "StockCardID > ?2"),
                     {kAdm, lastCard_});
    }
    int wardRequestsWaiting() const
    {
        return count(QStringLiteral("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE IDNum = ?1 AND "
                                    "ifnull(trim(RecordStatus), '') = ''"),
                     {kAdm});
    }

    int lastCard_ = 0;
};

TEST_F(TakeHomeForm, ListsThePatientsTakeHomeRequestsPricedAndNotYetSaved)
{
    auto& f = open();
    EXPECT_EQ(f.window()->windowTitle(), "Communication File Entry");
    ASSERT_EQ(f.flexMSEntry->rows(), 3); // the ward's own requests are not listed here
    EXPECT_EQ(cell(f, 1, c.code), "LOS50");
    EXPECT_EQ(cell(f, 1, c.requested), "30");
    EXPECT_EQ(cell(f, 1, c.issued), "30");
    EXPECT_EQ(cell(f, 1, c.amount), "540.00");
    EXPECT_EQ(cell(f, 2, c.code), "PAR500");
    EXPECT_EQ(cell(f, 2, c.amount), "35.00");
    EXPECT_EQ(f.lblPatInfo[7]->text(), " 24000101");
    EXPECT_EQ(f.lblPatInfo[4]->text().trimmed(), "2F (201)");
    EXPECT_EQ(f.txtDocCode->text(), "D001");
    EXPECT_EQ(f.lblPatInfo[6]->text().trimmed(), "575.00");
    // The form opens on its lines, which can be saved as they are.
    EXPECT_EQ(f.window()->focusWidget(), f.txtEntry.data());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPinrtPresSave->isVisible());
    EXPECT_FALSE(f.cmdDelay->isVisible());
}

TEST_F(TakeHomeForm, AQuantityAboveWhatIsLeftForRefillIsAskedFirst)
{
    auto& f = open();
    boxes_.answer(vb::vbNo);
    commit(f, 1, c.issued, "31");
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.boxes()[0].prompt,
              "Quantity of item to be dispensed is more than the number of item left for refill. Patient  has 30 "
              "item/s left for refill. DO YOU WANT TO CONTINUE?");
    EXPECT_EQ(boxes_.boxes()[0].title, "DO YOU WANT TO CONTINUE?");
    EXPECT_EQ(f.txtEntry->text(), "0");
    EXPECT_EQ(cell(f, 1, c.issued), "30");

    boxes_.answer(vb::vbYes);
    commit(f, 1, c.issued, "31");
    EXPECT_EQ(cell(f, 1, c.issued), "31");
    EXPECT_EQ(cell(f, 1, c.amount), "558.00");

    commit(f, 1, c.issued, "20"); // within what is left: no question
    EXPECT_EQ(boxes_.boxes().size(), 2);
    EXPECT_EQ(cell(f, 1, c.issued), "20");
}

TEST_F(TakeHomeForm, EachSlipOfASaveHasItsOwnNumberAndMarksTheRequestsItDispensed)
{
    gMaximumReceiptEntry = 1;
    const int wardWaiting = wardRequestsWaiting();
    auto& f = open();
    boxes_.answer(vb::vbYes);
    commit(f, 1, c.issued, "31"); // an over-issue the pharmacist allowed
    commit(f, 2, c.issued, "4");  // part of what was asked
    testsupport::clickOn(f.cmdSave);

    EXPECT_TRUE(boxes_.prompts().filter("not").isEmpty()) << boxes_.prompts().join('|').toStdString();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
    EXPECT_EQ(postedLines(), 2);
    const QString first = slipOf("LOS50");
    const QString second = slipOf("PAR500");
    EXPECT_NE(first, second);
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
    EXPECT_EQ(takeHome("LOS50", "ReferenceNum"), first);
    EXPECT_EQ(takeHome("PAR500", "RecordStatus"), ""); // still waiting for the rest
    EXPECT_EQ(takeHome("PAR500", "ReferenceNum"), second);
    // The ward's own request of the same item is left alone.
    EXPECT_EQ(wardRequestsWaiting(), wardWaiting);
}

TEST_F(TakeHomeForm, TheFirstSlipGoesUnderTheNumberKeptOnTheTakeHomeRows)
{
    hospital_.sql("UPDATE Station.tbNurseHomeMeds SET ReferenceNum = '0007777' WHERE IdNum = '24000101'");
    const QString counter = gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip();
    auto& f = open();
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(slipOf("LOS50"), "0007777");
    EXPECT_EQ(slipOf("PAR500"), "0007777");
    // No number is taken from the counter that the slip does not use.
    EXPECT_EQ(gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip(), counter);
}

// A take-home dispensed in two sittings goes on one slip, the number kept on
// the patient's take-home rows. Each sitting's paper lists what that sitting
// dispensed, asks for its total and names who issued it (the second sitting
// another pharmacist's, signed in meanwhile); the second takes no number from
// the counter, so the next slip is the counter's next number.
TEST_F(TakeHomeForm, EachSittingOnTheSlipKeptPrintsItsOwnLinesAndTotal)
{
    gClientName = QStringLiteral("ZQ");
    const QString adm = QStringLiteral("24000102");
    const auto orderMetformin = [&](const char* at) {
        return hospital_.data().homeMedicine({adm, QStringLiteral("MET500"), 14, true, QStringLiteral("3F"),
                                              QStringLiteral("BID"), {}, QStringLiteral("NS001"),
                                              QLatin1String(at), QStringLiteral("D002")});
    };
    RecordingPrintSink printer;
    // Print/Save of what the form lists, the first line issued as given; the
    // charge slip it printed.
    const auto printSave = [&](const QString& issued) {
        auto& f = openForInput(adm, QStringLiteral("3F"));
        EXPECT_EQ(cell(f, 1, c.code), "MET500");
        if (!issued.isEmpty())
            commit(f, 1, c.issued, issued);
        const qsizetype before = printer.jobs.size();
        testsupport::clickOn(f.cmdPinrtPresSave);
        EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
        for (qsizetype i = before; i < printer.jobs.size(); ++i)
            if (printer.jobs[i].name().startsWith(QLatin1String("ChargeSlip")))
                return printer.jobs[i].text();
        ADD_FAILURE() << "no charge slip was printed";
        return QString();
    };
    const auto slipOfMetformin = [&] {
        return hospital_
            .scalar("SELECT group_concat(DISTINCT RefNum) FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND "
                    "ItemID = 'MET500' AND StockCardID > ?2",
                    {adm, lastCard_})
            .toString();
    };

    const qint64 first = orderMetformin("2024-07-03 09:00:00");
    const QString firstPaper = printSave(QStringLiteral("7"));
    const QString slip = slipOfMetformin();
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_TRUE(firstPaper.contains("Total Amount: 42.00")) << firstPaper.toStdString();
    // Issued by the pharmacist who posted it, never the nurse who ordered it.
    EXPECT_TRUE(firstPaper.contains(QRegularExpression(QStringLiteral("Issued by: PH001 +Encoded by:"))))
        << firstPaper.toStdString();

    // The ward cancels the order and writes it again for 14.
    hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X' WHERE RequestNum = ?1", {first});
    orderMetformin("2024-07-03 10:00:00");
    const QString counter = gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip();
    gEmployeeCode = QStringLiteral("PH003");
    gEmployeeName = QStringLiteral("REYES, ANA");
    const QString paper = printSave({});
    EXPECT_EQ(slipOfMetformin(), slip);
    EXPECT_TRUE(paper.contains("Charge Slip No.: " + slip)) << paper.toStdString();
    EXPECT_EQ(paper.count(QStringLiteral("Metformin")), 1) << paper.toStdString();
    EXPECT_TRUE(paper.contains("Total Amount: 84.00")) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QRegularExpression(QStringLiteral("Issued by: PH003 +Encoded by:")))) << paper.toStdString();
    EXPECT_EQ(gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip(), counter);
}

TEST_F(TakeHomeForm, ARequestAnotherWorkstationDispensedFirstPostsNothingOfItsSlip)
{
    for (bool inPart : {false, true}) {
        SCOPED_TRACE(inPart ? "in part" : "whole");
        hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = NULL, ReferenceNum = NULL "
                      "WHERE IdNum = '24000101'");
        auto& f = openForInput();
        // What the other workstation's posting left behind.
        const QString slip = inPart ? QStringLiteral("0005556") : QStringLiteral("0005555");
        if (inPart)
            hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                          "Amount, UserID, RequestNum, SourceKind) SELECT 'H24000101', IdNum, ItemID, "
                          "'2024-07-03 10:00:00', ?1, 4, 14, 'PH002', RequestNum, 1 FROM Station.tbNurseHomeMeds "
                          "WHERE IdNum = '24000101' AND ItemID = 'PAR500'",
                          {slip});
        hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = ?1, ReferenceNum = ?2 "
                      "WHERE IdNum = '24000101' AND ItemID = 'PAR500'",
                      {inPart ? QString() : QStringLiteral("P"), slip});
        lastCard_ = count(QStringLiteral("SELECT ifnull(max(StockCardID), 0) FROM Inventory.tbInvStockCard"));
        testsupport::pressAccelerator('s');
        boxes_.expect("These requests are no longer pending, so the slip was not posted:");
        ASSERT_EQ(boxes_.boxes().size(), 1);
        EXPECT_TRUE(boxes_.boxes()[0].prompt.contains("Line 2: PAR500 was already posted on charge slip " + slip + "."))
            << boxes_.boxes()[0].prompt.toStdString();
        EXPECT_EQ(postedLines(), 0);
        EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "");
        ASSERT_TRUE(f.isLoaded());
        // Only Exit is left, and Esc leaves the patient without asking about
        // lines that can no longer be saved.
        EXPECT_FALSE(f.cmdSave->isEnabled() || f.cmdPrintSave->isEnabled() || f.cmdCancel->isEnabled());
        boxes_.clear();
        testsupport::pressEscape();
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
        EXPECT_FALSE(f.isLoaded());
        boxes_.clear();
    }
}

// Cancel Request withdraws the take-home request of the line, and only it:
// the ward's own request of the same item stays pending, at every site.
TEST_F(TakeHomeForm, CancelRequestWithdrawsTheTakeHomeRequestAndTheSaveSkipsIt)
{
    // ZQ cancels by the request's kind; elsewhere by the request's number.
    for (const char* site : {"", "ZQ"}) {
        SCOPED_TRACE(site);
        gClientName = QString::fromLatin1(site);
        // The orders as the ward wrote them, nothing issued yet.
        hospital_.sql("DELETE FROM Inventory.tbInvStockCard WHERE StockCardID > ?1", {lastCard_});
        hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = NULL, ReferenceNum = NULL, ProcessBy = NULL "
                      "WHERE IdNum = ?1",
                      {kAdm});
        const int wardWaiting = wardRequestsWaiting();
        auto& f = openForInput();
        testsupport::clickCell(f.flexMSEntry, 2, c.code);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(f.cmdCancel);
        EXPECT_EQ(boxes_.last().prompt, "Are you sure to cancel the request?");
        EXPECT_EQ(cell(f, 2, c.dosage), "CANCELLED");
        EXPECT_EQ(takeHome("PAR500", "RecordStatus"), "X");
        EXPECT_EQ(wardRequestsWaiting(), wardWaiting);

        testsupport::pressAccelerator('s');
        EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
        EXPECT_EQ(postedLines(), 1) << boxes_.prompts().join('|').toStdString();
        EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
        EXPECT_EQ(takeHome("PAR500", "RecordStatus"), "X");
        boxes_.clear();
    }
}

// At ZQ the cancel call reaches every waiting order of the item, a refill
// included: with a refill of the item waiting, the line's own order is
// withdrawn by its number, nothing is asked, and the refill stays.
TEST_F(TakeHomeForm, AtZQCancelOfATakeHomeOrderLeavesTheRefillOfTheItem)
{
    gClientName = QStringLiteral("ZQ");
    const QString refill = QString::number(
        hospital_.data().homeMedicine({kAdm, QStringLiteral("LOS50"), 30, false, QStringLiteral("2F")}));
    auto state = [&](const QString& number) {
        return hospital_
            .scalar("SELECT ifnull(RecordStatus, '') || ':' || ifnull(ReferenceNum, '') FROM Station.tbNurseHomeMeds "
                    "WHERE RequestNum = ?1",
                    {number})
            .toString();
    };
    auto& f = openForInput();
    ASSERT_EQ(cell(f, 1, c.code), "LOS50");
    const QString own = cell(f, 1, c.requestNumber);
    testsupport::clickCell(f.flexMSEntry, 1, c.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    boxes_.expectPrompts({"Are you sure to cancel the request?"});
    EXPECT_EQ(cell(f, 1, c.dosage), "CANCELLED");
    EXPECT_EQ(state(own), "X:");
    EXPECT_EQ(state(refill), ":");

    testsupport::pressAccelerator('s');
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(postedLines(), 1);
    EXPECT_EQ(takeHome("PAR500", "RecordStatus"), "P");
    EXPECT_EQ(state(refill), ":");
}

TEST_F(TakeHomeForm, PrintSaveAtZQPrintsTheSlipThenOnePrescriptionPerLineWithWhatWasIssued)
{
    gClientName = QStringLiteral("ZQ");
    RecordingPrintSink printer;
    auto& f = openForInput();
    testsupport::clickCell(f.flexMSEntry, 2, c.issued);
    testsupport::typeKeys(QStringLiteral("7"));
    testsupport::pressEnter();
    // Alt+P is Print/Save, as on the ward's request form.
    testsupport::pressAccelerator(QLatin1Char('p'));

    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(postedLines(), 2);
    ASSERT_EQ(printer.jobs.size(), 3) << boxes_.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains(slipOf("LOS50")));
    EXPECT_TRUE(printer.jobs[1].text().contains("Losartan"));
    EXPECT_TRUE(printer.jobs[1].text().contains("30"));
    // 7 of the 10 asked were issued: the prescription says 7, and neither
    // the take-home order nor the ward's own request of the item changed.
    EXPECT_TRUE(printer.jobs[2].text().contains("Paracetamol"));
    EXPECT_TRUE(printer.jobs[2].text().contains("Quantity: 7")) << printer.jobs[2].text().toStdString();
    EXPECT_EQ(takeHome("PAR500", "Quantity"), "10");
    EXPECT_EQ(hospital_.scalar("SELECT Quantity FROM Station.tbNurseCommunicationFile WHERE IDNum = ?1 AND "
                               "ItemID = 'PAR500'",
                               {kAdm})
                  .toString(),
              "6");
}

// Print/Save at ZQ whose doctor in the header has no prescription of the
// patient: the lines are saved and the slip printed, and the word says only
// the prescription is missing and whose it is; it names no Print
// Prescription, as the form closes over orders no longer waiting.
TEST_F(TakeHomeForm, PrintSaveAtZQWithoutThePrescriptionsDoctorSaysOnlyThePrescriptionIsMissing)
{
    gClientName = QStringLiteral("ZQ");
    hospital_.data().doctor(QStringLiteral("D009"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    RecordingPrintSink printer;
    auto& f = openForInput();
    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D009"));
    testsupport::pressEnter();

    boxes_.expect("No prescription was printed: this patient has no take-home prescription of doctor D009. This "
                  "patient's take-home prescription is doctor D001's.");
    testsupport::pressAccelerator(QLatin1Char('p'));
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(postedLines(), 2);
    ASSERT_EQ(printer.jobs.size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains(slipOf("LOS50")));
}

// A second sitting at ZQ hands out the prescriptions of what it dispenses:
// the orders the first sitting dispensed had theirs then.
TEST_F(TakeHomeForm, ASecondSittingAtZQPrintsOnlyThePrescriptionsOfWhatItDispenses)
{
    gClientName = QStringLiteral("ZQ");
    RecordingPrintSink printer;
    auto& first = openForInput();
    testsupport::clickOn(first.cmdPinrtPresSave);
    ASSERT_FALSE(first.isLoaded());
    ASSERT_EQ(printer.jobs.size(), 3) << boxes_.prompts().join('|').toStdString();

    hospital_.data().homeMedicine({kAdm, QStringLiteral("MET500"), 14, true, QStringLiteral("2F"), QStringLiteral("BID"),
                                   {}, QStringLiteral("NS001"), QStringLiteral("2024-07-03 11:00:00"),
                                   QStringLiteral("D001")});
    auto& second = openForInput();
    ASSERT_EQ(second.flexMSEntry->rows(), 2);
    EXPECT_EQ(cell(second, 1, c.code), "MET500");
    testsupport::clickOn(second.cmdPinrtPresSave);
    EXPECT_FALSE(second.isLoaded());
    ASSERT_EQ(printer.jobs.size(), 5) << boxes_.prompts().join('|').toStdString();
    const QString prescription = printer.jobs[4].text();
    EXPECT_TRUE(prescription.contains("Metformin")) << prescription.toStdString();
    EXPECT_TRUE(prescription.contains("Quantity: 14")) << prescription.toStdString();
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
}

// An order issued in part is refilled for what is left of it, and the
// prescription of each dispensing says what that dispensing issued; the
// order keeps what was ordered, so it is never charged beyond it.
TEST_F(TakeHomeForm, APartlyIssuedOrderIsRefilledForWhatIsLeftAndChargedOnce)
{
    gClientName = QStringLiteral("ZQ");
    RecordingPrintSink printer;
    auto dispense = [&](const QString& requested, const QString& issued) {
        auto& f = openForInput();
        EXPECT_EQ(cell(f, 1, c.code), "LOS50");
        EXPECT_EQ(cell(f, 1, c.requested), requested);
        testsupport::clickCell(f.flexMSEntry, 1, c.issued);
        testsupport::typeKeys(issued);
        testsupport::pressEnter();
        EXPECT_EQ(cell(f, 1, c.issued), issued);
        if (f.flexMSEntry->rows() > 2) { // the other order waits for another day
            testsupport::clickCell(f.flexMSEntry, 2, c.code);
            boxes_.answer(vb::vbYes);
            testsupport::clickOn(f.cmdCancel);
        }
        testsupport::clickOn(f.cmdPinrtPresSave);
        EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    };
    auto issuedOnCard = [&] {
        return hospital_
            .scalar("SELECT total(Quantity) FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND ItemID = 'LOS50' "
                    "AND StockCardID > ?2",
                    {kAdm, lastCard_})
            .toDouble();
    };

    dispense(QStringLiteral("30"), QStringLiteral("25"));
    EXPECT_DOUBLE_EQ(issuedOnCard(), 25);
    EXPECT_EQ(takeHome("LOS50", "Quantity"), "30");
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "");
    ASSERT_EQ(printer.jobs.size(), 2); // the slip, then the prescription
    EXPECT_TRUE(printer.jobs[1].text().contains("Quantity: 25")) << printer.jobs[1].text().toStdString();

    // 5 are left: the refill question counts from them, and they are what
    // the next dispensing issues.
    dispense(QStringLiteral("5"), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(issuedOnCard(), 30);
    EXPECT_EQ(takeHome("LOS50", "Quantity"), "30");
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
    ASSERT_EQ(printer.jobs.size(), 4);
    EXPECT_TRUE(printer.jobs[3].text().contains("Quantity: 5")) << printer.jobs[3].text().toStdString();
}

// Print Prescription on its own, before any save, rewrites no order and
// prints the prescriptions of the doctor in the header, each with the
// quantity its line issues; when that doctor has none for the patient, it
// says so.
TEST_F(TakeHomeForm, PrintPrescriptionAloneRewritesNoOrderAndSaysWhyNothingPrinted)
{
    hospital_.data().doctor(QStringLiteral("D009"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    RecordingPrintSink printer;
    auto& f = openForInput();
    testsupport::clickCell(f.flexMSEntry, 2, c.issued);
    testsupport::typeKeys(QStringLiteral("7"));
    testsupport::pressEnter();

    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D009"));
    testsupport::pressEnter();
    // It names the order's own doctor and what prints it.
    boxes_.expect("Nothing was printed: this patient has no take-home prescription of doctor D009. This patient's "
                  "take-home prescription is doctor D001's: put D001 in the Doctor box, then press Print "
                  "Prescription.");
    testsupport::clickOn(f.cmdPrintPrescription);
    EXPECT_TRUE(printer.jobs.isEmpty());

    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D001"));
    testsupport::pressEnter();
    testsupport::pressAccelerator(QLatin1Char('r'));
    ASSERT_EQ(printer.jobs.size(), 2) << boxes_.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("Quantity: 30")) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(printer.jobs[1].text().contains("Quantity: 7")) << printer.jobs[1].text().toStdString();
    EXPECT_FALSE(f.CancelledForm);
    // Nothing was issued yet: the orders and the ward's own request of the
    // item are as they were written.
    EXPECT_EQ(takeHome("LOS50", "Quantity"), "30");
    EXPECT_EQ(takeHome("PAR500", "Quantity"), "10");
    EXPECT_EQ(hospital_.scalar("SELECT Quantity FROM Station.tbNurseCommunicationFile WHERE IDNum = ?1 AND "
                               "ItemID = 'PAR500' AND ifnull(RecordStatus, '') = ''",
                               {kAdm})
                  .toString(),
              "6");
    EXPECT_EQ(postedLines(), 0);
}

// A posting marks the line's own take-home order and no other: the
// hospital's marks go out keyed by the order's number, so an earlier
// cancelled or dispensed order of the item, a refill order of it, or one that
// came in after the window listed it never blocks the line and is left as
// it was.
TEST_F(TakeHomeForm, APostingMarksExactlyItsOwnOrderWhateverOtherOrdersOfTheItemHold)
{
    const QString adm = kAdm;
    auto order = [&](const char* item, bool takeHome, const QString& status, const QString& slip) {
        hospital::HomeMedicineRow row;
        row.idNum = adm;
        row.itemId = QLatin1String(item);
        row.quantity = 5;
        row.takeHome = takeHome;
        row.stationId = QStringLiteral("2F");
        row.doctorId = QStringLiteral("D003"); // another doctor's
        const qint64 number = hospital_.data().homeMedicine(row);
        hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = ?2, ReferenceNum = ?3 WHERE RequestNum = ?1",
                      {number, status, slip});
        return QString::number(number);
    };
    auto stateOf = [&](const QString& number) {
        return hospital_
            .scalar("SELECT ifnull(RecordStatus, '') || ':' || ifnull(ReferenceNum, '') FROM Station.tbNurseHomeMeds "
                    "WHERE RequestNum = ?1",
                    {number})
            .toString();
    };
    QString other;
    struct Case {
        const char* name;
        std::function<void()> beforeOpening, afterOpening;
    };
    const Case cases[] = {
        {"another doctor's order of the item comes in after the window listed it", {},
         [&] { other = order("PAR500", true, {}, {}); }},
        {"an earlier order of the item was cancelled after part of it was issued",
         [&] { other = order("PAR500", true, QStringLiteral("X"), QStringLiteral("0000036")); }, {}},
        {"an earlier order of the item was dispensed",
         [&] { other = order("PAR500", true, QStringLiteral("P"), QStringLiteral("0000035")); }, {}},
        {"a refill order of the item waits", [&] { other = order("PAR500", false, {}, {}); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hospital_.sql("DELETE FROM Inventory.tbInvStockCard WHERE StockCardID > ?1", {lastCard_});
        hospital_.sql("DELETE FROM Station.tbNurseHomeMeds WHERE IdNum = ?1 AND DoctorID = 'D003'", {adm});
        hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = NULL, ReferenceNum = NULL WHERE IdNum = ?1",
                      {adm});
        if (k.beforeOpening)
            k.beforeOpening();
        auto& f = openForInput();
        ASSERT_EQ(cell(f, 2, c.code), "PAR500");
        const QString own = cell(f, 2, c.requestNumber);
        ASSERT_NE(own, other);
        ASSERT_EQ(cell(f, 2, c.issued), cell(f, 2, c.requested)); // issued in full: dispensed
        if (k.afterOpening)
            k.afterOpening();
        const QString otherBefore = stateOf(other);
        const auto recording = std::dynamic_pointer_cast<db::RecordingConnection>(sent_.connection());
        const qsizetype sentBefore = recording->statements().size();
        testsupport::pressAccelerator('s');

        EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
        EXPECT_EQ(postedLines(), 2);
        EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
        EXPECT_EQ(stateOf(own), "P:" + slipOf("PAR500"));
        EXPECT_EQ(stateOf(other), otherBefore);
        // The hospital's marks went out keyed by the order, values bound.
        const QStringList sent = recording->statements().mid(sentBefore);
        EXPECT_EQ(sent.count("Update Station..tbNurseHomeMeds  set RecordStatus = 'P' Where IdNum = ? and ItemID = ? "
                             "and RequestNum = ?"),
                  2);
        EXPECT_EQ(sent.count("Update Station..tbNurseHomeMeds  set ReferenceNum = ? Where IdNum = ? and ItemID = ? and "
                             "RequestNum = ?"),
                  2);
        boxes_.clear();
    }
}

// An order of the item that comes in just before the marks is left as it
// came: they reach the line's own order only.
TEST_F(TakeHomeForm, AnOrderThatComesInJustBeforeTheMarkIsLeftAsItCame)
{
    auto& f = openForInput();
    QString cameIn;
    const auto comesIn = [&] {
        hospital::HomeMedicineRow row;
        row.idNum = kAdm;
        row.itemId = QStringLiteral("LOS50");
        row.stationId = QStringLiteral("2F");
        cameIn = QString::number(hospital_.data().homeMedicine(row));
    };
    auto marks = std::make_shared<SecondSessionBefore>(sent_.connection(),
                                                       QStringLiteral("tbNurseHomeMeds  set RecordStatus"), comesIn);
    core::setSharedConnection(marks);
    gDrug->attach(marks);
    testsupport::pressAccelerator('s');
    core::setSharedConnection(sent_.connection());
    gDrug->attach(sent_.connection());
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(postedLines(), 2);
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
    EXPECT_EQ(hospital_.scalar("SELECT ifnull(RecordStatus, '') || ':' || ifnull(ReferenceNum, '') FROM "
                               "Station.tbNurseHomeMeds WHERE RequestNum = ?1",
                               {cameIn})
                  .toString(),
              ":");
}

// The marks must reach the line's order as the form listed it: one the ward
// took back just before its mark stops the slip, with nothing posted;
// closing and opening again, as the message says, then saves what is listed.
TEST_F(TakeHomeForm, AnOrderTakenBackJustBeforeItsMarkStopsTheSlipAndReopeningSavesTheRest)
{
    auto& f = openForInput();
    const QString par = cell(f, 2, c.requestNumber);
    commit(f, 1, c.issued, "20"); // part of the losartan: its order is not marked dispensed
    auto takenBack = std::make_shared<SecondSessionBefore>(
        sent_.connection(), QStringLiteral("tbNurseHomeMeds  set RecordStatus"),
        [&] { hospital_.sql("DELETE FROM Station.tbNurseHomeMeds WHERE RequestNum = ?1", {par}); });
    core::setSharedConnection(takenBack);
    gDrug->attach(takenBack);
    testsupport::pressAccelerator('s');
    boxes_.expect(QStringLiteral("Nothing was saved: take-home order %1 of line 2 (PAR500) is no longer as this form "
                                 "listed it. Please close the request and open it again.")
                      .arg(par));
    core::setSharedConnection(sent_.connection());
    gDrug->attach(sent_.connection());
    EXPECT_EQ(postedLines(), 0);
    EXPECT_EQ(takeHome("LOS50", "ReferenceNum"), "");
    ASSERT_TRUE(f.isLoaded());

    boxes_.answerIfAsked(vb::vbYes);
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
    auto& reopened = openForInput();
    const int listed = reopened.flexMSEntry->rows() - 1;
    EXPECT_EQ(cell(reopened, 1, c.code), "LOS50");
    testsupport::pressAccelerator('s');
    EXPECT_FALSE(reopened.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(postedLines(), listed);
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
}

// At ZQ, a Print/Save whose save another workstation's dispensing refused
// prints no prescription: nothing was issued.
TEST_F(TakeHomeForm, PrintSaveAtZQRefusedByAnotherWorkstationPrintsNothing)
{
    gClientName = QStringLiteral("ZQ");
    RecordingPrintSink printer;
    auto& f = openForInput();
    hospital_.sql("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'P', ReferenceNum = '0005555' "
                  "WHERE IdNum = '24000101' AND ItemID = 'PAR500'");
    testsupport::clickOn(f.cmdPinrtPresSave);
    boxes_.expect("These requests are no longer pending, so the slip was not posted:");
    EXPECT_TRUE(printer.jobs.isEmpty()) << printer.jobs.size();
    EXPECT_EQ(postedLines(), 0);
    // The window stays for the pharmacist to read what it names, with Exit only.
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.cmdPinrtPresSave->isEnabled() || f.cmdSave->isEnabled());
}

TEST_F(TakeHomeForm, PrintSaveRefusedByItsChecksPrintsNoPrescription)
{
    gClientName = QStringLiteral("ZQ");
    RecordingPrintSink printer;
    auto& f = open();
    testsupport::retype(f.txtDocCode, QString());
    testsupport::clickOn(f.cmdPinrtPresSave);
    boxes_.expectPrompts({"pls add requesting doctor.."});
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(postedLines(), 0);
}

TEST_F(TakeHomeForm, AtZQEveryCodeEntryAsksFromWhichPharmacyFirst)
{
    gClientName = QStringLiteral("ZQ");
    auto& f = open();
    // A name opens the drug picker there; closing it enters nothing.
    const ModalDriver picker = ModalDriver::forDialog<QDialog>([](QDialog& d) { d.reject(); });
    const ModalDriver special = choosePharmacy(Pharmacy::Special);
    testsupport::clickCell(f.flexMSEntry, 1, c.code);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("PARA"));
    testsupport::clickOn(f.cmdEntry);
    EXPECT_EQ(special.count(), 1);
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(gLocationID, "109"); // the choice stays in force
    EXPECT_EQ(cell(f, 1, c.code), "LOS50");
}

// Each line is dispensed from the pharmacy its item was taken from, whatever
// the pharmacist chose on a later line.
TEST_F(TakeHomeForm, AtZQEachLinePostsFromThePharmacyItsItemWasTakenFrom)
{
    gClientName = QStringLiteral("ZQ");
    auto& f = open();
    {
        const ModalDriver special = choosePharmacy(Pharmacy::Special);
        commit(f, 1, c.code, "100201");
    }
    ASSERT_EQ(cell(f, 1, c.code), "100201");
    EXPECT_EQ(cell(f, 1, c.stock), "80"); // the Special Pharmacy's stock
    {
        const ModalDriver regular = choosePharmacy(Pharmacy::Regular);
        commit(f, 2, c.code, "100202");
    }
    ASSERT_EQ(cell(f, 2, c.code), "100202");
    EXPECT_EQ(cell(f, 2, c.stock), "500");
    testsupport::clickOn(f.cmdSave);

    EXPECT_EQ(postedLines(), 2) << boxes_.prompts().join('|').toStdString();
    const auto postedAt = [&](const char* item) {
        return hospital_
            .scalar(QStringLiteral("SELECT LocationID FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND ItemID = ?2 "
                                   "AND StockCardID > ?3"),
                    {kAdm, QLatin1String(item), lastCard_})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(postedAt("100201"), "109");
    EXPECT_EQ(postedAt("100202"), "20");
    const auto onHand = [&](const char* location) {
        return hospital_
            .scalar(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = '100201' AND LocationID = ?1"),
                    {QLatin1String(location)})
            .toDouble();
    };
    EXPECT_EQ(onHand("109"), 50);
    EXPECT_EQ(onHand("20"), 500);
}

TEST_F(TakeHomeForm, ScansVerifyEachLineAndAMismatchCanCancelTheTakeHomeRequest)
{
    gIsCheckBarCode = true;
    const int wardWaiting = wardRequestsWaiting();
    auto& f = open();
    EXPECT_EQ(cell(f, 1, c.barCode), "4800016000046");
    EXPECT_EQ(cell(f, 1, c.scanMark), "0");
    EXPECT_TRUE(f.txtEntry->isVisible()); // ready for the first scan

    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::scanCode(QStringLiteral("4800016000046"));
    EXPECT_EQ(cell(f, 1, c.scanMark), "1");
    EXPECT_EQ(f.ScanRow, 2);

    const ModalDriver cancel = ModalDriver::forForm<dialogs::frmMessageBoxBarCode>(
        [](dialogs::frmMessageBoxBarCode& d) { testsupport::clickOn(d.cmdCancel); });
    boxes_.answer(vb::vbYes);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::scanCode(QStringLiteral("4899999999999"));
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(cell(f, 2, c.dosage), "CANCELLED");
    EXPECT_EQ(takeHome("PAR500", "RecordStatus"), "X");
    EXPECT_EQ(wardRequestsWaiting(), wardWaiting);

    testsupport::activate(f.window());
    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(postedLines(), 1);
    EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
}

TEST_F(TakeHomeForm, ListedLinesArePricedByTheSitesRules)
{
    hospital_.sql("UPDATE Inventory.tbInvMaster SET RateA = 10, MarkUpIn = 15, RateB = 16, AverageCost = 12 "
                  "WHERE ItemID = 'LOS50'");
    hospital_.sql("INSERT OR REPLACE INTO Build_File.tbCoRoom (RoomID, StationID, RoomClass, MarkUp) "
                  "VALUES ('201', '2F', 'PRIVATE', 10)");
    struct Case {
        const char* site;
        bool socialized;
        bool markupGroup;
        const char* unitPrice;
        const char* amount; // of the 30 requested
    };
    for (const Case& k : {Case{"", false, false, "18", "540.00"},
                          Case{"", false, true, "11.50", "345.00"},      // RateA and its mark-up
                          Case{"ZEK", true, false, "13.2", "396.00"},    // the room's mark-up on the average cost
                          Case{"", true, false, "19.8", "594.00"},       // ... on the selling price elsewhere
                          Case{"HUXA", false, false, "16", "480.00"}}) { // a patient with a company pays RateB
        SCOPED_TRACE(std::string(k.site) + (k.socialized ? " socialized" : "") + (k.markupGroup ? " group" : ""));
        gClientName = QString::fromLatin1(k.site);
        gIsSocializePricing = k.socialized;
        gIsMarkUpGroup = k.markupGroup;
        auto& f = open();
        EXPECT_EQ(cell(f, 1, c.unitPrice), k.unitPrice);
        EXPECT_EQ(cell(f, 1, c.amount), k.amount);
        EXPECT_EQ(f.lblMarkUp->isVisible(), k.socialized);
        f.LinesSaved = true; // closes without the unsaved-entry question
        f.unload();
    }
}

} // namespace

// The main road with a pharmacist's hands only, as the main window opens
// the form: the doctor confirmed with Enter (which opens no other window),
// each line scanned where the site verifies by barcode, an issued quantity
// typed into its cell, then Save by its accelerator or Print/Save by the
// mouse. The take-home request of each line is marked, and its stock-card
// line carries the take-home request's number.
namespace {
struct Road {
    bool scans;     // the site verifies each line by its barcode
    bool printSave; // Print/Save with the mouse, else Save by Alt+S
};

class TakeHomeRoad : public TakeHomeForm, public ::testing::WithParamInterface<Road> {};
} // namespace

TEST_P(TakeHomeRoad, MainRoadWithKeysAndClicks)
{
    const Road road = GetParam();
    {
        gIsCheckBarCode = road.scans;
        const int wardWaiting = wardRequestsWaiting();
        const QString parRequest =
            hospital_.scalar("SELECT RequestNum FROM Station.tbNurseHomeMeds WHERE IdNum = ?1 AND ItemID = 'PAR500'",
                             {kAdm})
                .toString();
        RecordingPrintSink printer;
        // Counts the posted lists that open: none should.
        const ModalDriver posted = ModalDriver::forForm<posted::frmListPosted>([](posted::frmListPosted&) {}).optional();

        auto& f = openForInput();
        // The pharmacist starts on the lines: the editor is open on the first.
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());

        if (road.scans) {
            testsupport::scanCode(QStringLiteral("4800016000046"));
            testsupport::scanCode(QStringLiteral("4800016000015"));
            EXPECT_EQ(cell(f, 1, c.scanMark), "1");
            EXPECT_EQ(cell(f, 2, c.scanMark), "1");
        }

        testsupport::clickOn(f.txtDocCode);
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeKeys(QStringLiteral("D001"));
        testsupport::pressEnter();
        EXPECT_EQ(f.lblPatInfo[3]->text().left(5), " DR. ");
        EXPECT_EQ(posted.count(), 0); // Enter looked the doctor up, and did nothing else

        testsupport::clickCell(f.flexMSEntry, 2, c.issued);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        testsupport::typeKeys(QStringLiteral("7"));
        testsupport::pressEnter();
        EXPECT_EQ(cell(f, 2, c.issued), "7");
        EXPECT_EQ(cell(f, 2, c.amount), "24.50");

        if (road.printSave)
            testsupport::clickOn(f.cmdPinrtPresSave);
        else
            testsupport::pressAccelerator('s');

        EXPECT_FALSE(f.isLoaded());
        EXPECT_FALSE(f.CancelledForm);
        EXPECT_EQ(postedLines(), 2);
        const QString slip = slipOf("PAR500");
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND "
                                       "ItemID = 'PAR500' AND Quantity = 7 AND RequestNum = ?2 AND StockCardID > ?3"),
                        {kAdm, parRequest, lastCard_}),
                  1);
        EXPECT_EQ(takeHome("LOS50", "RecordStatus"), "P");
        EXPECT_EQ(takeHome("PAR500", "RecordStatus"), ""); // 3 are left for refill
        EXPECT_EQ(takeHome("PAR500", "ReferenceNum"), slip);
        EXPECT_EQ(wardRequestsWaiting(), wardWaiting); // the ward's own requests stay as they were
        ASSERT_EQ(printer.jobs.size(), road.printSave ? 1 : 0);
        if (road.printSave) {
            EXPECT_TRUE(printer.jobs[0].text().contains(slip));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roads, TakeHomeRoad, ::testing::Values(Road{false, false}, Road{true, true}),
                         [](const ::testing::TestParamInfo<Road>& info) {
                             return std::string(info.param.scans ? "ScannedPrintSave" : "Save");
                         });

// The requests' target location is passed to the stock card only at the
// site that works with target locations; elsewhere the line has none, even
// where the ward's request names one.
namespace {
struct TargetCase {
    const char* site;
    const char* onStockCard;
};
class TakeHomeTarget : public TakeHomeForm, public ::testing::WithParamInterface<TargetCase> {};
} // namespace

TEST_P(TakeHomeTarget, OnlyKVTPostsTheRequestsTargetLocation)
{
    gClientName = QString::fromLatin1(GetParam().site);
    hospital_.sql("UPDATE Station.tbNurseHomeMeds SET TargetLocationID = '20' WHERE IdNum = '24000101'");
    auto& f = open();
    EXPECT_EQ(f.lblTargetLocationID->text(), QString::fromLatin1(GetParam().onStockCard));
    testsupport::clickOn(f.cmdSave);
    ASSERT_EQ(postedLines(), 2) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?1 AND "
                                   "StockCardID > ?2 AND ifnull(TargetLocationID, '') = ?3"),
                    {kAdm, lastCard_, QString::fromLatin1(GetParam().onStockCard)}),
              2);
}

INSTANTIATE_TEST_SUITE_P(Sites, TakeHomeTarget,
                         ::testing::Values(TargetCase{"ZQ", ""}, TargetCase{"", ""}, TargetCase{"KVT", "20"}),
                         [](const ::testing::TestParamInfo<TargetCase>& info) {
                             return std::string(*info.param.site ? info.param.site : "Plain");
                         });

// Tab runs along the row of buttons as it shows, left to right.
TEST_F(TakeHomeForm, TabRunsAlongTheButtonsInTheirOrderOnTheScreen)
{
    auto& f = open();
    QList<QPushButton*> row;
    for (QPushButton* b : f.window()->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) &&
            b->geometry().top() == f.cmdClose->geometry().top())
            row << b;
    std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    ASSERT_GE(row.size(), 3);
    row.first()->setFocus();
    for (qsizetype i = 1; i < row.size(); ++i) {
        testsupport::pressTab();
        EXPECT_EQ(testsupport::focusedWidget(), row[i])
            << "after " << row[i - 1]->text().toStdString() << " Tab went to "
            << (testsupport::focusedWidget() ? testsupport::focusedWidget()->objectName().toStdString() : "nothing");
    }
}
