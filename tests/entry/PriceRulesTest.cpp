// The price tables of the manual posting forms, a table of cases per site on
// the embedded hospital, and the fixed charge, MDRP price and GSIS amount
// with the colour each gives the Code cell.
#include "EntryFixture.h"

#include "entry/ItemPricing.h"
#include "platform/vb/Colors.h"

using namespace entry;

namespace {

// An item whose every price source differs: in 100, out 110, rate A 10 with
// an in-patient mark-up of 25 (12.50), rate B 70, average cost 80, Pelmora 55.
void priceSources(testsupport::HospitalDb& h)
{
    h.drug(QStringLiteral("X1"), 100);
    h.sql("UPDATE Inventory.tbInvMaster SET SellingPriceOut = 110, RateA = 10, MarkUpIn = 25, RateB = 70, "
          "AverageCost = 80 WHERE ItemID = 'X1'");
    h.sql("UPDATE Inventory.tbInvent SET PelmoraPrice = 55 WHERE ItemID = 'X1'");
}

hospital::DrugItem found(const QString& code)
{
    EXPECT_TRUE(gDrug->Drug().SearchDrug(code, QStringLiteral("20")));
    return gDrug->Drug().Item();
}

struct Case {
    const char* what;
    const char* site;
    std::function<void()> settings;
    PricedPatient patient;
    int rule;
    double unit;
    double regular;
};

class PriceRulesTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        priceSources(hospital_);
        auto& d = hospital_.data();
        d.company(QStringLiteral("C-OUT"), QStringLiteral("OUT PRICE CO"), {}, 0, true);
        d.company(QStringLiteral("C-I"), QStringLiteral("INSURER"), QStringLiteral("I"));
        d.company(QStringLiteral("C-BLANK"), QStringLiteral(" "));
        d.patient({"2001A", "H2001", "ONE", "OUT", "", "F", "1980-01-01", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001", "C-I"});
        d.patient({"2002A", "H2002", "TWO", "OUT", "", "F", "1980-01-01", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001", "C-BLANK"});
        d.patient({"2003A", "H2003", "THREE", "OUT", "", "F", "1980-01-01", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001"});
        hospital_.sql("INSERT INTO Build_File.tbCoPatientPlan (IdNum, Package, Pelmora, HMO) VALUES "
                      "('2003A', NULL, 1, 0), ('24000101', NULL, 1, 0)");
        hospital_.admit(QStringLiteral("24000101"));
        hospital_.sql("UPDATE Patient_Data.tbPatient SET AccountNum = 'C-I' WHERE IdNum = '24000101'");
    }

    void check(const PriceTable& table, const std::vector<Case>& cases)
    {
        const hospital::DrugItem item = found(QStringLiteral("X1"));
        for (const Case& c : cases) {
            core::resetGlobals();
            gClientName = QString::fromLatin1(c.site);
            if (c.settings)
                c.settings();
            const ItemPrice p = priceItem(table, item, c.patient);
            EXPECT_EQ(p.rule.rule, c.rule) << c.what;
            ASSERT_TRUE(p.unitPrice) << c.what;
            EXPECT_EQ(*p.unitPrice, vb::Money::fromDouble(c.unit)) << c.what;
            ASSERT_TRUE(p.regularPrice) << c.what;
            EXPECT_EQ(*p.regularPrice, vb::Money::fromDouble(c.regular)) << c.what;
        }
    }
};

} // namespace

TEST_F(PriceRulesTest, OutpatientTableBySite)
{
    const PricedPatient plain{"2003A", ""};
    const std::vector<Case> cases{
        {"isOPDPrice wins over everything", "OBRIX", [] { gIsOPDPrice = true; gIsMarkUpGroup = true; },
         {"2001A", "C-I"}, 1, 110, 110},
        {"out-price account", "", nullptr, {"2001A", "C-OUT"}, 2, 110, 110},
        {"mark-up group", "", [] { gIsMarkUpGroup = true; }, plain, 3, 12.5, 100},
        {"HUXA with a company: rate B", "HUXA", nullptr, {"2001A", "C-I"}, 4, 70, 100},
        {"HUXA with a blank company: out price", "HUXA", nullptr, {"2002A", "C-BLANK"}, 7, 110, 100},
        {"Pelmora member", "", [] { gIsPelmora = true; }, plain, 5, 55, 100},
        {"Pelmora non-member takes the next rule", "", [] { gIsPelmora = true; }, {"2001A", ""}, 7, 110, 100},
        {"OBRIX class I", "OBRIX", nullptr, {"2001A", "C-I"}, 6, 100, 100},
        {"OBRIX other class", "OBRIX", nullptr, {"2002A", "C-BLANK"}, 7, 110, 100},
        {"otherwise", "", nullptr, plain, 7, 110, 100},
    };
    check(outpatientPriceRules(), cases);
}

TEST_F(PriceRulesTest, InpatientTableBySite)
{
    const PricedPatient adm{"24000101", "", 10};
    const std::vector<Case> cases{
        {"room-class mark-up", "", [] { gIsSocializePricing = true; gIsMarkUpGroup = true; }, adm, 1, 110, 110},
        {"room-class mark-up on the average cost at ZEK", "ZEK", [] { gIsSocializePricing = true; }, adm, 1, 88, 88},
        {"no room mark-up: mark-up group", "", [] { gIsSocializePricing = true; gIsMarkUpGroup = true; },
         {"24000101", "", 0}, 2, 12.5, 100},
        {"HUXA with a company: rate B", "HUXA", nullptr, adm, 3, 70, 100},
        {"Pelmora member", "", [] { gIsPelmora = true; }, adm, 4, 55, 100},
        {"otherwise", "", nullptr, adm, 5, 100, 100},
    };
    check(inpatientPriceRules(), cases);
}

TEST(PriceRules, ASubstituteTriesPelmoraBeforeTheMarkUpsAndKeepsTheRegularPrice)
{
    hospital::DrugInvent prices;
    prices.SellingPriceIn = 100;
    prices.SellingPriceOut = 110;
    PriceContext member;
    QList<PriceCondition> asked;
    member.holds = [&asked](PriceCondition c) {
        asked << c;
        return c == PriceCondition::PelmoraMember || c == PriceCondition::MarkUpGroup;
    };
    member.pelmoraPrice = [] { return 55.0; };
    const RulePrices p = applyPriceRules(outpatientSubstituteRules(), prices, member);
    EXPECT_EQ(p.rule, 3);
    EXPECT_EQ(*p.unitPrice, vb::Money::fromDouble(55));
    EXPECT_FALSE(p.regularPrice);
    // Conditions after the first that holds are never asked (each may be a query).
    EXPECT_EQ(asked, (QList<PriceCondition>{PriceCondition::OPDPriceSetting, PriceCondition::OutPriceAccount,
                                            PriceCondition::PelmoraMember}));
}

TEST_F(PriceRulesTest, FixedChargeMdrpAndGsisWithTheirColours)
{
    hospital_.drug(QStringLiteral("FIX"), 10);
    hospital_.sql("UPDATE Inventory.tbInvent SET FixedCharge = 12.5, GSISAmount = 7 WHERE ItemID = 'FIX'");
    hospital_.drug(QStringLiteral("MDRP"), 10);
    hospital_.sql("UPDATE Inventory.tbInvent SET FixedCharge = 12.5 WHERE ItemID = 'MDRP'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET isMDRP = 1, MDRPDrugPrice = 3 WHERE ItemID = 'MDRP'");
    const PricedPatient p{"2003A", ""};
    const auto m = [](double x) { return vb::Money::fromDouble(x); };

    const ItemPrice fixed = priceItem(outpatientPriceRules(), found(QStringLiteral("FIX")), p, {true, true, true});
    EXPECT_EQ(fixed.fixedCharge, m(12.5));
    EXPECT_EQ(fixed.gsisAmount, m(7));
    EXPECT_EQ(fixed.mark, PriceMark::FixedCharge);
    EXPECT_EQ(priceMarkColor(fixed.mark), 0xC0FFC0u);
    EXPECT_EQ(pickPrice(*fixed.unitPrice, fixed.fixedCharge, fixed.mdrp), m(12.5));
    EXPECT_EQ(commitPrice(*fixed.unitPrice, fixed.fixedCharge), m(12.5));

    // Without the MDRP switch the flagged item is priced as any other.
    const ItemPrice off = priceItem(outpatientPriceRules(), found(QStringLiteral("MDRP")), p);
    EXPECT_FALSE(off.mdrp);
    EXPECT_EQ(off.mark, PriceMark::FixedCharge);

    hospital_.data().pharmacySwitch(QStringLiteral("12"), 1);
    const ItemPrice mdrp = priceItem(outpatientPriceRules(), found(QStringLiteral("MDRP")), p);
    EXPECT_TRUE(mdrp.mdrp);
    EXPECT_EQ(*mdrp.unitPrice, m(3));
    EXPECT_EQ(priceMarkColor(mdrp.mark), 0xFF80FFu);
    // The MDRP price replaces the fixed charge at the pick; a quantity
    // committed later is charged the fixed charge.
    EXPECT_EQ(pickPrice(*mdrp.unitPrice, mdrp.fixedCharge, mdrp.mdrp), m(3));
    EXPECT_EQ(commitPrice(*mdrp.unitPrice, mdrp.fixedCharge), m(12.5));

    const ItemPrice plain = priceItem(outpatientPriceRules(), found(QStringLiteral("X1")), p);
    EXPECT_EQ(priceMarkColor(plain.mark), vb::syscolor::InfoBackground);
    EXPECT_EQ(pickPrice(*plain.unitPrice, vb::Money(), false), m(110));
    EXPECT_EQ(commitPrice(*plain.unitPrice, vb::Money()), m(110));
}
