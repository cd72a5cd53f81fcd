// The options component: stored values, defaults, and both values stored
// together.
#include "SiblingComponentDb.h"

#include "hospital/components/clsOptions.h"

using hospital::clsOptions;

namespace {

using clsOptionsTest = SiblingComponentDb;

TEST_F(clsOptionsTest, DefaultsBeforeAnythingIsStored)
{
    auto options = make<clsOptions>();
    options->GetOptions();
    EXPECT_EQ(options->CommunicationTimer(), clsOptions::kDefaultCommunicationTimer);
    EXPECT_EQ(options->SeniorCitizenDiscount(), 0);

    // The pharmacy's senior percent, rounded as whole numbers are (halves to even).
    sql("INSERT INTO Inventory.tbPharmaDiscountType (SeniorCitizen, Cash, Employee, VAT) VALUES (20.5, 5, 10, 12)");
    options->GetOptions();
    EXPECT_EQ(options->SeniorCitizenDiscount(), 20);
}

TEST_F(clsOptionsTest, UpdatedValuesComeBackInAnotherInstance)
{
    sql("INSERT INTO Inventory.tbPharmaDiscountType (SeniorCitizen) VALUES (20)");
    auto options = make<clsOptions>();
    int refresh = 3;
    int senior = 32;
    options->UpdateOptions(refresh, senior);
    EXPECT_EQ(refresh, 3);
    EXPECT_EQ(senior, 32);

    auto later = make<clsOptions>();
    later->GetOptions();
    EXPECT_EQ(later->CommunicationTimer(), 3);
    EXPECT_EQ(later->SeniorCitizenDiscount(), 32);

    refresh = 0;
    senior = 0; // a stored zero is a value, not "unset"
    options->UpdateOptions(refresh, senior);
    later->GetOptions();
    EXPECT_EQ(later->CommunicationTimer(), 0);
    EXPECT_EQ(later->SeniorCitizenDiscount(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM Inventory.tbPharmaOptions").field(0).toInt(), 2);
}

TEST_F(clsOptionsTest, AFailedUpdateStoresNeither)
{
    auto options = make<clsOptions>();
    int refresh = 4;
    int senior = 25;
    options->UpdateOptions(refresh, senior);
    // The second insert fails: the first must not stay behind.
    sql("CREATE TRIGGER Inventory.failSenior BEFORE INSERT ON tbPharmaOptions "
        "WHEN NEW.OptionName = 'SeniorCitizenDiscount' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    int newRefresh = 9;
    int newSenior = 30;
    EXPECT_ANY_THROW(options->UpdateOptions(newRefresh, newSenior));
    options->GetOptions();
    EXPECT_EQ(options->CommunicationTimer(), 4);
    EXPECT_EQ(options->SeniorCitizenDiscount(), 25);
}

TEST_F(clsOptionsTest, NotConnectedRaises)
{
    clsOptions options;
    EXPECT_FALSE(options.isConnected());
    EXPECT_ANY_THROW(options.GetOptions());
}

} // namespace
