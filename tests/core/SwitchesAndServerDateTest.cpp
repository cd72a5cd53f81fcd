// The server clock, NULL-to-default and the feature switches.
#include "core/FeatureSwitches.h"
#include "core/ServerDate.h"
#include "CoreDatabase.h"
#include "platform/vb/AppError.h"

namespace {

using Switches = CoreDatabase;

TEST_F(Switches, ASwitchIsOnOnlyWithANonZeroValue)
{
    // NULL and 0 mean off, while 1 and also -1 mean on. One key is set only in the inventory
    // switch table.
    sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('7', NULL), ('8', 0), ('9', 1), ('12', -1)");
    sql("INSERT INTO Inventory.tbInvSwitch (IDKey, KeyValue) VALUES ('89', 1)");
    struct Case {
        QString key;
        QString table;
        bool on;
    };
    const Case cases[] = {
        {core::SwitchCriticalStockAlert, core::kPharmaSwitchTable, false}, // NULL
        {core::SwitchExpiringDrugAlert, core::kPharmaSwitchTable, false},  // 0
        {core::SwitchBlockInsufficientStock, core::kPharmaSwitchTable, true},
        {core::SwitchMdrpPricing, core::kPharmaSwitchTable, true},
        {core::SwitchHidePeedyAgent, core::kPharmaSwitchTable, false},     // no row
        {core::SwitchSearchDrugByAdmission, core::kInvSwitchTable, true},
        {core::SwitchSearchDrugByAdmission, core::kPharmaSwitchTable, false}, // the other table
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::GetSwitch(c.key, c.table), c.on) << c.key.toStdString() << " " << c.table.toStdString();
}

TEST_F(Switches, AChangeTakesEffectAtTheNextCheck)
{
    // The value is read at every check, so an insert and then an update show up at once.
    EXPECT_FALSE(core::GetSwitch(core::SwitchECart, core::kPharmaSwitchTable));
    sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('1', 1)");
    EXPECT_TRUE(core::GetSwitch(core::SwitchECart, core::kPharmaSwitchTable));
    sql("UPDATE Inventory.tbPharmaSwitch SET KeyValue = 0");
    EXPECT_FALSE(core::GetSwitch(core::SwitchECart, core::kPharmaSwitchTable));
}

TEST_F(Switches, AKeyWithAnApostropheIsJustAKey)
{
    sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('9''x', 1)");
    // The key is compared as a literal value: one containing an apostrophe matches its own row,
    // and text shaped like a condition matches none.
    EXPECT_TRUE(core::GetSwitch(QStringLiteral("9'x"), core::kPharmaSwitchTable));
    EXPECT_FALSE(core::GetSwitch(QStringLiteral("' or 1=1 --"), core::kPharmaSwitchTable));
}

TEST_F(Switches, OnlyTheTwoSwitchTablesCanBeAsked)
{
    // The table name must be one of the two switch tables, compared without regard to case.
    // Anything else raises an AppError.
    EXPECT_THROW(core::GetSwitch(QStringLiteral("1"), QStringLiteral("tbPharmaSwitch; drop table x")), vb::AppError);
    EXPECT_NO_THROW(core::GetSwitch(QStringLiteral("1"), QStringLiteral("TBPHARMASWITCH")));
}

using ServerDate = CoreDatabase;

TEST_F(ServerDate, IsTheServersClockReadBackAsTheSameDateAndTime)
{
    const QString text = GetServerDate();
    // The text uses month/day/year order, and ServerNow gives the same moment as a date-time, 3
    // July 2024 at 10:15.
    EXPECT_EQ(text, "07/03/2024 10:15:00");
    EXPECT_EQ(core::ServerNow(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
}

// An empty date would post lines undated and let "bill closed today" answer no.
TEST_F(ServerDate, AFailedReadIsReportedNotTurnedIntoAnEmptyDate)
{
    // With no connection the read must raise an error that names GetServerDate as its source.
    core::setSharedConnection(nullptr);
    try {
        GetServerDate();
        FAIL() << "no connection must not give a date";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "mdlMain.GetServerDate");
    }
}

TEST(NullToDefault, GivesTheDefaultOnlyForNull)
{
    // Only a null variant takes the default. Empty text stays empty, and 0 is kept rather than
    // being replaced by 5.
    EXPECT_EQ(NullToDefault(QVariant(), QStringLiteral("x")), QVariant(QStringLiteral("x")));
    EXPECT_EQ(NullToDefault(QVariant(QString()), QStringLiteral("x")).toString(), "");
    EXPECT_EQ(NullToDefault(0, 5), QVariant(0));
}

} // namespace
