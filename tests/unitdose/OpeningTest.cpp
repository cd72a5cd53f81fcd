// Opening the unit-dose form: the patient header, the orders per drug-type
// option, the lines issued today, discontinued and unknown orders, the
// banner per site, and an admission without orders.
#include "UnitDoseFixture.h"

#include "support/FormFit.h"

#include <QTest>

using namespace unitdose;

class Opening : public UnitDoseFixture {
protected:
    // Oral, injectable and untyped items; one oral and one untyped issued
    // today; a discontinued order and one of an unknown item.
    void SetUp() override
    {
        UnitDoseFixture::SetUp();
        drug("AMX500", 12);
        drug("PAR500", 3.5);
        drug("LOS50", 18);
        drug("CEF750", 385, "I");
        drug("SYR5", 8, "");
        order("AMX500", "TID", 3, 36, "7 days");
        order("CEF750", "TID", 3, 1155, "IV push");
        order("PAR500", "QID", 4, 14, "after meals");
        order("LOS50", "OD", 1, 18, "", "R");
        order("NOSUCH", "OD", 1, 5);
        order("SYR5", "", 1, 8);
        issuedToday("PAR500");
        issuedToday("SYR5");
    }
};

TEST_F(Opening, ShowsThePatientAndTheOralOrdersFirst)
{
    auto& f = open();
    EXPECT_EQ(f.window()->windowTitle(), "Automatic Dispensing ( Unit Dose )");
    EXPECT_EQ(f.lblPatInfo[7]->text(), " 24000101");
    EXPECT_EQ(f.lblPatInfo[0]->text(), " H24000101");
    EXPECT_EQ(f.lblPatInfo[2]->text(), " CRUZ, JUAN SANTOS");
    EXPECT_EQ(f.lblPatInfo[1]->text(), " 2F - Second Floor Ward");
    EXPECT_EQ(f.lblPatInfo[4]->text().left(7), " 201 - ");
    EXPECT_EQ(f.lblPatInfo[9]->text(), " M");
    EXPECT_EQ(f.lblPatInfo[5]->text(), QStringLiteral(" ") + gDrug->Drug().Chargeslip().CurrentDispensingChargeSlip());
    EXPECT_TRUE(f.Option2->isChecked());
    EXPECT_FALSE(f.lblPelmora->isVisible());

    // Under "For Unit Dose Only" the oral items, the one issued today with
    // its values and the issued mark; numbers without gaps.
    ASSERT_EQ(rows(f), 3);
    EXPECT_EQ(f.flexMSEntry->textMatrix(0, col::kQuantity).trimmed(), "Qty. Issued");
    const QStringList first{"1", "AMX500", "AMX500 tablet", "TID", "", "3", "100", "36.00", "7 days", "12", ""};
    const QStringList second{"2", "PAR500", "PAR500 tablet", "QID", "", "4", "100", "14.00", "--Issued--", "3.5", ""};
    for (int c = 0; c < col::kCount; ++c) {
        EXPECT_EQ(cell(f, 1, c), first[c]) << c;
        EXPECT_EQ(cell(f, 2, c), second[c]) << c;
    }
    EXPECT_EQ(f.lblPatInfo[6]->text(), "50.00");
    EXPECT_TRUE(f.flexMSEntry->isEnabled());
    // The pharmacist starts on the orders: the grid took the focus, so Save
    // and Print follow the lines.
    EXPECT_TRUE(f.cmdSave->isEnabled());
    EXPECT_TRUE(f.cmdPrintSave->isEnabled());
    EXPECT_TRUE(f.cmdCancel->isEnabled());
    EXPECT_TRUE(f.cmdDiscontinue->isEnabled());
}

TEST_F(Opening, AllListsEveryTypeAndFillsOralLinesIssuedToday)
{
    auto& f = open();
    f.Option1->click();
    ASSERT_TRUE(f.Option1->isChecked());
    ASSERT_EQ(rows(f), 5);
    const QStringList codes{cell(f, 1, 1), cell(f, 2, 1), cell(f, 3, 1), cell(f, 4, 1)};
    EXPECT_EQ(codes, QStringList({"AMX500", "CEF750", "PAR500", "SYR5"}));
    EXPECT_EQ(cell(f, 4, 0), "4");
    // The oral item issued today is not charged under "All"...
    for (int c : {col::kDosage, col::kQuantity, col::kStock, col::kAmount, col::kUnitPrice})
        EXPECT_EQ(cell(f, 3, c), "XXX") << c;
    EXPECT_EQ(cell(f, 3, col::kRemarks), "--Issued--");
    // ...the untyped one issued today is, and the others are as ordered.
    EXPECT_EQ(cell(f, 4, col::kAmount), "8.00");
    EXPECT_EQ(cell(f, 4, col::kRemarks), "--Issued--");
    EXPECT_EQ(cell(f, 2, col::kAmount), "1155.00");
    EXPECT_EQ(f.lblPatInfo[6]->text(), "1199.00");
    // The "XXX" line is closed to the editor and to By-Pass.
    f.flexMSEntry->setCurrentCellRC(3, col::kCode);
    EXPECT_FALSE(f.txtEntry->isVisible());
    EXPECT_FALSE(f.cmdCancel->isEnabled());
    EXPECT_TRUE(f.cmdDiscontinue->isEnabled());

    // Back to unit dose only: the list as the database holds it.
    f.Option2->click();
    EXPECT_EQ(rows(f), 3);
    EXPECT_EQ(cell(f, 2, col::kAmount), "14.00");
}

TEST_F(Opening, AdmissionsWithoutListableOrders)
{
    hospital_.admit(QStringLiteral("24000102"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    hospital_.admit(QStringLiteral("24000103"), QStringLiteral("GARCIA"), QStringLiteral("PEDRO"));
    hospital_.sql("INSERT INTO Inventory.tbPharmaUnitDose (IdNum, ItemID, DosageID, Quantity, Amount, RecordStatus) "
                  "VALUES ('24000102', 'CEF750', 'TID', 3, 1155, ''), ('24000103', 'AMX500', 'TID', 3, 36, 'R')",
                  {});
    struct Case {
        const char* patient;
        bool enabled;
    };
    // No orders; injectables only (the list stays empty until "All"); only a
    // discontinued oral order (an empty line, but the grid takes the editor).
    for (const Case& c : {Case{"24000199", false}, Case{"24000102", false}, Case{"24000103", true}}) {
        SCOPED_TRACE(c.patient);
        auto& f = open(QString::fromLatin1(c.patient));
        ASSERT_EQ(rows(f), 2);
        EXPECT_EQ(cell(f, 1, col::kCode), "");
        EXPECT_EQ(cell(f, 1, col::kNumber), "");
        EXPECT_EQ(f.flexMSEntry->isEnabled(), c.enabled);
        EXPECT_FALSE(f.txtEntry->isVisible());
        EXPECT_FALSE(f.cmdCancel->isEnabled());
        EXPECT_FALSE(f.cmdDiscontinue->isEnabled());
        EXPECT_EQ(f.lblPatInfo[6]->text(), "0.00");
        f.discard();
    }
    // The patient the component does not know keeps an empty header.
    auto& f = open(QStringLiteral("24000199"));
    EXPECT_EQ(f.lblPatInfo[2]->text(), "");
    EXPECT_FALSE(f.patientLoaded());
    f.discard();
    auto& g = open(QStringLiteral("24000102"));
    g.Option1->click();
    EXPECT_EQ(cell(g, 1, col::kCode), "CEF750");
    EXPECT_TRUE(g.flexMSEntry->isEnabled());
}

TEST_F(Opening, PelmoraBannerPerSiteAndPatient)
{
    hospital_.sql("INSERT INTO Build_File.tbCoPatientPlan (IdNum, Pelmora) VALUES ('24000101', 1)", {});
    struct Case {
        const char* site;
        bool pelmoraSetting;
        const char* patient;
        bool banner;
    };
    for (const Case& c : {Case{"", false, kAdm, false}, Case{"", true, kAdm, true}, Case{"", true, "24000199", false},
                          Case{"VELSKA", false, "24000199", true}}) {
        SCOPED_TRACE(std::string(c.site) + " " + c.patient);
        gClientName = QString::fromLatin1(c.site);
        gIsPelmora = c.pelmoraSetting;
        auto& f = open(QString::fromLatin1(c.patient));
        EXPECT_EQ(f.lblPelmora->isVisible(), c.banner);
        if (c.banner) {
            EXPECT_EQ(f.lblPelmora->text(), "PELMORA  PATIENT");
        }
        f.discard();
    }
}

// A room's name runs long: the header shows the room whole, at the size of
// the header's other values.
TEST_F(Opening, ALongRoomNameShowsWhole)
{
    hospital_.data().room(QStringLiteral("ICU-1"), QStringLiteral("ICU"), QStringLiteral("Intensive Care Unit"), 25);
    hospital_.sql("UPDATE Patient_Data.tbPatient SET RoomID = 'ICU-1' WHERE IdNum = ?", {QString::fromLatin1(kAdm)});
    auto& f = open();
    const QLabel& room = *f.lblPatInfo[4];
    ASSERT_EQ(room.text(), " ICU-1 - Intensive Care Unit");
    room.ensurePolished();
    EXPECT_LE(QFontMetrics(room.font()).horizontalAdvance(room.text()), room.contentsRect().width());
    for (const CutText& c : cutTexts(f.window()))
        EXPECT_FALSE(c.text.contains(QStringLiteral("ICU-1"))) << c.describe().toStdString();
}
