// The out-patient request form: the opening with its header, company price
// flag and priced lines; the out-patient price rules; Save posting "O" lines;
// Print/Save printing the slip read back from the posted lines.
#include "OutPatientFixture.h"

#include "hospital/components/PickerDialog.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace requests;

class OutPatient : public OutPatientFixture {};

TEST_F(OutPatient, OpeningFillsHeaderAndPricesLinesWithoutOutPrice)
{
    account(false);
    request("PAR500", 3);
    request("MISSING", 1); // an item no longer found becomes no line
    request("AMX250", 2);
    auto& f = openOP();

    EXPECT_EQ(f.window()->windowTitle(), "Communication File Entry ( OUT-PATIENT )");
    EXPECT_EQ(f.lblPatInfo[7]->text(), QStringLiteral(" ") + kOpd);
    EXPECT_EQ(f.lblPatInfo[1]->text(), " OUT-PATIENT DEPT");
    EXPECT_EQ(f.lblPatInfo[4]->text(), " OPD (OP)");
    EXPECT_EQ(f.lblPatInfo[8]->text(), " ACME CORP");
    EXPECT_EQ(f.PatientAccount, "A100");
    EXPECT_FALSE(f.TimerPrice->isActive());
    EXPECT_EQ(f.flexMSEntry->cols(), 27);

    ASSERT_EQ(f.flexMSEntry->rows(), 3);
    EXPECT_EQ(cell(f, 1, 0), "1");
    EXPECT_EQ(cell(f, 2, 0), "2");
    EXPECT_EQ(cell(f, 2, opc.code), "AMX250");
    // Without the company's out-patient price the out-patient selling price
    // applies; column 21 keeps the in-patient price.
    EXPECT_EQ(cell(f, 1, opc.unitPrice), "4.5");
    EXPECT_EQ(cell(f, 1, opc.amount), "13.50");
    EXPECT_EQ(cell(f, 1, opc.secondPrice), "5");
    EXPECT_EQ(cell(f, 1, opc.priceOut), "4.5");
    EXPECT_EQ(cell(f, 1, opc.fixedCharge), "0");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 22.50");
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintPrescription->isVisibleTo(f.window()));
}

TEST_F(OutPatient, CompanyOutPriceBlinksTheBanner)
{
    account(true);
    request("PAR500", 1);
    auto& f = openOP();
    EXPECT_TRUE(f.TimerPrice->isActive());
    EXPECT_FALSE(f.lblPrice->isVisibleTo(f.window()));
    f.TimerPrice_Timer();
    EXPECT_TRUE(f.lblPrice->isVisibleTo(f.window()));
    f.TimerPrice_Timer();
    EXPECT_FALSE(f.lblPrice->isVisibleTo(f.window()));
}

TEST_F(OutPatient, UnknownVisitOpensEmptyAndSiteButtons)
{
    gClientName = QStringLiteral("ZQ");
    auto& f = openOP(QStringLiteral("NOSUCH1X"));
    EXPECT_EQ(f.flexMSEntry->rows(), 2);
    EXPECT_TRUE(f.lblPatInfo[7]->text().trimmed().isEmpty());
    EXPECT_FALSE(f.cmdPrintSave->isVisibleTo(f.window()));
    EXPECT_TRUE(f.cmdPrintPresSave->isVisibleTo(f.window()));
    EXPECT_TRUE(f.cmdPrintPrescription->isVisibleTo(f.window()));
}

TEST(OutpatientPricing, RulesByFlagAndSite)
{
    hospital::DrugInvent invent;
    invent.RateA = 10;
    invent.MarkupOut = 20;
    invent.MarkupIn = 15;
    invent.RateB = 9;
    invent.SellingPriceIn = 14;
    invent.SellingPriceOut = 12.5;
    auto rules = [](bool out, bool group, const char* site, bool withoutCompany = true, const char* cls = "") {
        OutpatientPriceRules r;
        r.outPrice = out;
        r.markupGroup = group;
        r.site = QString::fromLatin1(site);
        r.withoutCompany = [withoutCompany] { return withoutCompany; };
        r.companyClass = [cls] { return QString::fromLatin1(cls); };
        return r;
    };
    struct Case {
        const char* name;
        OutpatientPriceRules rules;
        double quantity;
        double fixedCharge;
        const char* price;
        const char* amount;
    };
    const Case cases[] = {
        {"out price, mark-up group", rules(true, true, "KRB"), 3, 0, "12.00", "36.00"},
        {"in price, mark-up group", rules(false, true, "KRB"), 2, 0, "11.50", "23.00"},
        {"HUXA with a company", rules(false, false, "HUXA", false), 2, 0, "9", "18.00"},
        {"HUXA without a company", rules(true, false, "HUXA", true), 2, 0, "12.5", "25.00"},
        {"selling price", rules(false, false, "KRB"), 3, 0, "12.5", "37.50"},
        {"OBRIX class I", rules(false, false, "OBRIX", true, "I"), 1, 0, "14", "14.00"},
        {"OBRIX other class", rules(false, false, "OBRIX", true, "C"), 1, 0, "12.5", "12.50"},
        {"OBRIX class I with the flag", rules(true, false, "OBRIX", true, "I"), 1, 0, "12.5", "12.50"},
        {"fixed charge", rules(false, false, "KRB"), 2, 50, "12.5", "100.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const UnitPrice p = outpatientUnitPrice(invent, k.rules);
        EXPECT_EQ(p.text, k.price);
        EXPECT_EQ(outpatientLineAmount(p, invent, k.quantity, k.fixedCharge), k.amount);
    }
    OutpatientPriceRules change = rules(false, false, "OBRIX", true, "C");
    change.changeRequest = true; // a Change Request takes the in-patient price
    EXPECT_EQ(outpatientUnitPrice(invent, change).text, "14");
}

TEST_F(OutPatient, SavePostsOutPatientLinesAndWithdrawsCancelled)
{
    account(false);
    request("PAR500", 3);
    const qint64 cancelled = request("AMX250", 1);
    auto& f = openOP();
    testsupport::clickCell(f.flexMSEntry, 2, opc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(cell(f, 2, opc.dosage), "CANCELLED");

    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'PAR500' AND PatientType = 'O' AND RoomID = 'OPD' AND Amount = 13.5"), 1);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE IDNum = ? AND "
                        "ifnull(RecordStatus, '') IN ('', ' ')",
                        {QString::fromLatin1(kOpd)}),
              0);
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                               {cancelled})
                  .toString(),
              "X");
}

TEST_F(OutPatient, PrintSavePrintsTheSlipReadBackAndCloses)
{
    account(false);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET GenericID = NULL");
    request("PAR500", 3);
    request("AMX250", 2);
    RecordingPrintSink printer;
    auto& f = openOP();
    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains("OUT-PATIENT PHARMACY CHARGE SLIP")) << qPrintable(slip);
    EXPECT_TRUE(slip.contains("PAR500 tablet")) << qPrintable(slip);
    EXPECT_TRUE(slip.contains("AMX250 tablet")) << qPrintable(slip);
    EXPECT_TRUE(slip.contains("Room: OPD (OP)")) << qPrintable(slip);
    EXPECT_TRUE(slip.contains("ACME CORP")) << qPrintable(slip);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE IdNum = ?", {QString::fromLatin1(kOpd)}),
              2);
}

TEST_F(OutPatient, PrintSaveStoppedByACheckStaysOpen)
{
    account(false);
    request("PAR500", 0); // the ward asked for none
    RecordingPrintSink printer;
    auto& f = openOP();
    // A line of no quantity leaves Print/Save disabled, and trying it says why.
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.last().prompt.contains("\r\nLine 1 PAR500: no issued quantity\r\n"))
        << boxes_.last().prompt.toStdString();
    EXPECT_TRUE(printer.jobs.isEmpty());
    // With a quantity but no doctor, the check stops it.
    commit(f, 1, opc.issued, "3");
    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Backspace);
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_EQ(boxes_.last().prompt, "pls add requesting doctor..");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(stockCardLines(), 0);
}

// The out-patient road with a pharmacist's hands only: the form opens with
// the editor on the first line, the doctor confirmed with Enter, a quantity typed into its cell, a line
// cancelled with the mouse, Save by its accelerator.
TEST_F(OutPatient, MainRoadWithKeysAndClicks)
{
    account(false);
    const qint64 issued = request("PAR500", 3);
    const qint64 cancelled = request("AMX250", 1);
    auto& f = ui::defaultForm<requests::frmCommEntryOP>();
    f.StationName = QStringLiteral("OUT-PATIENT DEPT");
    f.RequestedStationID = QString::fromLatin1(kStation);
    f.PatientID = QString::fromLatin1(kOpd);
    testsupport::showForInput(f);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());

    testsupport::clickOn(f.txtDocCode);
    f.txtDocCode->selectAll();
    testsupport::typeKeys(QStringLiteral("D001"));
    testsupport::pressEnter(); // looks the doctor up
    EXPECT_EQ(f.lblPatInfo[3]->text().left(5), " DR. ");

    testsupport::clickCell(f.flexMSEntry, 1, opc.issued);
    ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
    testsupport::typeKeys(QStringLiteral("2"));
    testsupport::pressEnter();
    EXPECT_EQ(cell(f, 1, opc.issued), "2");

    testsupport::clickCell(f.flexMSEntry, 2, opc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(cell(f, 2, opc.dosage), "CANCELLED");

    testsupport::pressAccelerator('s');
    EXPECT_FALSE(f.isLoaded());
    EXPECT_FALSE(f.CancelledForm);
    EXPECT_EQ(stockCardLines(), 1);
    EXPECT_EQ(stockCardLines(QStringLiteral("ItemID = 'PAR500' AND Quantity = 2 AND Amount = 9 AND RequestNum = %1")
                                 .arg(issued)),
              1);
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                               {cancelled})
                  .toString(),
              "X");
}

// A senior out-patient's request is worked as an in-patient senior's: the
// lines take a cancel (also on the line the form opened on, once clicked), a
// quantity, a substitute and the senior discount, and Save posts what they
// show.
TEST_F(OutPatient, ASeniorsRequestIsWorkedAndSavedWithTheDiscount)
{
    account(false);
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET PharmaSeniorDiscounted = 1 WHERE IDNum = ?",
                  {QString::fromLatin1(kOpd)});
    gOptionsSeniorDiscount = 20;
    hospital_.drug("CET10", 5.00, 500);
    const qint64 cancelled = request("PAR500", 3);
    request("AMX250", 2);
    request("VIT100", 1);
    auto& f = openOP();
    ASSERT_GT(f.flexMSEntry->colWidth(opc.discountPicture), 0);
    EXPECT_EQ(f.txtDiscount->text(), "20");

    // Cancel Request waits for the line to cancel, and says so.
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(boxes_.last().prompt, "Click the line to cancel first, then Cancel Request.");
    testsupport::clickCell(f.flexMSEntry, 1, opc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdCancel);
    EXPECT_EQ(cell(f, 1, opc.dosage), "CANCELLED");

    commit(f, 2, opc.issued, "4");
    EXPECT_EQ(cell(f, 2, opc.amount), "18.00");
    {
        auto stock = overStock("find");
        auto large = overQty(true); // 150 is also a large quantity
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>(
            [](hospital::PickerDialog&) { testsupport::chooseByKeys(QStringLiteral("CET10")); });
        commit(f, 3, opc.issued, "150");
    }
    EXPECT_EQ(cell(f, 3, opc.code), "CET10");
    EXPECT_EQ(cell(f, 3, opc.amount), "675.00");

    testsupport::doubleClickCell(f.flexMSEntry, 2, opc.discountPicture);
    EXPECT_EQ(cell(f, 2, opc.amount), "14.40");
    EXPECT_EQ(f.discountPicture(2), 2);
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 689.40");

    testsupport::clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(stockCardLines(), 2);
    EXPECT_EQ(stockCardLines("ItemID = 'AMX250' AND Quantity = 4 AND Amount = 14.4"), 1);
    EXPECT_EQ(stockCardLines("ItemID = 'CET10' AND Quantity = 150 AND Amount = 675"), 1);
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                               {cancelled})
                  .toString(),
              "X");
}
