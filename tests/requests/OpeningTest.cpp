// Opening the in-patient request form: patient header, the pending lines and
// their prices, the bill checks, and the pricing rules per site and switch.
#include "RequestsFixture.h"

#include "requests/InpatientPricing.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

using namespace requests;

using Opening = RequestsFixture;

TEST_F(Opening, ListsPendingLinesWithHeaderAndPrices)
{
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.drug("AMX250", 12.25, 40, "AMOXICILLIN");
    hospital_.wardRequest(kAdm, "PAR500", 6);
    hospital_.wardRequest(kAdm, "NOSUCH", 2); // an item the drug component does not know
    hospital_.wardRequest(kAdm, "AMX250", 3);
    auto& f = open();

    EXPECT_EQ(f.window()->windowTitle(), "Communication File Entry ( IN-PATIENT )");
    ASSERT_EQ(grid(f).rows(), 3); // the unknown item takes no row
    EXPECT_EQ(cell(f, 1, 0), "1");
    EXPECT_EQ(cell(f, 2, 0), "2");
    EXPECT_EQ(cell(f, 1, ipc.code), "PAR500");
    EXPECT_EQ(cell(f, 1, ipc.description), "PARACETAMOL tablet");
    EXPECT_EQ(cell(f, 1, ipc.issued), "6");
    EXPECT_EQ(cell(f, 1, ipc.unitPrice), "3.5");
    EXPECT_EQ(cell(f, 1, ipc.secondPrice), "3.5");
    EXPECT_EQ(cell(f, 1, ipc.amount), "21.00");
    EXPECT_EQ(cell(f, 2, ipc.amount), "36.75");
    EXPECT_EQ(cell(f, 2, ipc.stock), "40");
    EXPECT_EQ(f.lblPatInfo[7]->text(), " 24000101");
    EXPECT_EQ(f.lblPatInfo[4]->text().left(5), " 2F (");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 57.75");
    EXPECT_EQ(f.txtDocCode->text(), "D001");
    EXPECT_EQ(grid(f).textMatrix(0, ipc.issued).trimmed(), "Issued");
    // The form opens on its lines, which can be saved as they are.
    EXPECT_EQ(f.window()->focusWidget(), f.txtEntry.data());
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());
    EXPECT_TRUE(f.cmdCancel->isEnabled());
    EXPECT_EQ(grid(f).colWidth(ipc.discountPicture), 0); // not a senior citizen
}

// The legend over the lines reads as separate words, and a line's status
// word shows whole in the dosage column, in the form's own font.
TEST_F(Opening, TheLegendAndTheStatusWordsShowWhole)
{
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.wardRequest(kAdm, "PAR500", 6);
    auto& f = open();
    QList<QLabel*> legend;
    for (const char* text : {"Price Type:", "Regular Price", "Fixed Price"})
        for (QLabel* l : f.window()->findChildren<QLabel*>())
            if (l->text() == QLatin1String(text))
                legend << l;
    ASSERT_EQ(legend.size(), 3);
    for (int i = 1; i < legend.size(); ++i)
        EXPECT_GE(legend[i]->x() - (legend[i - 1]->x() + legend[i - 1]->fontMetrics().horizontalAdvance(legend[i - 1]->text())), 4)
            << legend[i]->text().toStdString();

    const int textRoom = grid(f).columnWidth(ipc.dosage - 1) - 2 * (grid(f).style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) - 1;
    for (const QString& word : {kCancelled, kDelayed})
        EXPECT_GE(textRoom, grid(f).fontMetrics().horizontalAdvance(word)) << word.toStdString();
}

TEST_F(Opening, ClosedBillLocksTheForm)
{
    hospital_.drug("PAR500", 3.50);
    hospital_.wardRequest(kAdm, "PAR500", 6);
    hospital_.sql("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-07-02 09:00:00' WHERE IdNum = ?", {kAdm});
    auto& f = open();
    EXPECT_EQ(boxes_.last().prompt, "Patient bill is closed.  You are not allowed to enter charges.");
    EXPECT_EQ(grid(f).rows(), 2);
    EXPECT_TRUE(cell(f, 1, ipc.code).isEmpty());
    // Nothing can be charged or cancelled on a closed bill.
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    EXPECT_FALSE(f.cmdCancel->isEnabled());
    EXPECT_FALSE(grid(f).isEnabled());
}

TEST_F(Opening, EscClosesAsExitAndAsksWhileUnsaved)
{
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.wardRequest(kAdm, "PAR500", 2);
    auto& f = open();
    boxes_.answer(vb::vbNo);
    testsupport::clickOn(f.cmdClose);
    EXPECT_EQ(boxes_.last().prompt, "You have unsaved entry.  Do you wish to exit?");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(f.CancelledForm);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.txtDocCode);
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_TRUE(f.CancelledForm);
}

TEST(InpatientPricing, RulesInOrder)
{
    hospital::DrugInvent invent;
    invent.SellingPriceIn = 12.5;
    invent.AverageCost = 10;
    invent.RateA = 10;
    invent.MarkupIn = 12.345;
    invent.RateB = 9;

    InpatientPriceRules social{20, true, false, "KRB", false};
    UnitPrice p = inpatientUnitPrice(invent, social);
    EXPECT_EQ(p.text, "15");
    EXPECT_EQ(loadedLineAmount(p, invent, 3, 0), "45.00");
    social.site = "ZEK"; // the base is the average cost there
    EXPECT_EQ(inpatientUnitPrice(invent, social).text, "12");

    const InpatientPriceRules group{0, true, true, "KRB", false}; // no room mark-up: the next rule
    p = inpatientUnitPrice(invent, group);
    EXPECT_EQ(p.text, "11.23");
    EXPECT_EQ(loadedLineAmount(p, invent, 3, 0), "33.69");

    InpatientPriceRules huxa{0, false, false, "HUXA", false};
    p = inpatientUnitPrice(invent, huxa);
    EXPECT_EQ(p.text, "9");
    EXPECT_EQ(loadedLineAmount(p, invent, 2, 0), "18.00");
    huxa.withoutCompany = true;
    EXPECT_EQ(inpatientUnitPrice(invent, huxa).text, "12.5");
    EXPECT_EQ(inpatientUnitPrice(invent, {0, false, false, "KRB", false}).text, "12.5");

    // A fixed charge sets the amount whatever the price.
    EXPECT_EQ(loadedLineAmount(p, invent, 2, 50), "100.00");
}

TEST_F(Opening, MdrpPriceAndGenericRequest)
{
    hospital_.drug("MDR100", 10, 100);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET isMDRP = 1, MDRPDrugPrice = 7.25 WHERE ItemID = 'MDR100'");
    hospital_.sql("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    hospital_.wardRequest(kAdm, "MDR100", 4);
    auto& f = open();
    EXPECT_EQ(cell(f, 1, ipc.unitPrice), "7.25");
    EXPECT_EQ(cell(f, 1, ipc.amount), "29.00");
    EXPECT_EQ(cell(f, 1, ipc.secondPrice), "10");
    EXPECT_TRUE(f.lblMDRP->isVisibleTo(f.window()));
}

TEST_F(Opening, BarcodeModeMarksEveryLineUnscanned)
{
    gIsCheckBarCode = true;
    hospital_.drug("PAR500", 3.50, 100, "PARACETAMOL");
    hospital_.drug("AMX250", 12.25, 40, "AMOXICILLIN");
    hospital_.wardRequest(kAdm, "PAR500", 6);
    hospital_.wardRequest(kAdm, "AMX250", 3);
    auto& f = open();
    ASSERT_EQ(grid(f).rows(), 3);
    for (int r = 1; r < grid(f).rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(f, r, ipc.scanMark), "0");
        EXPECT_TRUE(grid(f).hasCellPictureAt(r, 0));
    }
}

TEST_F(Opening, AGenericRequestWaitsForItsItem)
{
    hospital_.sql("INSERT INTO Inventory.tbInvGeneric (GenericID, GenericName) VALUES ('77', 'PARACETAMOL')");
    const qint64 request = hospital_.wardRequest(kAdm, "77", 4);
    hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET isGeneric = 1 WHERE RequestNum = ?", {request});
    auto& f = open();

    ASSERT_EQ(grid(f).rows(), 2);
    EXPECT_EQ(cell(f, 1, 0), "1+");
    EXPECT_EQ(cell(f, 1, ipc.code), "77");
    EXPECT_EQ(cell(f, 1, ipc.description), "G: PARACETAMOL");
    EXPECT_EQ(cell(f, 1, ipc.issued), "4");
    // No stock or price until the pharmacist picks an item for the generic.
    EXPECT_EQ(cell(f, 1, ipc.stock), "n/a");
    EXPECT_EQ(cell(f, 1, ipc.unitPrice), "n/a");
    EXPECT_EQ(cell(f, 1, ipc.requestedCode), "77");
    EXPECT_EQ(cell(f, 1, ipc.genericPending), "*");
    EXPECT_EQ(cell(f, 1, ipc.genericName), "PARACETAMOL");
}
