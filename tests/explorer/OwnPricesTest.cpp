// The explorer's price rule on a small hospital of two items: a line at its
// own item's price (in- or out-patient, without VAT, less a discount it or
// the form shows) passes; a line at the other item's price is caught however
// it is discounted.
#include "OwnPrices.h"

#include "support/HospitalDb.h"

#include <gtest/gtest.h>

namespace explorer {

namespace {

TEST(OwnPrices, ALineIsAtItsOwnItemsPriceNeverAtAnothers)
{
    testsupport::HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.50); // out-patients 3.15
    h.drug(QStringLiteral("CET10"), 4.00);  // out-patients 3.60
    OwnPrices own(h);

    struct Case {
        const char* what;
        const char* item;
        double quantity;
        double amount;
        double lineDiscount;
        bool discounted;
        bool isOwn;
    };
    const Case cases[] = {
        {"in-patient price", "PAR500", 6, 21.00, 0, false, true},
        {"out-patient price", "PAR500", 6, 18.90, 0, false, true},
        {"another item's price", "CET10", 6, 21.00, 0, false, false},
        {"another item's price on a discounted form", "CET10", 6, 21.00, 0, true, false},
        {"without its VAT", "CET10", 6, 21.43, 0, false, true},
        {"the senior's 20 % on a discounted form", "CET10", 6, 19.20, 0, true, true},
        {"20 % off where no discount shows", "CET10", 6, 19.20, 0, false, false},
        {"less the discount the line records", "CET10", 6, 21.60, 2.40, false, true},
        {"a large quantity at its price", "CET10", 1500, 6000.00, 0, false, true},
        {"a large quantity at another's", "CET10", 1500, 5250.00, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(own.isOwnAmount(QLatin1String(c.item), c.quantity, c.amount, c.lineDiscount, c.discounted), c.isOwn);
    }

    EXPECT_TRUE(own.isOwnUnitPrice(QStringLiteral("CET10"), 3.5714, false));
    EXPECT_FALSE(own.isOwnUnitPrice(QStringLiteral("CET10"), 3.50, true));
    EXPECT_EQ(own.itemsPricedAt(3.50, QStringLiteral("CET10")), QStringList{QStringLiteral("PAR500")});
    EXPECT_FALSE(own.knows(QStringLiteral("NOSUCH")));
}

// Site KVT takes an employee's percentage of the amount without the item's
// out-patient mark-up and adds VAT to what is left: 10 x 12.50 with a
// mark-up of 25 % is 125.00, less 10 % of 100.00, plus 12 % of 115.00: the
// site's price of every employee's line, a discount shown or not yet.
TEST(OwnPrices, AnEmployeesLineAtKvtIsOffItsAmountWithoutTheMarkUpWithVat)
{
    struct Case {
        const char* what;
        const char* site;
        double amount;
        bool discounted;
        bool isOwn;
    };
    const Case cases[] = {
        {"the employee's price at KVT", "KVT", 128.80, true, true},
        {"the percentage off the whole amount, VAT added", "KVT", 126.00, true, false},
        {"where no discount shows yet", "KVT", 128.80, false, true},
        {"at another site", "QUOLB", 128.80, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::HospitalDb h;
        h.drug(QStringLiteral("CET10"), 4.00);
        h.sql("UPDATE Inventory.tbInvMaster SET SellingPriceOut = 12.50, MarkUpOut = 25 WHERE ItemID = 'CET10'");
        h.sql("UPDATE Inventory.tbPharmaDiscountType SET Employee = 10, VAT = 12");
        h.sql("UPDATE Patient_Data.tbHospitalInfo SET ClientName = ?", {QLatin1String(c.site)});
        OwnPrices own(h);
        EXPECT_EQ(own.isOwnAmount(QStringLiteral("CET10"), 10, c.amount, 10.00, c.discounted), c.isOwn);
    }
}

} // namespace

} // namespace explorer
