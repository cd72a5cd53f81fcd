// Site settings, discount percentages and the satellite test against the
// embedded hospital database.
#include "core/SiteSettings.h"
#include "CoreDatabase.h"
#include "platform/vb/AppError.h"
#include "support/ScriptedMessageBoxes.h"

namespace {

// Fixture over the core database that writes hospital-info rows and the pharmacy switch that
// governs the emergency-cart location.
class SiteSettings : public CoreDatabase {
protected:
    // Writes one hospital-info row with fixed flags and the given site code and cart location.
    // AllowPriceChange and SeniorDiscount are left NULL to test the NULL reading.
    void hospitalInfo(const QVariant& clientName, const QVariant& eCart)
    {
        sql("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, Bygeneric, AllowZeroOnHand, "
            "AllowPriceChange, isMarkUpGroup, PHECartLocID, SeniorDiscount) VALUES ('St. Ives', '1 Main St', ?, 1, 1, "
            "NULL, 1, ?, NULL)",
            {clientName, eCart});
    }
    // Sets pharmacy switch "1", which decides whether the stored cart location is used at all.
    void eCartSwitch(int value) { sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('1', ?)", {value}); }
};

TEST_F(SiteSettings, HospitalInfoWithoutRowChangesNothing)
{
    gClientName = QStringLiteral("OLD");
    // With no row the load reports false and writes no global, so the earlier "OLD" survives.
    EXPECT_FALSE(core::LoadHospitalInfo());
    EXPECT_EQ(gClientName, "OLD");
}

TEST_F(SiteSettings, HospitalInfoWritesItsGlobalsWithNullRules)
{
    hospitalInfo(QVariant(), QStringLiteral("77"));
    ASSERT_TRUE(core::LoadHospitalInfo());
    EXPECT_EQ(gHospitalName, "St. Ives");
    EXPECT_EQ(gHospitalAddress, "1 Main St");
    EXPECT_EQ(gClientName, ""); // NULL site code: no site variant applies
    EXPECT_TRUE(gByGeneric);
    EXPECT_TRUE(gAllowZeroOnHand);
    EXPECT_FALSE(gAllowPriceChange); // NULL reads as 0
    EXPECT_TRUE(gIsMarkUpGroup);
    EXPECT_EQ(gECartLocationID, ""); // switch "1" has no row: off
}

TEST_F(SiteSettings, EmergencyCartLocationFollowsItsSwitch)
{
    struct Case {
        int switchValue;
        QVariant stored;
        const char* expected;
    };
    // With the switch off the location stays empty even when 77 is stored. With it on, the stored
    // 77 is used, and a NULL falls back to "20".
    const Case cases[] = {
        {0, QStringLiteral("77"), ""},
        {1, QStringLiteral("77"), "77"},
        {1, QVariant(), "20"},
    };
    for (const Case& c : cases) {
        // Each case starts from empty tables and a cleared global, so a value left by an earlier
        // case cannot make a later one pass.
        sql("DELETE FROM Patient_Data.tbHospitalInfo");
        sql("DELETE FROM Inventory.tbPharmaSwitch");
        gECartLocationID.clear();
        hospitalInfo(QStringLiteral("ZQ"), c.stored);
        eCartSwitch(c.switchValue);
        ASSERT_TRUE(core::LoadHospitalInfo());
        EXPECT_EQ(gECartLocationID, c.expected) << c.switchValue << " " << c.stored.toString().toStdString();
    }
}

TEST_F(SiteSettings, FeatureSettingsTakeTheirDefaultsForNull)
{
    // Only three columns are set. Every other column is NULL and takes its default, for example 20
    // receipt entries and a default discount of 1.
    sql("INSERT INTO Inventory.tbHospitalInfo (isOPDPrice, GSISMember, IsHasAutoDetectShift) VALUES (1, 12.5, 1)");
    ScriptedMessageBoxes boxes;
    // Set beforehand so that the load can be seen to write the NULL default back.
    gIsVatExempt = true; // NULL in the row: back to 0
    core::LoadHospitalSettings();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(gMaximumReceiptEntry, 20);
    EXPECT_EQ(gDefaultDiscount, 1);
    EXPECT_TRUE(gIsOPDPrice);
    EXPECT_FALSE(gIsVatExempt);
    EXPECT_DOUBLE_EQ(gGSISMember, 12.5);
    EXPECT_TRUE(gIsHasAutoDetectShift);
}

// Without a settings row a slip would otherwise take 0 lines and no posting
// could go out: the row's absence gives the same values as NULL columns.
TEST_F(SiteSettings, NoFeatureRowGivesTheNullDefaults)
{
    ScriptedMessageBoxes boxes;
    gIsCheckBarCode = true;
    core::LoadHospitalSettings();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(gMaximumReceiptEntry, 20);
    EXPECT_EQ(gDefaultDiscount, 1);
    EXPECT_FALSE(gIsCheckBarCode);
}

TEST_F(SiteSettings, AMissingColumnCostsOneMessageAndOnlyItsSetting)
{
    // Only one column is removed. Reading it raises a single message, every other column still
    // loads, and the missing setting keeps its earlier value.
    sql("ALTER TABLE Inventory.tbHospitalInfo DROP COLUMN IsHasAutoDetectShift");
    sql("INSERT INTO Inventory.tbHospitalInfo (MaximumReceiptEntry, IsCheckBarCode) VALUES (15, 1)");
    gIsHasAutoDetectShift = true;
    ScriptedMessageBoxes boxes;
    core::LoadHospitalSettings();
    boxes.expectPrompts({"Item cannot be found in the collection corresponding to the requested name or ordinal."});
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "Tolbrane"); // untitled
    EXPECT_EQ(boxes.boxes()[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(gMaximumReceiptEntry, 15);
    EXPECT_TRUE(gIsCheckBarCode);
    EXPECT_TRUE(gIsHasAutoDetectShift); // left as it was
}

TEST_F(SiteSettings, AMissingTableShowsEveryFailingStepAndChangesNothing)
{
    sql("DROP TABLE Inventory.tbHospitalInfo");
    gMaximumReceiptEntry = 7;
    ScriptedMessageBoxes boxes;
    core::LoadHospitalSettings();
    // The query fails; the row test, the twenty columns and the closing then
    // each find the recordset closed and say so.
    QStringList shown{"Invalid object name 'Inventory.tbHospitalInfo'."};
    // One query message followed by 22 closed-recordset messages makes 23 prompts, checked in
    // order.
    shown += QStringList(22, "Operation is not allowed when the object is closed.");
    boxes.expectPrompts(shown);
    // Nothing was read, so the earlier 7 remains.
    EXPECT_EQ(gMaximumReceiptEntry, 7);
}

TEST_F(SiteSettings, DiscountPercentagesReadNullAsZeroAndKeepValuesWithoutRow)
{
    // With no discount row the load keeps the existing values, so the VAT rate of 9 survives.
    gVATRate = 9;
    core::LoadDiscountTypes();
    EXPECT_EQ(gVATRate, 9);

    // The values go in column order: senior 20, cash NULL (read as 0), employee 10 and VAT 12.
    sql("INSERT INTO Inventory.tbPharmaDiscountType VALUES (20, NULL, 10, 12)");
    core::LoadDiscountTypes();
    EXPECT_EQ(gSeniorCitizenDiscount, 20);
    EXPECT_EQ(gCashDiscount, 0);
    EXPECT_EQ(gEmployeeDiscount, 10);
    EXPECT_EQ(gVATRate, 12);
}

TEST_F(SiteSettings, SeniorDiscountByKind)
{
    // With no row the discount is 0 rather than an error.
    EXPECT_EQ(core::GetSeniorDiscount(1), 0); // no row
    sql("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, SeniorDiscount, CashEmployeeDiscount, "
        "CashEmployeeDiscount2) VALUES ('H', 'A', NULL, 5, 7.5)");
    EXPECT_EQ(core::GetSeniorDiscount(1), 0); // NULL
    // Kind 1 reads SeniorDiscount, kind 2 CashEmployeeDiscount and kind 3 CashEmployeeDiscount2.
    // Any other kind raises an error that names its source.
    EXPECT_EQ(core::GetSeniorDiscount(2), 5);
    EXPECT_EQ(core::GetSeniorDiscount(3), 7.5);
    try {
        core::GetSeniorDiscount(4);
        FAIL() << "an unknown kind must fail";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "modCash.GetSeniorDiscount");
    }
}

TEST_F(SiteSettings, InsurerRatesAreReRead)
{
    sql("INSERT INTO Inventory.tbHospitalInfo (GSISMember, GSISDependent) VALUES (10, NULL)");
    // The dependent rate is NULL in the row, so it becomes 0 and the earlier 3 is overwritten.
    // Each load re-reads both rates.
    gGSISDependentRate = 3;
    core::LoadGSISRates();
    EXPECT_EQ(gGSISMemberRate, 10);
    EXPECT_EQ(gGSISDependentRate, 0);
}

TEST_F(SiteSettings, SatelliteLocationIsThisWorkstationsStoredChoice)
{
    // The lookup uses this workstation's host. A satellite row stored for another host (OTHER)
    // does not count; one for WS01 does.
    EXPECT_FALSE(core::IsSatelliteLocation()); // nothing stored
    sql("INSERT INTO Inventory.tbPharmaComputerLocation (HostID, isSatelite) VALUES ('OTHER', 1)");
    EXPECT_FALSE(core::IsSatelliteLocation());
    sql("INSERT INTO Inventory.tbPharmaComputerLocation (HostID, isSatelite) VALUES ('WS01', 1)");
    EXPECT_TRUE(core::IsSatelliteLocation());
}

} // namespace
