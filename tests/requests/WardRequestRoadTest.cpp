// The main road of a ward request, from the properties the main window sets
// to the posted slip, and the form's doctor and posted-list commands.
#include "RequestsFixture.h"

#include "posted/frmListPosted.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLineEdit>

using namespace requests;

class WardRequestRoad : public RequestsFixture {
protected:
    // After the save of a request for 6 paracetamol issued as 4 and a
    // cancelled amoxicillin: the form gone, the issued line posted, the
    // cancelled one marked, nothing waiting, and one slip printed.
    void expectIssuedFourAndCancelledOne(const frmCommEntry& f, qint64 cancelled, const RecordingPrintSink& printer,
                                         const QString& postedCondition = {}, const QVariantList& params = {})
    {
        EXPECT_FALSE(f.isLoaded());
        EXPECT_FALSE(f.CancelledForm); // the main window reloads its list
        EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500' AND Quantity = 4 "
                            "AND Amount = 14" + postedCondition,
                            params),
                  1);
        EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'AMX250'"), 0);
        EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                                   {cancelled}).toString(), "X");
        EXPECT_EQ(pendingCount(), 0);
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString slip =
            hospital_.scalar("SELECT RefNum FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500'").toString();
        EXPECT_TRUE(printer.jobs[0].text().contains(slip));
        EXPECT_TRUE(printer.jobs[0].text().contains("PARACETAMOL"));
    }
};

TEST_F(WardRequestRoad, IssueWithPrintSave)
{
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.drug("AMX250", 12.00, 100, "AMOXICILLIN");
    hospital_.wardRequest(kAdm, "PAR500", 6);
    const qint64 cancelled = hospital_.wardRequest(kAdm, "AMX250", 2);

    // As the main window opens it: station first, then the patient.
    auto& f = ui::defaultForm<frmCommEntry>();
    f.RequestedStationID = QStringLiteral("2F");
    f.PatientID = QString::fromLatin1(kAdm);
    testsupport::showForInput(f);
    ASSERT_EQ(grid(f).rows(), 3);

    testsupport::clickCell(f.flexMSEntry, 2, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    commit(f, 1, ipc.issued, "4");

    RecordingPrintSink printer;
    testsupport::clickOn(f.cmdPrintSave);

    expectIssuedFourAndCancelledOne(f, cancelled, printer);
}

TEST_F(WardRequestRoad, DoctorLookupAndPostedList)
{
    auto& f = open();
    const auto typeDoctor = [&f](const char* code) {
        testsupport::clickOn(f.txtDocCode);
        testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
        testsupport::typeKeys(QString::fromLatin1(code));
    };
    typeDoctor("D001");
    testsupport::clickOn(f.cmdDocCode);
    EXPECT_EQ(f.lblPatInfo[3]->text().left(5), " DR. ");

    typeDoctor("NOBODY");
    auto picker = ModalDriver::forDialog<QDialog>([](QDialog&) { testsupport::pressEscape(); });
    testsupport::clickOn(f.cmdDocCode);
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(f.txtDocCode->text(), "NOBODY");

    auto list = ModalDriver::forForm<posted::frmListPosted>([](posted::frmListPosted& l) {
        EXPECT_EQ(l.txtFind->text().trimmed(), "24000101");
        EXPECT_FALSE(l.txtFind->isEnabled());
    });
    testsupport::clickOn(f.cmdPosted);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(ui::defaultForm<posted::frmListPosted>().IDNum, " 24000101");
}

// The same road with a pharmacist's hands only: the form opens with the
// editor on the first line; the doctor is confirmed with Enter (which looks
// the doctor up and opens no other window); a quantity is typed into its
// cell, a line cancelled and Print/Save pressed with the mouse.
TEST_F(WardRequestRoad, MainRoadWithKeysAndClicks)
{
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.drug("AMX250", 12.00, 100, "AMOXICILLIN");
    const qint64 issued = hospital_.wardRequest(kAdm, "PAR500", 6);
    const qint64 cancelled = hospital_.wardRequest(kAdm, "AMX250", 2);
    // Counts the posted lists that open: none should.
    const ModalDriver posted = ModalDriver::forForm<posted::frmListPosted>([](posted::frmListPosted&) {}).optional();
    RecordingPrintSink printer;

    auto& f = ui::defaultForm<frmCommEntry>();
    f.RequestedStationID = QStringLiteral("2F");
    f.PatientID = QString::fromLatin1(kAdm);
    testsupport::showForInput(f);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());

    testsupport::clickOn(f.txtDocCode);
    f.txtDocCode->selectAll();
    testsupport::typeKeys(QStringLiteral("D001"));
    testsupport::pressEnter();
    EXPECT_EQ(f.lblPatInfo[3]->text().left(5), " DR. ");
    testsupport::pressEnter(); // the focus is back on the lines: still no posted list
    EXPECT_EQ(posted.count(), 0);

    testsupport::clickCell(f.flexMSEntry, 1, ipc.issued);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::typeKeys(QStringLiteral("4"));
    testsupport::pressEnter();
    EXPECT_EQ(cell(f, 1, ipc.issued), "4");

    testsupport::clickCell(f.flexMSEntry, 2, ipc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(cell(f, 2, ipc.dosage), "CANCELLED");

    testsupport::clickOn(f.cmdPrintSave);

    expectIssuedFourAndCancelledOne(f, cancelled, printer, QStringLiteral(" AND RequestNum = ?"), {issued});
}
