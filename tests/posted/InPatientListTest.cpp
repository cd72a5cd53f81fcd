// The in-patient posted list as a pharmacist uses it: opening from an entry
// form and from the menu, the totals, the senior-citizen discount and card,
// the own-medicines flag, the printed list and the drug profile.
#include "PostedFixture.h"

#include "posted/frmListPosted.h"
#include "reports/frmView.h"

#include <QTest>

namespace {

using posted::frmListPosted;

class InPatientList : public PostedFixture {
protected:
    static constexpr const char* kCruz = "24000101";

    int rowOf(frmListPosted& f, const QString& refNum, const QString& itemId)
    {
        for (int r = 1; r < f.flexMSHList->rows(); ++r)
            if (f.flexMSHList->textMatrix(r, 1) == refNum && f.flexMSHList->textMatrix(r, 4) == itemId)
                return r;
        return -1;
    }
    QVariant seniorFlag(const QString& id)
    {
        return scalar("SELECT PharmaSeniorDiscounted FROM Patient_Data.tbPatient WHERE IdNum = ?", {id});
    }
};

TEST_F(InPatientList, OpenedFromAnEntryFormListsTheAdmissionWithItsTotalsAndWritesNothing)
{
    hospital_.sql("UPDATE Patient_Data.tbPatient SET PharmaSeniorDiscounted = NULL WHERE IdNum = '24000101'");
    auto& f = open<frmListPosted>(kCruz);
    EXPECT_EQ(f.window()->windowTitle(), "List of Posted Medicines ( IN-PATIENT )");
    EXPECT_EQ(f.txtFind->text(), " 24000101");
    EXPECT_FALSE(f.txtFind->isEnabled());
    EXPECT_FALSE(f.cmdFind->isEnabled());
    EXPECT_EQ(f.chkSenior->text(), "&Senior Citizen ( 20 %)");
    EXPECT_EQ(f.lblPatInfo[0]->text(), " H0001001");
    EXPECT_EQ(f.lblPatInfo[1]->text(), " CRUZ, JUAN PEREZ");
    EXPECT_EQ(f.lblPatInfo[3]->text(), " 2F - Second Floor Ward");
    EXPECT_EQ(f.lblPatInfo[6]->text(), " M");
    // Two charge slips, a credit memo and an adjustment slip, oldest first.
    ASSERT_EQ(f.flexMSHList->rows(), 7);
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "CM0000901", "OME20"), 5), "Returned");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "AJ0000901", "PAR500"), 5), "Adjusted");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "LOS50"), 7), "180.00");
    // Issued 42 + 56 + 180 + 16, returned 14, adjusted 7.
    EXPECT_EQ(f.lblTotalPosted->text(), "294.00");
    EXPECT_EQ(f.lblTotalReturn->text(), "14.00");
    EXPECT_EQ(f.lblAdjusted->text(), "7.00");
    EXPECT_EQ(f.lblTotal->text(), "273.00");
    EXPECT_EQ(f.lblDiscount->text(), "0.00");
    EXPECT_FALSE(f.chkSenior->isChecked());
    EXPECT_FALSE(f.fraSC->isVisibleTo(f.window()));
    // A flag left NULL stays NULL: showing a list stores nothing.
    EXPECT_TRUE(seniorFlag(kCruz).isNull());
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(InPatientList, TheSeniorBoxDiscountsTheItemsThatTakeItAndStoresTheFlagOfTheListedPatient)
{
    auto& f = open<frmListPosted>(kCruz);
    testsupport::clickOn(f.chkSenior);
    // 20 % off paracetamol, omeprazole and losartan; the syringe takes none.
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "LOS50"), 7), "144.00");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "SYR5"), 7), "16.00");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "CM0000901", "OME20"), 7), "11.20");
    // Issued 33.60 + 44.80 + 144 + 16, less returned 11.20 and adjusted 5.60;
    // the discount 55.60 of the issues less 4.20 of the others.
    EXPECT_EQ(f.lblTotal->text(), "221.60");
    EXPECT_EQ(f.lblDiscount->text(), "51.40");
    EXPECT_EQ(f.lblTotalPosted->text(), "294.00");
    EXPECT_TRUE(f.fraSC->isVisibleTo(f.window()));
    EXPECT_TRUE(f.cmdPrintSeniorList->isVisibleTo(f.window()));
    EXPECT_EQ(seniorFlag(kCruz).toInt(), 1);

    testsupport::clickOn(f.chkSenior);
    EXPECT_EQ(f.lblTotal->text(), "273.00");
    EXPECT_EQ(f.lblDiscount->text(), "0.00");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "LOS50"), 7), "180.00");
    EXPECT_FALSE(f.fraSC->isVisibleTo(f.window()));
    EXPECT_EQ(seniorFlag(kCruz).toInt(), 0);
}

// Amounts kept to four places (10 x 18.0005 and 2 x 8.0025) show and print
// to the cent, 180.01 and 16.01: each total adds up the figures shown beside
// it, and the printed list's totals are the screen's.
TEST_F(InPatientList, TotalsAddUpTheAmountsAsShownAndPrinted)
{
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET Amount = Amount + 0.005, UnitPrice = (Amount + 0.005) / Quantity "
                  "WHERE IdNum = '24000101' AND RefNum = '0000903'");
    auto& f = open<frmListPosted>(kCruz);
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "LOS50"), 7), "180.01");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "SYR5"), 7), "16.01");
    EXPECT_EQ(f.lblTotalPosted->text(), "294.02"); // 42 + 56 + 180.01 + 16.01
    EXPECT_EQ(f.lblTotal->text(), "273.02");
    // 20 % off 180.005 leaves 144.004: the line shows 144.00, 36.01 less
    // than it showed; the syringe takes no discount.
    testsupport::clickOn(f.chkSenior);
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "LOS50"), 7), "144.00");
    EXPECT_EQ(f.flexMSHList->textMatrix(rowOf(f, "0000903", "SYR5"), 7), "16.01");
    EXPECT_EQ(f.lblTotal->text(), "221.61"); // 33.60 + 44.80 + 144.00 + 16.01 - 11.20 - 5.60
    EXPECT_EQ(f.lblDiscount->text(), "51.41"); // 294.02 - 14.00 - 7.00 - 221.61

    QString listed;
    auto viewer = ModalDriver::forForm<reports::frmView>(
        [&](reports::frmView& v) { listed = v.shownDocument() ? v.shownDocument()->text() : QString(); });
    testsupport::clickOn(f.cdmPrintPosted);
    EXPECT_EQ(viewer.count(), 1);
    // The printed line shows what the list shows, the discount beside it.
    for (const char* printed : {"18.0005 36.01 144.00", "16.01", "Total Posted: 294.02", "Total Discount: 51.41",
                                "Total: 221.61"})
        EXPECT_TRUE(listed.contains(QLatin1String(printed))) << printed << "\n" << listed.toStdString();
}

// With the senior box ticked the printed list is the list: each line at
// the amount the list shows (180.005 less 20 % is 144.00, 36.01 less than
// the 180.01 it showed), the discount beside it, and the lines add up to
// the total printed under them; unticked, the lines print as stored.
TEST_F(InPatientList, ThePrintedListShowsEveryLineAsTheListDoesWithTheSeniorBoxTicked)
{
    hospital_.sql("UPDATE Inventory.tbInvStockCard SET Amount = Amount + 0.005, UnitPrice = (Amount + 0.005) / Quantity "
                  "WHERE IdNum = '24000101' AND RefNum = '0000903'");
    auto& f = open<frmListPosted>(kCruz);
    const QStringList unticked = shownAmounts(f);
    const QStringList ownDiscounts = printedDiscounts(f);
    expectPaperShowsTheList(f, unticked, ownDiscounts);
    testsupport::clickOn(f.chkSenior);
    ASSERT_EQ(f.lblTotal->text(), "221.61");
    expectPaperShowsTheList(f, unticked, ownDiscounts);
}

TEST_F(InPatientList, EveryLookupShowsTheStoredFlagsAndWritesGoToThePatientShown)
{
    hospital_.sql("UPDATE Patient_Data.tbPatient SET PharmaSeniorDiscounted = 1 WHERE IdNum IN ('24000101', '24000103')");
    hospital_.sql("UPDATE Patient_Data.tbPatient SET PharmaSeniorDiscounted = 0 WHERE IdNum = '24000102'");
    hospital_.sql("UPDATE Patient_Data.tbPatient2 SET PatientsMed = 1 WHERE IdNum = '24000101'");
    auto& f = open<frmListPosted>();
    EXPECT_EQ(f.chkSenior->text(), "&Senior Citizen");
    testsupport::retype(f.txtFind, "24000101");
    testsupport::clickOn(f.cmdFind);
    EXPECT_TRUE(f.chkSenior->isChecked());
    EXPECT_TRUE(f.chkPatientsMed->isChecked());
    EXPECT_EQ(f.lblDiscount->text(), "51.40");
    // A second senior patient in the same opening gets his own discount.
    testsupport::retype(f.txtFind, "24000103");
    testsupport::clickOn(f.cmdFind);
    EXPECT_TRUE(f.chkSenior->isChecked());
    EXPECT_FALSE(f.chkPatientsMed->isChecked());
    EXPECT_EQ(f.lblDiscount->text(), "231.00"); // 20 % of 1,155.00 of cefuroxime
    EXPECT_EQ(f.lblTotal->text(), "924.00");

    // Typing another number without looking it up changes nobody else.
    testsupport::retype(f.txtFind, "24000102");
    EXPECT_TRUE(f.cmdFind->isEnabled());
    testsupport::clickOn(f.chkSenior);
    testsupport::clickOn(f.chkPatientsMed);
    EXPECT_EQ(seniorFlag("24000103").toInt(), 0);
    EXPECT_EQ(seniorFlag("24000102").toInt(), 0);
    EXPECT_EQ(scalar("SELECT PatientsMed FROM Patient_Data.tbPatient2 WHERE IdNum = '24000103'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT ifnull(PatientsMed, 0) FROM Patient_Data.tbPatient2 WHERE IdNum = '24000102'").toInt(), 0);
}

TEST_F(InPatientList, FromTheMenuATextOpensTheAdmissionPickerAndAnUnknownNumberIsRefused)
{
    auto& f = open<frmListPosted>();
    EXPECT_TRUE(f.txtFind->isEnabled());
    EXPECT_FALSE(f.chkSenior->isEnabled());
    QString seeded;
    auto picker = ModalDriver::forName("frmPatientListPicker", [&](QDialog& d) {
        seeded = d.findChild<QLineEdit*>()->text();
        testsupport::pressEscape();
    });
    testsupport::typeKeys("cruz"); // the box has the focus at opening
    EXPECT_EQ(f.txtFind->text(), "CRUZ");
    testsupport::pressEnter();
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(seeded, "CRUZ");
    EXPECT_EQ(f.txtFind->text(), "");
    EXPECT_EQ(f.flexMSHList->rows(), 2); // the empty layout
    EXPECT_EQ(f.flexMSHList->textMatrix(0, 0), "Trans. Date ");

    testsupport::retype(f.txtFind, "24000101");
    testsupport::clickOn(f.cmdFind);
    testsupport::retype(f.txtFind, "99999999");
    testsupport::clickOn(f.cmdFind);
    EXPECT_EQ(boxes_.prompts(), QStringList{"Patient number not found!"});
    EXPECT_EQ(boxes_.last().icon(), vb::vbInformation);
    // The patient before stays on the screen.
    EXPECT_EQ(f.lblPatInfo[1]->text(), " CRUZ, JUAN PEREZ");
    EXPECT_EQ(f.flexMSHList->rows(), 7);
}

TEST_F(InPatientList, TheSeniorCitizenCardIsStoredByTheListedPatientsHospitalNumber)
{
    auto& f = open<frmListPosted>(kCruz);
    testsupport::clickOn(f.chkSenior);
    testsupport::retype(f.txtSCID, "  SC-77-0042 ");
    testsupport::retype(f.txtBookletNumber, "B-1234");
    testsupport::clickOn(f.cmdUpdateSC);
    boxes_.expectPrompts({"SC Updated. Click ok to continue."});
    const db::Recordset rs =
        hospital_.sql("SELECT SeniorCitizenID, SCBookletNumber FROM Patient_Data.tbMaster WHERE HospNum = 'H0001001'");
    EXPECT_EQ(rs.rows()[0][0].toString(), "SC-77-0042");
    EXPECT_EQ(rs.rows()[0][1].toString(), "B-1234");
}

TEST_F(InPatientList, ThePrintedListAndTheDrugProfileCarryTheListedPatient)
{
    auto& f = open<frmListPosted>(kCruz);
    testsupport::clickOn(f.chkSenior);
    QString listed, profile;
    auto viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
        (v.WhatReport == 9 ? listed : profile) = v.shownDocument() ? v.shownDocument()->text() : QString();
    });
    f.txtFind->setEnabled(true);
    testsupport::retype(f.txtFind, "24000103"); // typed, not looked up
    testsupport::clickOn(f.cdmPrintPosted);
    auto& view = ui::defaultForm<reports::frmView>();
    EXPECT_EQ(view.WhatReport, 9);
    EXPECT_EQ(view.AdmNum, "24000101");
    EXPECT_EQ(view.TotalPosted, vb::Money::fromCents(29400));
    EXPECT_EQ(view.TotalDiscount, vb::Money::fromCents(5140));
    EXPECT_EQ(view.TotalAdjusted, vb::Money::fromCents(700));
    EXPECT_TRUE(listed.contains("CRUZ, JUAN PEREZ")) << listed.toStdString();
    EXPECT_TRUE(listed.contains("Total Discount: 51.40"));
    EXPECT_TRUE(listed.contains("CM0000901"));

    testsupport::clickOn(f.cmdDrugProfile);
    EXPECT_EQ(view.WhatReport, 16);
    EXPECT_EQ(view.Age, f.Age);
    EXPECT_FALSE(f.Age.isEmpty());
    EXPECT_EQ(f.Sex, "M");
    EXPECT_EQ(view.Room, "201 - Ward");
    EXPECT_TRUE(profile.contains("Age: " + f.Age + "   Sex: M")) << profile.toStdString();
    EXPECT_TRUE(profile.contains("Losartan 50 mg tablet"));
    EXPECT_EQ(viewer.count(), 2);

    // An admission without a category prints no other patient's age and sex.
    f.GetParameters("NOSUCH");
    EXPECT_TRUE(f.Age.isEmpty());
    EXPECT_TRUE(f.Sex.isEmpty());
}

TEST_F(InPatientList, AnUnknownAdmissionFromAnEntryFormOpensTheEmptyList)
{
    auto& f = open<frmListPosted>("99999999");
    boxes_.expectPrompts({"Patient number not found!"});
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(f.flexMSHList->rows(), 2);
    EXPECT_FALSE(f.patient().has_value());
}

TEST_F(InPatientList, AFailedLookupAsksToRetryAndNoClosesTheList)
{
    hospital_.sql("ALTER TABLE Inventory.tbInvStockCard RENAME TO tbInvStockCardAway");
    boxes_.answer(vb::vbNo);
    auto& f = open<frmListPosted>(kCruz);
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_TRUE(boxes_.last().prompt.endsWith(": Click Yes to Retry, NO to Exit")) << boxes_.last().prompt.toStdString();
    EXPECT_EQ(boxes_.last().title, "Message : Error");
    EXPECT_EQ(boxes_.last().icon(), vb::vbQuestion);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(InPatientList, EscapeClosesTheListFromAnyControl)
{
    auto& f = open<frmListPosted>(kCruz);
    testsupport::clickCell(f.flexMSHList, 1, 0);
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
}

} // namespace
