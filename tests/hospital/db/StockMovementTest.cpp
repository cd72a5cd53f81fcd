// The embedded database's stock on hand follows its stock card: each line
// moves the stock of its item at its location, and a location's opening count
// plus its card's movements is what it has on hand.
#include "support/LedgerCheck.h"
#include "support/HospitalDb.h"

#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/Upgrade.h"
#include "platform/db/SqliteConnection.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

double onHand(const HospitalDb& h, const QString& item, const QString& location)
{
    return h.scalar(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = ? AND LocationID = ?"),
                    {item, location})
        .toDouble();
}

// A line of the card as the writers leave it: quantity, amount, document kind.
void cardLine(const HospitalDb& h, const QString& location, double quantity, double amount, const QVariant& kind)
{
    h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount, LocationID, "
                         "DocumentKind, TransDate) VALUES ('24000101', 'PAR500', '0000001', ?, ?, ?, ?, ?)"),
          {quantity, amount, location, kind, QString::fromLatin1(HospitalDb::kServerNow)});
}

TEST(StockOnHand, EachLineMovesItsOwnLocationAndOnlyIt)
{
    struct Case {
        const char* what;
        double quantity;
        double amount;
        QVariant kind;
        double moved;
    };
    for (const Case& c : {Case{"an issue", 6, 21, QVariant(), -6}, Case{"a cash sale", 4, 12, QVariant(1), -4},
                          Case{"a return", 2, 7, QVariant(2), 2}, Case{"an adjustment", 3, 10.5, QVariant(3), 3},
                          Case{"a replaced receipt line's reversal", 5, -15, QVariant(), 5}}) {
        HospitalDb h;
        h.drug(QStringLiteral("PAR500"), 3.5, 100);
        cardLine(h, QStringLiteral("186"), c.quantity, c.amount, c.kind);
        EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("186")), 100 + c.moved) << c.what;
        EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("20")), 100) << c.what;
        EXPECT_TRUE(testsupport::stockOffItsCard(h.connection()).isEmpty())
            << c.what << ": " << testsupport::stockOffItsCard(h.connection()).join(", ").toStdString();
    }
}

TEST(StockOnHand, ALineChangedOrRemovedMovesTheStockBack)
{
    HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5, 100);
    cardLine(h, QStringLiteral("20"), 6, 21, QVariant());
    h.sql(QStringLiteral("UPDATE Inventory.tbInvStockCard SET Quantity = 4, LocationID = '186'"));
    EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("20")), 100);
    EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("186")), 96);
    // What the program's own updates touch (verifier, remarks) moves nothing.
    h.sql(QStringLiteral("UPDATE Inventory.tbInvStockCard SET VerifyID = 'PH002', Remarks = 'checked'"));
    EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("186")), 96);
    h.sql(QStringLiteral("DELETE FROM Inventory.tbInvStockCard"));
    EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("PAR500"), QStringLiteral("186")), 100);
}

TEST(StockOnHand, ThePostingsOfTheProgramMoveIt)
{
    HospitalDb h;
    h.drug(QStringLiteral("AMX500"), 12, 500);
    // The cash sale's own writer: ten sold from the main pharmacy.
    h.execute(QStringLiteral("Inventory.dbo.Drug_AddStockCard 'PH', 'CASH', 'CASH', 'AMX500', '07/03/2024', 'PH', "
                             "'PH00000009', 10, 0, 120, 'PH001', '', '*', 'D', 'PH001', '20', '', 'OP', '', '', 'O', "
                             "0, 1, '', 0, 'DOE, JOHN', 'CI000123', '07/03/2024', '1', 0, '0', '', ''"));
    EXPECT_DOUBLE_EQ(onHand(h, QStringLiteral("AMX500"), QStringLiteral("20")), 490);
}

// The demo and the generated hospitals state today's stock: their history
// came before it, and their opening counts agree with it.
TEST(StockOnHand, TheDemoAndGeneratedHospitalsKeepTheirStatedStockAndAgreeWithTheirCards)
{
    HospitalDb demo = HospitalDb::demo();
    ASSERT_GT(demo.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'AMX500' "
                                         "AND LocationID = '20'"))
                  .toInt(),
              0);
    EXPECT_DOUBLE_EQ(onHand(demo, QStringLiteral("AMX500"), QStringLiteral("20")), 500);
    EXPECT_DOUBLE_EQ(onHand(demo, QStringLiteral("PAR500"), QStringLiteral("117")), 50);
    EXPECT_TRUE(testsupport::stockOffItsCard(demo.connection()).isEmpty())
        << testsupport::stockOffItsCard(demo.connection()).join(", ").toStdString();

    hospital::GenerateOptions o;
    o.patients = 20;
    o.items = 10;
    o.requests = 10;
    o.stockCardLines = 300;
    o.batchRows = 70;
    hospital::generate(demo.connection(), o);
    EXPECT_TRUE(testsupport::stockOffItsCard(demo.connection()).isEmpty())
        << testsupport::stockOffItsCard(demo.connection()).join(", ").toStdString();
    EXPECT_GT(onHand(demo, QStringLiteral("G00003"), QStringLiteral("20")), 0);
    // A posting after the load moves the stock from what was stated.
    cardLine(demo, QStringLiteral("20"), 7, 24.5, QVariant());
    EXPECT_DOUBLE_EQ(onHand(demo, QStringLiteral("PAR500"), QStringLiteral("20")), 493);
}

// A database made before the stock followed the card (its files already
// carrying checksums) keeps its stock as it stands until it is upgraded; the
// upgrade keeps that stock and sets the opening counts by the card, and from
// then on each new line moves the stock.
TEST(StockOnHand, ADatabaseMadeBeforeMovesNothingUntilItIsUpgraded)
{
    QTemporaryDir dir;
    {
        auto made = hospital::createDatabase(dir.path());
        for (const char* name : {"trStockCardLineWritten", "trStockCardLineChanged", "trStockCardLineRemoved"})
            made->sqlite(QStringLiteral("DROP TRIGGER Inventory.%1").arg(QLatin1String(name)));
    }
    const auto addLine = [](db::SqliteConnection& c) {
        c.sqlite(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (ItemID, Quantity, Amount, LocationID) "
                                "VALUES ('PAR500', 6, 21, '20')"));
    };
    const auto stock = [](db::SqliteConnection& c) {
        return c.sqlite(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = 'PAR500'")).field(0).toDouble();
    };
    {
        auto old = hospital::openFolder(dir.path());
        old->sqlite(QStringLiteral("INSERT INTO Inventory.tbInvent (ItemID, LocationID, OnHand) VALUES ('PAR500', '20', 100)"));
        addLine(*old);
        EXPECT_DOUBLE_EQ(stock(*old), 100);
        EXPECT_EQ(hospital::olderParts(*old), QStringList{QStringLiteral("its stock on hand does not follow the stock card")});
    }
    QString report;
    QTextStream out(&report);
    EXPECT_TRUE(hospital::upgradeDatabase(dir.path(), out));
    EXPECT_TRUE(report.contains(QStringLiteral("the opening counts of 1 item-location(s) were set"))) << report.toStdString();
    auto again = hospital::openFolder(dir.path());
    EXPECT_DOUBLE_EQ(stock(*again), 100);
    EXPECT_EQ(testsupport::stockOffItsCard(*again), QStringList());
    addLine(*again);
    EXPECT_DOUBLE_EQ(stock(*again), 94);
}

} // namespace
