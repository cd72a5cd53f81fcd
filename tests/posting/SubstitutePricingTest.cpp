// A substitute taken at the over-stock question is priced from its own
// sources: the fixed charge of the item it replaced does not follow it.
#include "PostingFixture.h"
#include "support/OverStockAnswers.h"

namespace {

class SubstitutePricing : public PostingFixture {};

TEST_F(SubstitutePricing, TheReplacedItemsFixedChargeDoesNotFollowTheSubstitute)
{
    hospital_.sql("UPDATE Inventory.tbInvent SET FixedCharge = 9 WHERE ItemID = '10002'");
    auto& f = openOutpatient();
    enterLine(f, 1, "10002", "OD", "2"); // stock 5
    EXPECT_EQ(cell(f, 1, 6), "18.00");
    {
        const ModalDriver find = overStock("Find");
        const ModalDriver losartan = pick(QStringLiteral("frmListDrugs"), QStringLiteral("LOSARTAN"));
        commit(f, 1, 4, "7");
    }
    ASSERT_EQ(f.line(1).code, "10003");
    EXPECT_TRUE(f.line(1).fixedCharge.isZero());
    ASSERT_TRUE(f.line(1).unitPrice.has_value());
    EXPECT_EQ(f.line(1).value(), vb::Money::fromDouble(126)); // 7 x LOSARTAN's own out-patient 18.00
    EXPECT_NE(cell(f, 1, 6), "63.00");
}

} // namespace
