// The item, price and account look-ups: one statement, one field, a fixed
// answer without a row.
#include "CoreDatabase.h"
#include "core/Lookups.h"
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
    EXPECT_EQ(GetOPDCompanyClass("999A"), "");
    EXPECT_FALSE(IsPharmaDiscountItem("NONE"));
    EXPECT_EQ(GetMDRPDrugPrice("NONE"), 0);
    EXPECT_EQ(GetExecutivePackage("9999"), "");
    EXPECT_EQ(SearchAccount("9999"), "");
    EXPECT_EQ(GetStationID("9999", "000001"), "");
    EXPECT_FALSE(IsSeniorDiscounted("NONE"));
    EXPECT_EQ(GetActualAmount("000001", "NONE"), "0"); // the text "0", not ""
    EXPECT_EQ(GetCreditLimit("NONE"), 0);
    EXPECT_EQ(GetFixedPrice("NONE"), 0);
    EXPECT_EQ(GetFixedCharge("NONE"), 0);
    EXPECT_EQ(GetFixedEmpPrice("NONE"), 0);
    EXPECT_EQ(GetGSISAmount("NONE"), 0);
    EXPECT_EQ(GetCardDiscount("C1", "NONE", "1"), 0);
    EXPECT_EQ(GetAntibioticClassColor("NONE"), "");
    EXPECT_EQ(GetPelmoraPrice("NONE", "20"), 0);
    EXPECT_EQ(GetHMOPrice("NONE", "20"), 0);
    EXPECT_FALSE(IsPelmoraPatient("9999"));
}

TEST_F(Lookups, ItemByBarcodeOrGenericFallsBackToTheInput)
{
    item("I1", "4800001", "G1", 0);
    EXPECT_EQ(GetItemIDByBarcode("4800001"), "I1");
    EXPECT_EQ(GetItemIDByBarcode("UNKNOWN"), "UNKNOWN");
    EXPECT_EQ(GetItemIDByGeneric("G1"), "I1");
    EXPECT_EQ(GetItemIDByGeneric("G9"), "G9");

    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    EXPECT_EQ(GetItemIDByBarcode(""), "");
    EXPECT_EQ(GetItemIDByGeneric(""), "");
    EXPECT_TRUE(recorder->recorded().isEmpty()); // no statement for an empty code
}

TEST_F(Lookups, MDRPItemOnlyWhileItsSwitchIsOn)
{
    item("I1", {}, {}, 1);
    item("I2", {}, {}, QVariant());
    EXPECT_EQ(IsMDRPItem("I1"), 0);
    sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    EXPECT_EQ(IsMDRPItem("I1"), 1);
    EXPECT_EQ(IsMDRPItem("I2"), 0);
    EXPECT_EQ(GetMDRPDrugPrice("I1"), 9.5);
}

TEST_F(Lookups, WithoutCompanyIsAskedOnlyAtSiteHUXA)
{
    sql("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('501A', 'H1', NULL)");
    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    EXPECT_FALSE(IsWithoutCompany("501A"));
    EXPECT_TRUE(recorder->recorded().isEmpty());
    gClientName = QStringLiteral("HUXA");
    EXPECT_TRUE(IsWithoutCompany("501A"));
    EXPECT_FALSE(IsWithoutCompany("999A")); // no row
}

TEST_F(Lookups, AntibioticClassColours)
{
    const std::pair<int, const char*> cases[] = {
        {1, "16711935"}, {2, "16711680"}, {3, "49152"}, {4, "33023"}, {5, "12583104"}, {6, ""}};
    for (auto [cls, colour] : cases) {
        const QString id = QStringLiteral("A%1").arg(cls);
        item(id.toLatin1().constData(), {}, {}, 0, cls);
        EXPECT_EQ(GetAntibioticClassColor(id), colour) << cls;
    }
    item("A0", {}, {}, 0, QVariant());
    EXPECT_EQ(GetAntibioticClassColor("A0"), "");
}

TEST_F(Lookups, ProgrammePricesAreRoundedToCents)
{
    stock("I1", 0, 12.3456);
    stock("I2", 2.5, 7);
    EXPECT_DOUBLE_EQ(GetHMOPrice("I1", "20"), 12.35);
    EXPECT_DOUBLE_EQ(GetHMOPrice("I2", "20"), 7);
    EXPECT_DOUBLE_EQ(GetPelmoraPrice("I1", "20"), 12.35);
    EXPECT_EQ(GetFixedCharge("I2"), 2.5);
}

TEST_F(Lookups, AccountOfAPatientJoinsNumberAndCompany)
{
    sql("INSERT INTO Build_File.tbCoCompany (AccountNum, Company, Class, CreditLimit) VALUES ('AC1', 'Acme', 'C', "
        "5000)");
    sql("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum) VALUES ('501A', 'H1', 'AC1')");
    EXPECT_EQ(SearchAccount("501A"), "AC1 - Acme");
    EXPECT_EQ(GetOPDCompanyClass("501A"), "C");
    EXPECT_EQ(GetCreditLimit("AC1"), 5000);
}

TEST_F(Lookups, DangerousDrugQueryTextComesFromTheDatabase)
{
    EXPECT_TRUE(GetPDEASQL().contains("select", Qt::CaseInsensitive));
}

} // namespace
