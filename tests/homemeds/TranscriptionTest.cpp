// The transcription-notes picker: the transcribed patients with their orders,
// the chosen patient handed back, the note printed through the print
// dialog, and an empty list that offers nothing to process or print.
#include "HomeMedsFixture.h"
#include "support/UserInput.h"
#include "homemeds/frmTranscription.h"
#include "platform/ui/FlexGrid.h"
#include "support/PrintSink.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using homemeds::frmTranscription;

class Transcription : public HomeMedsFixture {
protected:
    void SetUp() override
    {
        HomeMedsFixture::SetUp();
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvPrescriptionOrders (IdNum, Orders, UserID, OrderDate) "
                                     "VALUES ('24000101', 'Losartan 50 mg OD for 30 days', 'NS001', "
                                     "'2024-07-03 09:00:00')"));
    }
    frmTranscription& open()
    {
        auto& form = ui::defaultForm<frmTranscription>();
        form.IDNum = QStringLiteral("stale");
        form.load();
        form.window()->show();
        return form;
    }
};

TEST_F(Transcription, ListsTheTranscribedPatientsAndHandsTheChosenOneBack)
{
    auto& f = open();
    EXPECT_TRUE(f.IDNum.isEmpty());
    EXPECT_TRUE(f.chkSorted->isChecked());
    ASSERT_EQ(f.flexMSHList->rows(), 3);
    // By name: CRUZ before GARCIA; the first patient's orders shown.
    EXPECT_EQ(f.flexMSHList->textMatrix(1, 1), "24000101");
    EXPECT_EQ(f.flexMSHList->textMatrix(2, 1), "24000103");
    EXPECT_EQ(f.lblRemarks->text(), "Losartan 50 mg OD for 30 days");
    EXPECT_EQ(f.flexMSHList->colWidth(5), 0);
    EXPECT_EQ(f.flexMSHList->colWidth(8), 0);
    // By date once unticked: the intensive care patient's orders came first.
    f.chkSorted->click();
    EXPECT_EQ(f.flexMSHList->textMatrix(1, 1), "24000103");
    f.chkSorted->click();

    f.flexMSHList->setRow(2);
    EXPECT_TRUE(f.lblRemarks->text().startsWith("Omeprazole 20 mg OD"));
    emit f.flexMSHList->DblClick();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.IDNum, "24000103");
    EXPECT_EQ(f.RoomID, "ICU-1");
    EXPECT_EQ(f.Room, "ICU-1");
    EXPECT_EQ(f.Station, "Intensive Care Unit");
    EXPECT_EQ(f.RequestBy, "NS001");
    EXPECT_FALSE(f.Address.isEmpty());
}

TEST_F(Transcription, PrintsTheNoteOfTheCurrentPatientThroughThePrintDialog)
{
    auto& f = open();
    RecordingPrintSink printer;
    f.cmdPrint->click();
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].job.withDialog);
    const QString text = printer.jobs[0].text();
    EXPECT_TRUE(text.contains("TRANSCRIPTION NOTE")) << text.toStdString();
    EXPECT_TRUE(text.contains("CRUZ, JUAN PEREZ"));
    EXPECT_TRUE(text.contains("Losartan 50 mg OD for 30 days"));
    EXPECT_TRUE(text.contains("Issued by: DELA CRUZ, MARIA"));
    // A cancelled dialog prints nothing.
    printer.acceptDialog = false;
    f.cmdPrint->click();
    EXPECT_EQ(printer.jobs.size(), 1);
}

TEST_F(Transcription, AnEmptyListOffersNothingAndCloseForgetsThePatient)
{
    hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbInvPrescriptionOrders"));
    auto& f = open();
    EXPECT_FALSE(f.cmdProcess->isEnabled());
    EXPECT_FALSE(f.cmdPrint->isEnabled());
    emit f.flexMSHList->DblClick();
    int enter = 13;
    emit f.flexMSHList->keyPress(enter);
    EXPECT_TRUE(f.isLoaded());
    f.RoomID = QStringLiteral("201");
    f.IDNum = QStringLiteral("24000101");
    f.cmdClose->click();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(f.IDNum.isEmpty());
    EXPECT_TRUE(f.RoomID.isEmpty());
}

// The main road with a pharmacist's hands only: the second patient's line
// clicked (its orders shown), the note printed by its accelerator, then
// Enter on the list hands the patient back.
TEST_F(Transcription, MainRoadWithKeysAndClicks)
{
    auto& f = ui::defaultForm<frmTranscription>();
    testsupport::showForInput(f);
    testsupport::clickCell(f.flexMSHList, 2, 2);
    EXPECT_TRUE(f.lblRemarks->text().startsWith("Omeprazole 20 mg OD"));
    RecordingPrintSink printer;
    testsupport::pressAccelerator('p');
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("Omeprazole 20 mg OD"));
    testsupport::clickCell(f.flexMSHList, 2, 2);
    testsupport::pressEnter();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.IDNum, "24000103");
    EXPECT_EQ(f.Station, "Intensive Care Unit");
}

} // namespace
