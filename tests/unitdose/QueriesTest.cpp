// The unit-dose statements on the embedded hospital database: closing an
// order on the ward's side and on the pharmacy's, closing it again, who
// closed it, and its state.
#include "UnitDoseFixture.h"

#include "unitdose/UnitDoseQueries.h"

using namespace unitdose;

using Queries = UnitDoseFixture;

TEST_F(Queries, AnOrderClosedTwiceKeepsItsFirstClosing)
{
    order("AMX500", "TID", 3, 36);
    order("PAR500", "QID", 4, 14);
    EXPECT_FALSE(DiscontinueInfo(QStringLiteral(" 24000101"), QStringLiteral("AMX500")));
    EXPECT_FALSE(CurrentOrderState(QString::fromLatin1(kAdm), QStringLiteral("AMX500")).closed);
    EXPECT_FALSE(CurrentOrderState(QString::fromLatin1(kAdm), QStringLiteral("NOSUCH")).exists);

    // The ward's side alone.
    DiscontinueOnWard(QStringLiteral(" 24000101 "), QStringLiteral("AMX500"));
    EXPECT_EQ(scalar("SELECT RecordStatus FROM Station.tbNurseUnitDose WHERE ItemID = 'AMX500'").toString(), "R");
    EXPECT_FALSE(scalar("SELECT DiscDate FROM Station.tbNurseUnitDose WHERE ItemID = 'AMX500'").isNull());
    EXPECT_EQ(scalar("SELECT ifnull(RecordStatus, '') FROM Station.tbNurseUnitDose WHERE ItemID = 'PAR500'").toString(),
              "");
    EXPECT_FALSE(CurrentOrderState(QString::fromLatin1(kAdm), QStringLiteral("AMX500")).closed);

    CloseOrderInPharmacy(QStringLiteral(" 24000101 "), QStringLiteral("AMX500"), QStringLiteral("PH001"));
    const QVariant closedAt = scalar("SELECT DiscDate FROM Inventory.tbPharmaUnitDose WHERE ItemID = 'AMX500'");
    EXPECT_FALSE(closedAt.isNull());

    // A later closing (the save sends it again) changes neither when nor who.
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), QStringLiteral("AMX500"), QStringLiteral("PH009"));
    const OrderState state = CurrentOrderState(QString::fromLatin1(kAdm), QStringLiteral("AMX500"));
    EXPECT_TRUE(state.exists);
    EXPECT_TRUE(state.closed);
    EXPECT_EQ(state.closedBy, "PH001");
    const auto by = DiscontinueInfo(QString::fromLatin1(kAdm), QStringLiteral("AMX500"));
    ASSERT_TRUE(by);
    EXPECT_EQ(by->user, "DELA CRUZ, MARIA SANTOS");
    EXPECT_EQ(by->date, closedAt);
}

TEST_F(Queries, HostileTextsAreValuesNotStatements)
{
    order("AMX500", "TID", 3, 36);
    const QString hostile = QStringLiteral("AMX500'; DELETE FROM Inventory..tbPharmaUnitDose; --");
    DiscontinueOnWard(QString::fromLatin1(kAdm), hostile);
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), hostile, QStringLiteral("PH001'--"));
    EXPECT_FALSE(DiscontinueInfo(QString::fromLatin1(kAdm), hostile));
    for (const char* table : {"Inventory.tbPharmaUnitDose", "Station.tbNurseUnitDose"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || ifnull(max(RecordStatus), '') FROM %1")
                             .arg(QLatin1String(table)))
                      .toString(),
                  "1");
    }
}
