// The ledger's reading of the words around an assessment's money
// (support/LedgerClasses.h) over a small hand-made hospital: a line stored
// under a rate or a class its figures are not of is named, and so is a
// discount stored under neither; the rate the figures are of is not.
// Worked by hand: 13 of an item at 8.00 come to 104.00; the cash class's 5 %
// of it is 5.20 (98.80 left); the senior's class takes its 20 % off the
// amount without VAT, 104.00 / 1.12 = 92.86: 18.57 (74.29 left, a unit
// without VAT 7.1429); 3.00 off 104.00 is 2.88 % of it, to the cent. Every
// row is read, a card's and the manufacturer's too, and a rate stands beside
// a discount only.
#include "support/HospitalDb.h"
#include "support/LedgerCheck.h"
#include "support/LedgerPrices.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

const QString kRate = QStringLiteral("a stored rate is not the rate of its figures");
const QString kClass = QStringLiteral("a stored class is not the class of its figures");
const QString kNoClass = QStringLiteral("a discount stored under no class and no rate");
const char* const kCash = "CZ-CASH DISCOUNT";
const char* const kSenior = "CF-SENIOR CITIZENS DISCOUNT";
const char* const kManufacturer = "MA-MANUFACTURER`S DISCOUNT";
const char* const kCard = "SC-SUKI CARD";

class LedgerClasses : public ::testing::Test {
protected:
    LedgerClasses()
    {
        h.data().item({"100202", "Amlodipine", "5 mg tablet", "", "MED", 9.00, 8.00, 2.60, "", "N", 0, true,
                       {{"20", 100}}});
        h.sql(QStringLiteral("INSERT INTO Build_File.tbcoDiscountRates VALUES ('CZ', 'PH', 5), ('CF', 'PH', 20)"));
    }
    ~LedgerClasses() override { testsupport::setPricedSiteSource({}); }

    // An assessment line as the program stores it, at a site of these settings.
    void stored(const testsupport::PricedSite& site, const char* table, const QVariantList& values)
    {
        testsupport::setPricedSiteSource([site] { return site; });
        writing = true;
        if (QLatin1String(table) == QLatin1String("assessment"))
            h.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, ItemID, UnitPrice, Quantity, Amount, "
                                 "Discount, DiscountName, Rate, FixedPrice, IdNum) VALUES (?, '100202', ?, ?, ?, ?, ?, "
                                 "?, ?, 'ASSESS')"),
                  values);
        else // a previewed line keeps its rate where a printed line keeps the class's code
            h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrintDump (UserID, RefNum, ItemID, UnitPrice, "
                                 "Quantity, Amount, Discount, DiscountType, IdNum) VALUES ('PH001', ?, '100202', ?, ?, "
                                 "?, ?, ?, 'CASH')"),
                  {values.value(0), values.value(1), values.value(2), values.value(3), values.value(4),
                   values.value(6)});
        writing = false;
    }

    HospitalDb h;
    bool writing = false;
    std::unique_ptr<testsupport::LedgerWatch> watch =
        std::make_unique<testsupport::LedgerWatch>(h.shared(), [this] { return writing; });
};

testsupport::PricedSite site(const char* code, bool optionPanel = false)
{
    testsupport::PricedSite s;
    s.site = QString::fromLatin1(code);
    s.optionPanel = optionPanel;
    s.vatRate = 12;
    s.cashRate = 5;
    s.seniorRate = 20;
    return s;
}

TEST_F(LedgerClasses, ARateOrAClassItsFiguresAreNotOfIsNamed)
{
    // Site KVT's engine takes the cash rate off the amount without the
    // item's 10 % mark-up: 104.00 / 1.10 = 94.55, 4.73 off, 99.27 and its
    // VAT 11.91 on top.
    h.sql(QStringLiteral("UPDATE Inventory.tbInvMaster SET MarkUpOut = 10 WHERE ItemID = '100202'"));
    struct Case {
        const char* what;
        testsupport::PricedSite site;
        const char* table;
        double price, amount, discount;
        const char* name;
        double rate;
        QStringList rules; // the findings' rules, none for right books
        double fixedPrice = 0;
    };
    const Case cases[] = {
        {"the cash class's figures", site("HUXA"), "assessment", 8, 98.80, 5.20, kCash, 5, {}},
        {"the senior class's figures", site("HUXA"), "assessment", 7.1429, 74.29, 18.57, kSenior, 20, {}},
        {"the senior class's name and rate over the cash class's figures", site("HUXA"), "assessment", 8, 98.80, 5.20,
         kSenior, 20, {kRate, kClass}},
        {"the cash class at the senior's rate over its own figures", site("HUXA"), "assessment", 8, 98.80, 5.20, kCash,
         20, {kRate}},
        {"the senior class over the cash class's figures at their rate", site("HUXA"), "assessment", 8, 98.80, 5.20,
         kSenior, 5, {kClass}},
        {"the cash class over the senior class's figures at their rate", site("HUXA"), "assessment", 7.1429, 74.29,
         18.57, kCash, 20, {kClass}},
        {"a discount of no class at no rate", site("HUXA"), "assessment", 8, 98.80, 5.20, "", 0, {kNoClass}},
        {"a fixed price the class gives nothing off, at no rate", site("HUXA"), "assessment", 8, 104, 0, kCash, 0, {},
         8},
        {"a fixed price the senior class gives nothing off, at the class's rate", site("ZEK"), "assessment", 7.1429,
         92.86, 0, kSenior, 20, {kRate}, 8},
        {"a line at the class's rate given nothing off", site("HUXA"), "assessment", 8, 104, 0, kCash, 5, {kRate}},
        {"a manufacturer's discount at no rate", site("WIRM", true), "assessment", 8, 98.80, 5.20, kManufacturer, 0,
         {kRate}},
        {"a card's percent over the cash discount's figures", site("WIRM", true), "assessment", 8, 98.80, 5.20, kCard, 20,
         {kRate}},
        {"the cash discount's rate on a card's line", site("WIRM", true), "assessment", 8, 98.80, 5.20, kCard, 5, {}},
        {"a discount worked at no one percent (a price of its own), at the percent it comes to", site("WIRM", true),
         "assessment", 8, 101, 3, kCard, 2.88, {}},
        {"KVT's engine at the cash rate", site("KVT"), "assessment", 8, 111.18, 4.73, kCash, 5, {}},
        {"KVT's engine at a rate the cash class does not give", site("KVT"), "assessment", 8, 111.18, 4.73, kCash, 10,
         {kRate, kClass}},
        {"the option panel's cash at its figures' rate, not the cash class's", site("WIRM", true), "assessment", 8,
         83.20, 20.80, kCash, 20, {kClass}},
        {"a preview at its figures' rate", site("HUXA"), "preview", 8, 98.80, 5.20, "", 5, {}},
        {"a preview at another rate", site("HUXA"), "preview", 8, 98.80, 5.20, "", 20, {kRate}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.sql(QStringLiteral("SAVEPOINT undo"));
        stored(c.site, c.table,
               {QStringLiteral("PH21"), c.price, 13, c.amount, c.discount, QString::fromLatin1(c.name), c.rate,
                c.fixedPrice});
        QStringList rules;
        for (const QString& f : watch->findings())
            rules << f.section(QLatin1Char(':'), 0, 0);
        EXPECT_EQ(rules, c.rules) << watch->findings().join('\n').toStdString();
        // The finding names the row and its figures.
        for (const QString& f : watch->findings())
            EXPECT_TRUE(f.contains(QStringLiteral("(100202) of PH21")) && f.contains(QStringLiteral("discount ")))
                << f.toStdString();
        h.sql(QStringLiteral("ROLLBACK TO undo"));
        h.sql(QStringLiteral("RELEASE undo"));
    }
}

} // namespace
