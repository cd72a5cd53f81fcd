// The charge and credit-memo print tables: a job is cleared and filled under
// its key only.
#include "core/PrintTables.h"
#include "CoreDatabase.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/AppError.h"

namespace {

// Fixture over the core database that adds a row counter and an inserter for rows keyed by user,
// patient id and slip or memo number.
class PrintTables : public CoreDatabase {
protected:
    // Counts the rows of an Inventory table. The where text is placed into the SQL as written, so
    // tests pass only fixed conditions.
    long rows(const char* table, const char* where = "1=1")
    {
        return scalar(QStringLiteral("SELECT count(*) FROM Inventory.%1 WHERE %2").arg(table, where)).toLongLong();
    }
    // Fills only the three key columns; the table name is placed into the SQL, while the key
    // values go as bound parameters.
    void chargeRow(const char* table, const char* user, const char* idNum, const char* refNum)
    {
        sql(QStringLiteral("INSERT INTO Inventory.%1 (UserID, IdNum, RefNum) VALUES (?, ?, ?)").arg(table),
            {user, idNum, refNum});
    }
};

TEST_F(PrintTables, EraseRemovesExactlyItsKeyInItsOwnTable)
{
    // The same three rows go into both tables, so an erase aimed at one table can be shown to
    // leave the other alone.
    for (const char* table : {"tbPharmaChargePrint", "tbPharmaChargePrintDump"}) {
        chargeRow(table, "WS01", "1001", "000123");
        chargeRow(table, "WS01", "1001", "000124");
        chargeRow(table, "WS02", "1001", "000123");
    }
    // The last argument false aims at the print table. Of its three rows only WS01/1001/000123
    // matches all three keys, leaving 2, and the dump keeps all 3.
    core::EraseCharge("WS01", "1001", "000123", false);
    EXPECT_EQ(rows("tbPharmaChargePrint"), 2);
    EXPECT_EQ(rows("tbPharmaChargePrintDump"), 3);
    // True aims at the dump table. Its 000124 row goes (3 to 2), while the print table's own
    // 000124 row stays, so it still holds 2.
    core::EraseCharge("WS01", "1001", "000124", true);
    EXPECT_EQ(rows("tbPharmaChargePrint"), 2);
    EXPECT_EQ(rows("tbPharmaChargePrintDump"), 2);

    chargeRow("tbPharmaCMPrint", "WS01", "1001", "M01");
    chargeRow("tbPharmaCMPrint", "WS01", "1002", "M01");
    // A credit-memo erase also needs the patient id to match, so the same user and memo under
    // patient 1002 survives.
    core::EraseCM("WS01", "1001", "M01");
    EXPECT_EQ(rows("tbPharmaCMPrint"), 1);
    EXPECT_EQ(rows("tbPharmaCMPrint", "IdNum = '1002'"), 1);
}

TEST_F(PrintTables, AppendChargeKeepsEveryPositionAndCutsTheLongTexts)
{
    const QString longText(250, QLatin1Char('d'));
    // Several texts are cut to their column widths here: a 250-character description to 200, a
    // 120-character nurse to 100 and a 25-character senior-citizen number to 20. The two empty
    // texts must still leave each later value in its own column.
    core::AppendCharge("WS01", "000123", longText, "2", "31.50", "1001", "I1", "15.75", "", "", "1 tab o'd",
                 QString(120, QLatin1Char('n')), QString(25, QLatin1Char('s')), 0);
    db::Recordset rs = sql("SELECT * FROM Inventory.tbPharmaChargePrint");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Description").toString(), longText.left(200));
    EXPECT_EQ(rs.field("Quantity").toDouble(), 2);
    EXPECT_EQ(rs.field("Amount").toDouble(), 31.5);
    EXPECT_EQ(rs.field("IdNum").toString(), "1001"); // an empty discount did not shift the later values
    EXPECT_EQ(rs.field("ItemID").toString(), "I1");
    EXPECT_EQ(rs.field("UnitPrice").toDouble(), 15.75);
    EXPECT_EQ(rs.field("Dosage").toString(), "1 tab o'd");
    EXPECT_EQ(rs.field("Nurse").toString().size(), 100);
    EXPECT_EQ(rs.field("SCNumber").toString().size(), 20);
    EXPECT_EQ(rs.field("Rate").toDouble(), 0);
}

TEST_F(PrintTables, AppendChargeSendsTheRateAsANumberWhateverTheLocale)
{
    // The recording connection sits over the test database, so the insert still lands while its
    // statement and parameters are kept for inspection.
    auto recorder = std::make_shared<db::RecordingConnection>(db_);
    core::setSharedConnection(recorder);
    core::AppendCharge("WS01", "PH000001", "Drug", "1", "10", "CASH", "I1", "10", "0", "0", "", "", "", 12.5);
    ASSERT_EQ(recorder->recorded().size(), 1);
    // The rate is the statement's last bound parameter and arrives as the double 12.5, not as text
    // formatted for a locale.
    EXPECT_EQ(recorder->recorded()[0].params.last(), QVariant(12.5));
    EXPECT_EQ(scalar("SELECT Rate FROM Inventory.tbPharmaChargePrint").toDouble(), 12.5);
}

TEST_F(PrintTables, DumpAndCreditMemoRows)
{
    // The dump variant takes its numbers as doubles and still cuts a 210-character description to
    // 200.
    core::AppendChargeDump("WS01", "000123", QString(210, QLatin1Char('x')), 1.5, 20, "1001", "I1", 13.33, 0, 0, "", "", "");
    EXPECT_EQ(scalar("SELECT length(Description) FROM Inventory.tbPharmaChargePrintDump").toInt(), 200);

    // A credit-memo description is cut to 90 characters (250 to 90), a narrower limit than the
    // charge tables' 200.
    core::AppendCM("WS01", "M01", QString(250, QLatin1Char('y')), 2.5, 25, "000123", 3, "1001");
    db::Recordset rs = sql("SELECT * FROM Inventory.tbPharmaCMPrint");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field("Description").toString().size(), 90);
    EXPECT_EQ(rs.field("Quantity").toDouble(), 2.5); // sent as a double, kept as its caller sent it
    EXPECT_EQ(rs.field("QtyIssued").toInt(), 3);
    EXPECT_EQ(rs.field("ChargeSlip").toString(), "000123");
}

// A posted line's print row shows the price the line was charged at, as
// its line records it, before the discount beside its amount: 2.925 for
// 2.925 x 7 = 20.48, never 20.48 / 7. Only a line recorded without a price
// shows its amount and discount over its quantity.
TEST(PrintedUnitPrice, IsThePriceBeforeTheDiscountKeptToTheColumnsPlaces)
{
    // Builds money values from plain doubles so that the case table stays readable.
    const auto m = [](double x) { return vb::Money::fromDouble(x); };
    struct Case {
        const char* what;
        // The price recorded on the line. It is empty only when none was recorded, and only then
        // is the price derived from amount, discount and quantity.
        std::optional<double> stored;
        double quantity;
        double amount, discount;
        const char* row;
    } cases[] = {
        {"a mark-up price", 2.925, 7, 20.48, 0, "2.925"},
        {"a price typed to its places", 1234.567, 3, 3703.7, 0, "1234.567"},
        {"a discounted line", 10.1237, 200, 1781.77, 242.97, "10.1237"},
        {"no price recorded", std::nullopt, 3, 29.93, 0, "9.9767"},
        {"no price recorded, a discount beside", std::nullopt, 1, 80, 20, "100"},
        {"no quantity", std::nullopt, 0, 0, 0, "0"},
    };
    // Worked derived cases: 29.93 / 3 = 9.97666… is printed as 9.9767, and (80 + 20) / 1 = 100. A
    // zero quantity prints 0 instead of dividing by zero.
    for (const Case& c : cases) {
        // Names the failing case in the assertion output.
        SCOPED_TRACE(c.what);
        const std::optional<vb::Money> stored = c.stored ? std::optional(m(*c.stored)) : std::nullopt;
        EXPECT_EQ(core::printedUnitPrice(stored, c.quantity, m(c.amount), m(c.discount)).toString(),
                  QString::fromLatin1(c.row));
    }
}

TEST_F(PrintTables, CashPrintRowsAreClearedPerWorkstation)
{
    // One cash-print row per workstation, so the delete can be seen to spare WS02.
    sql("INSERT INTO Inventory.tbPharmaCashPrint (UserID, ItemID) VALUES ('WS01', 'I1'), ('WS02', 'I2')");
    core::DeleteCashPrint("WS01");
    EXPECT_EQ(rows("tbPharmaCashPrint"), 1);

    // With no shared connection the delete fails, and the error names the procedure it came from
    // rather than passing silently.
    core::setSharedConnection(nullptr);
    try {
        core::DeleteCashPrint("WS01");
        FAIL();
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "mdlMain.DeleteCashPrint");
    }
}

} // namespace
