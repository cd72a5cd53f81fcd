// The item, price and account look-ups: one statement, one field, a fixed
// answer without a row.
#include "core/Lookups.h"
#include "CoreDatabase.h"
#include "platform/db/RecordingConnection.h"

namespace {

class Lookups : public CoreDatabase {
protected:
    void item(const char* id, const QVariant& barcode, const QVariant& generic, const QVariant& mdrp,
              const QVariant& antibioticClass = {})
    {
        sql("INSERT INTO Inventory.tbInvMaster (ItemID, Barcode, genericid, isMDRP, MDRPDrugPrice, "
            "AntibioticClassID, IsSeniorDiscounted, FixedEmp) VALUES (?, ?, ?, ?, 9.5, ?, NULL, NULL)",
            {id, barcode, generic, mdrp, antibioticClass});
    }
    void stock(const char* id, const QVariant& fixedCharge, const QVariant& hmo)
    {
        sql("INSERT INTO Inventory.tbInvent (ItemID, LocationID, FixedCharge, HMOPrice, PelmoraPrice) "
            "VALUES (?, '20', ?, ?, ?)",
            {id, fixedCharge, hmo, hmo});
    }
};

TEST_F(Lookups, DefaultsWhenNothingIsFound)
{
    EXPECT_EQ(core::GetOPDCompanyClass("999A"), "");
    EXPECT_FALSE(core::IsPharmaDiscountItem("NONE"));
    EXPECT_EQ(core::GetMDRPDrugPrice("NONE"), 0);
    EXPECT_EQ(core::GetExecutivePackage("9999"), "");
    EXPECT_EQ(core::SearchAccount("9999"), "");
    EXPECT_EQ(core::GetStationID("9999", "000001"), "");
    EXPECT_FALSE(core::IsSeniorDiscounted("NONE"));
    EXPECT_EQ(core::GetActualAmount("000001", "NONE"), "0"); // the text "0", not ""
    EXPECT_EQ(core::GetCreditLimit("NONE"), 0);
    EXPECT_EQ(core::GetFixedPrice("NONE"), 0);
    EXPECT_EQ(core::GetFixedCharge("NONE"), 0);
    EXPECT_EQ(core::GetFixedEmpPrice("NONE"), 0);
    EXPECT_EQ(core::GetGSISAmount("NONE"), 0);
    EXPECT_EQ(core::GetCardDiscount("C1", "NONE", "1"), 0);
    EXPECT_EQ(core::GetAntibioticClassColor("NONE"), "");
    EXPECT_EQ(core::GetPelmoraPrice("NONE", "20"), 0);
    EXPECT_EQ(core::GetHMOPrice("NONE", "20"), 0);
    EXPECT_FALSE(core::IsPelmoraPatient("9999"));
}

TEST_F(Lookups, ItemByBarcodeOrGenericFallsBackToTheInput)
{
    item("I1", "4800001", "G1", 0);
    EXPECT_EQ(core::GetItemIDByBarcode("4800001"), "I1");
    EXPECT_EQ(core::GetItemIDByBarcode("UNKNOWN"), "UNKNOWN");
    EXPECT_EQ(core::GetItemIDByGeneric("G1"), "I1");
    EXPECT_EQ(core::GetItemIDByGeneric("G9"), "G9");

    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    EXPECT_EQ(core::GetItemIDByBarcode(""), "");
    EXPECT_EQ(core::GetItemIDByGeneric(""), "");
    EXPECT_TRUE(recorder->recorded().isEmpty()); // no statement for an empty code
}

TEST_F(Lookups, MDRPItemOnlyWhileItsSwitchIsOn)
{
    item("I1", {}, {}, 1);
    item("I2", {}, {}, QVariant());
    EXPECT_EQ(core::IsMDRPItem("I1"), 0);
    sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    EXPECT_EQ(core::IsMDRPItem("I1"), 1);
    EXPECT_EQ(core::IsMDRPItem("I2"), 0);
    EXPECT_EQ(core::GetMDRPDrugPrice("I1"), 9.5);
}

TEST_F(Lookups, WithoutCompanyIsAskedOnlyAtSiteHUXA)
{
    sql("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('501A', 'H1', NULL)");
    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    EXPECT_FALSE(core::IsWithoutCompany("501A"));
    EXPECT_TRUE(recorder->recorded().isEmpty());
    gClientName = QStringLiteral("HUXA");
    EXPECT_TRUE(core::IsWithoutCompany("501A"));
    EXPECT_FALSE(core::IsWithoutCompany("999A")); // no row
}

TEST_F(Lookups, AntibioticClassColours)
{
    const std::pair<int, const char*> cases[] = {
        {1, "16711935"}, {2, "16711680"}, {3, "49152"}, {4, "33023"}, {5, "12583104"}, {6, ""}};
    for (auto [cls, colour] : cases) {
        const QString id = QStringLiteral("A%1").arg(cls);
        item(id.toLatin1().constData(), {}, {}, 0, cls);
        EXPECT_EQ(core::GetAntibioticClassColor(id), colour) << cls;
    }
    item("A0", {}, {}, 0, QVariant());
    EXPECT_EQ(core::GetAntibioticClassColor("A0"), "");
}

TEST_F(Lookups, ProgrammePricesAreRoundedToCents)
{
    stock("I1", 0, 12.3456);
    stock("I2", 2.5, 7);
    EXPECT_DOUBLE_EQ(core::GetHMOPrice("I1", "20"), 12.35);
    EXPECT_DOUBLE_EQ(core::GetHMOPrice("I2", "20"), 7);
    EXPECT_DOUBLE_EQ(core::GetPelmoraPrice("I1", "20"), 12.35);
    EXPECT_EQ(core::GetFixedCharge("I2"), 2.5);
}

TEST_F(Lookups, AccountOfAPatientJoinsNumberAndCompany)
{
    sql("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class, CreditLimit) VALUES ('AC1', 'Acme', 'C', "
        "5000)");
    sql("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('501A', 'H1', 'AC1')");
    EXPECT_EQ(core::SearchAccount("501A"), "AC1 - Acme");
    EXPECT_EQ(core::GetOPDCompanyClass("501A"), "C");
    EXPECT_EQ(core::GetCreditLimit("AC1"), 5000);
}

TEST_F(Lookups, DangerousDrugQueryTextComesFromTheDatabase)
{
    EXPECT_TRUE(core::GetPDEASQL().contains("select", Qt::CaseInsensitive));
}

} // namespace
