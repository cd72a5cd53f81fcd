// The unit-dose statements on the embedded hospital database: closing an
// order on the ward's side and on the pharmacy's, closing it again, who
// closed it, the orders' states and the items issued on a day.
#include "UnitDoseFixture.h"

#include "core/RequestUpdates.h"
#include "unitdose/UnitDoseQueries.h"

using namespace unitdose;

using Queries = UnitDoseFixture;

namespace {

OrderState stateOf(const QString& admission, const QString& item)
{
    return CurrentOrderStates(admission, {item}).value(orderKey(item));
}

} // namespace

TEST_F(Queries, AnOrderClosedTwiceKeepsItsFirstClosing)
{
    order("AMX500", "TID", 3, 36);
    order("PAR500", "QID", 4, 14);
    EXPECT_FALSE(DiscontinueInfo(QStringLiteral(" 24000101"), QStringLiteral("AMX500")));
    EXPECT_FALSE(stateOf(QString::fromLatin1(kAdm), QStringLiteral("AMX500")).closed);
    EXPECT_FALSE(stateOf(QString::fromLatin1(kAdm), QStringLiteral("NOSUCH")).exists);

    // The ward's side alone.
    DiscontinueOnWard(QStringLiteral(" 24000101 "), QStringLiteral("AMX500"));
    EXPECT_EQ(scalar("SELECT RecordStatus FROM Station.tbNurseUnitDose WHERE ItemID = 'AMX500'").toString(), "R");
    EXPECT_FALSE(scalar("SELECT DiscDate FROM Station.tbNurseUnitDose WHERE ItemID = 'AMX500'").isNull());
    EXPECT_EQ(scalar("SELECT ifnull(RecordStatus, '') FROM Station.tbNurseUnitDose WHERE ItemID = 'PAR500'").toString(),
              "");
    EXPECT_FALSE(stateOf(QString::fromLatin1(kAdm), QStringLiteral("AMX500")).closed);

    CloseOrderInPharmacy(QStringLiteral(" 24000101 "), QStringLiteral("AMX500"), QStringLiteral("PH001"));
    const QVariant closedAt = scalar("SELECT DiscDate FROM Inventory.tbPharmaUnitDose WHERE ItemID = 'AMX500'");
    EXPECT_FALSE(closedAt.isNull());

    // A later closing (the save sends it again) changes neither when nor who.
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), QStringLiteral("AMX500"), QStringLiteral("PH009"));
    const OrderState state = stateOf(QString::fromLatin1(kAdm), QStringLiteral("AMX500"));
    EXPECT_TRUE(state.exists);
    EXPECT_TRUE(state.closed);
    EXPECT_EQ(state.closedBy, "PH001");
    const auto by = DiscontinueInfo(QString::fromLatin1(kAdm), QStringLiteral("AMX500"));
    ASSERT_TRUE(by);
    EXPECT_EQ(by->user, "DELA CRUZ, MARIA SANTOS");
    EXPECT_EQ(by->date, closedAt);
}

TEST_F(Queries, TheOrdersOfManyItemsAreReadTogether)
{
    order("AMX500", "TID", 3, 36);
    order("PAR500", "QID", 4, 14);
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), QStringLiteral("PAR500"), QStringLiteral("PH001"));
    DiscontinueOnWard(QString::fromLatin1(kAdm), QStringLiteral("AMX500"));
    // Codes as the lines hold them: blanks around them, any case, twice.
    const auto states = CurrentOrderStates(QStringLiteral(" 24000101 "),
                                           {QStringLiteral(" amx500"), QStringLiteral("PAR500 "),
                                            QStringLiteral("AMX500"), QStringLiteral("NOSUCH")});
    ASSERT_EQ(states.size(), 2);
    EXPECT_TRUE(states.value("AMX500").closedOnWard);
    EXPECT_FALSE(states.value("AMX500").closed);
    EXPECT_TRUE(states.value("PAR500").closed);
    EXPECT_EQ(states.value("PAR500").closedBy, "PH001");
    EXPECT_FALSE(states.value("NOSUCH").exists);
    EXPECT_TRUE(CurrentOrderStates(QString::fromLatin1(kAdm), {}).isEmpty());
}

// The day an item was last issued decides, as the issued-today check of the
// opening decides it for one item.
TEST_F(Queries, ItemsLastIssuedOnADay)
{
    const QDate today(2024, 7, 3);
    const struct {
        const char* item;
        const char* when;
        double quantity;
        const char* creditMemo; // nullptr: none
        bool issued;
    } cases[] = {
        {"TODAY1", "2024-07-03 07:30:00", 1, nullptr, true},
        {"LATE01", "2024-07-03 23:59:00", 2, nullptr, true},
        {"YDAY01", "2024-07-02 23:59:59", 1, nullptr, false},
        {"MEMO01", "2024-07-03 08:00:00", 1, "CM0001", false},  // a credit memo is no issue
        {"ZERO01", "2024-07-03 08:00:00", 0, nullptr, false},   // nothing issued
        {"LATER1", "2024-07-04 08:00:00", 1, nullptr, false},   // its last issue is another day
    };
    QStringList items;
    for (const auto& c : cases) {
        items << QString::fromLatin1(c.item).toLower();
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                      "Amount, UserID, UnitDoseCode, SourceKind, CreditMemoNum) VALUES ('H24000101', ?, ?, ?, "
                      "'0000001', ?, 10, 'PH001', 'UD', 2, ?)",
                      {kAdm, QString::fromLatin1(c.item), QString::fromLatin1(c.when), c.quantity,
                       c.creditMemo ? QVariant(QString::fromLatin1(c.creditMemo)) : QVariant()});
    }
    // LATER1 was issued today too, but issued again since.
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                  "UserID, UnitDoseCode, SourceKind) VALUES ('H24000101', ?, 'LATER1', '2024-07-03 08:00:00', "
                  "'0000001', 1, 10, 'PH001', 'UD', 2)",
                  {kAdm});
    const QSet<QString> issued = ItemsLastIssuedOn(QString::fromLatin1(kAdm), items, today);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(issued.contains(QString::fromLatin1(c.item)), c.issued);
        // The procedure the opening asks item by item answers the same.
        EXPECT_EQ(core::IssuedUnitDose(QString::fromLatin1(kAdm), QString::fromLatin1(c.item)), c.issued);
    }
    // Another patient's issues are not this one's.
    EXPECT_TRUE(ItemsLastIssuedOn(QStringLiteral("24000199"), items, today).isEmpty());
}

TEST_F(Queries, HostileTextsAreValuesNotStatements)
{
    order("AMX500", "TID", 3, 36);
    const QString hostile = QStringLiteral("AMX500'; DELETE FROM Inventory..tbPharmaUnitDose; --");
    DiscontinueOnWard(QString::fromLatin1(kAdm), hostile);
    CloseOrderInPharmacy(QString::fromLatin1(kAdm), hostile, QStringLiteral("PH001'--"));
    EXPECT_FALSE(DiscontinueInfo(QString::fromLatin1(kAdm), hostile));
    EXPECT_TRUE(CurrentOrderStates(QString::fromLatin1(kAdm), {hostile}).isEmpty());
    EXPECT_TRUE(ItemsLastIssuedOn(hostile, {hostile}, QDate(2024, 7, 3)).isEmpty());
    for (const char* table : {"Inventory.tbPharmaUnitDose", "Station.tbNurseUnitDose"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || ifnull(max(RecordStatus), '') FROM %1")
                             .arg(QLatin1String(table)))
                      .toString(),
                  "1");
    }
}
