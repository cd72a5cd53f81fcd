// Print rows: each job (user, patient, slip) is cleared and filled on its
// own; the cash stock-card writer posts a sale line whole or not at all.
#include "support/HospitalDb.h"

#include "platform/db/Parameter.h"
#include "platform/vb/AppError.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

db::Parameter text(const char* name, const QString& value)
{
    return {QString::fromLatin1(name), db::DataType::VarChar, db::Direction::Input, 12, value};
}

void eraseJob(HospitalDb& h, const char* procedure, const QString& user, const QString& patient, const QString& slip)
{
    QList<db::Parameter> params{text("@strID", user), text("@strIdNum", patient), text("@strRefnum", slip)};
    h.connection().callProcedure(QString::fromLatin1(procedure), params);
}

QString appendCharge(const QString& user, const QString& slip, const QString& patient)
{
    return QStringLiteral(" Inventory.dbo.Pharma_AppendCharge '%1' ,'%2',  'Paracetamol 500 mg', '1,200',  "
                          "'4,200.50', '%3', 'PAR500',  '3.50', '0', 'CZ',  'TID', 'GOMEZ, LISA' , '', '20'")
        .arg(user, slip, patient);
}

TEST(HospitalPrintRows, ChargeRowsAreWrittenAndErasedPerJob)
{
    HospitalDb h;
    h.execute(appendCharge(QStringLiteral("WS01"), QStringLiteral("C000001M"), QStringLiteral("24000101")));
    h.execute(appendCharge(QStringLiteral("WS01"), QStringLiteral("C000001M"), QStringLiteral("24000101")));
    h.execute(appendCharge(QStringLiteral("WS02"), QStringLiteral("C000001M"), QStringLiteral("24000101")));
    h.execute(appendCharge(QStringLiteral("WS01"), QStringLiteral("C000002M"), QStringLiteral("24000101")));

    // Numbers arrive as text in the workstation's format.
    const db::Recordset row = h.sql(QStringLiteral(
        "SELECT Quantity, Amount, UnitPrice, DiscountType, Rate FROM Inventory.tbPharmaChargePrint LIMIT 1"));
    EXPECT_DOUBLE_EQ(row.rows().first().at(0).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(row.rows().first().at(1).toDouble(), 4200.5);
    EXPECT_DOUBLE_EQ(row.rows().first().at(2).toDouble(), 3.5);
    EXPECT_EQ(row.rows().first().at(3).toString(), QStringLiteral("CZ"));
    EXPECT_DOUBLE_EQ(row.rows().first().at(4).toDouble(), 20);

    eraseJob(h, "Inventory.dbo.Pharma_EraseCharge", QStringLiteral("WS01"), QStringLiteral("24000101"),
             QStringLiteral("C000001M"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT group_concat(UserID || '/' || RefNum, ' ') FROM "
                                      "(SELECT * FROM Inventory.tbPharmaChargePrint ORDER BY PrintID)"))
                  .toString(),
              QStringLiteral("WS02/C000001M WS01/C000002M"));
}

TEST(HospitalPrintRows, ChargeAmountThatIsNotANumberIsRefused)
{
    HospitalDb h;
    const QString bad = QStringLiteral(" Inventory.dbo.Pharma_AppendCharge 'WS01','C1','x','one','1','24000101',"
                                       "'PAR500','1','0','','','','','0'");
    EXPECT_THROW(h.execute(bad), vb::AppError);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaChargePrint")).toInt(), 0);
}

TEST(HospitalPrintRows, PreviewAndCreditMemoRowsThroughCommands)
{
    HospitalDb h;
    QList<db::Parameter> dump{text("@strUserID", "WS01"),
                              text("@strRefNum", "PH00000001"),
                              text("@strDescription", "Paracetamol"),
                              {"@intQuantity", db::DataType::Double, db::Direction::Input, 0, 2.0},
                              {"@monQuantity", db::DataType::Money, db::Direction::Input, 0, 7.0},
                              text("@strIdNum", "CASH"),
                              text("@strItemId", "PAR500"),
                              {"@monUnitPrice", db::DataType::Money, db::Direction::Input, 0, 3.5},
                              {"@monDiscount", db::DataType::Money, db::Direction::Input, 0, 0.0},
                              {"@monDiscountType", db::DataType::Money, db::Direction::Input, 0, 20.0},
                              text("@Dosage", ""),
                              text("@Nurse", ""),
                              text("@SCNumber", "SC-1")};
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_AppendCharge_dump"), dump);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaChargePrintDump")).toInt(), 1);
    eraseJob(h, "Inventory.dbo.Pharma_EraseCharge_Dump", QStringLiteral("WS01"), QStringLiteral("CASH"),
             QStringLiteral("PH00000001"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaChargePrintDump")).toInt(), 0);

    QList<db::Parameter> memo{text("@strUserID", "WS01"),
                              text("@strRefNum", "CM0000001"),
                              text("@strDescription", "Paracetamol"),
                              {"@intQuantity", db::DataType::Double, db::Direction::Input, 0, -2.0},
                              {"@monQuantity", db::DataType::Money, db::Direction::Input, 0, -7.0},
                              text("@strChargeSlip", "C000001M"),
                              {"@intQtyIssued", db::DataType::Integer, db::Direction::Input, 0, 6},
                              text("@strIdNum", "24000101")};
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_AppendCM"), memo);
    const db::Recordset rows =
        h.sql(QStringLiteral("SELECT Quantity, ChargeSlip, QtyIssued FROM Inventory.tbPharmaCMPrint"));
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rows.rows().first().at(0).toDouble(), -2);
    EXPECT_EQ(rows.rows().first().at(1).toString(), QStringLiteral("C000001M"));
    EXPECT_EQ(rows.rows().first().at(2).toInt(), 6);
    QList<db::Parameter> erase{text("@strID", "WS01"), text("@strIdNum", "24000101"), text("@strRefNum", "CM0000001")};
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_EraseCM"), erase);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCMPrint")).toInt(), 0);
}

// The 33 values of one cash-sale line, in the order the cash sale sends them.
QString cashLineStatement(const QString& quantity)
{
    QStringList v{"PH", "CASH", "CASH", "PAR500", "07/03/2024", "PH", "PH00000009", quantity, "0", "35.00",
                  "PH001", "", "*", "D", "PH001", "20", "20", "OP", "", "", "O", "0", "1", "SENIOR", "1",
                  "MENDOZA, CARMEN", "CI000123", "07/03/2024", "1", "1", "6.30", "", "San Roque"};
    for (QString& value : v)
        value = QLatin1Char('\'') + value + QLatin1Char('\'');
    return QStringLiteral("Inventory.dbo.Drug_AddStockCard ") + v.join(QLatin1Char(','));
}

TEST(HospitalPrintRows, CashSaleLineWritesCardSlipAndReceiptUnderTheWorkstation)
{
    HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5, 100, QStringLiteral("Paracetamol"));
    h.execute(cashLineStatement(QStringLiteral("10")));

    const db::Recordset card = h.sql(QStringLiteral(
        "SELECT RefNum, Quantity, Amount, UserID, LocationID, HostID, TransDate, InvoiceNum FROM Inventory.tbInvStockCard"));
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_EQ(card.rows().first().at(0).toString(), QStringLiteral("PH00000009"));
    EXPECT_DOUBLE_EQ(card.rows().first().at(1).toDouble(), 10);
    EXPECT_DOUBLE_EQ(card.rows().first().at(2).toDouble(), 35);
    EXPECT_EQ(card.rows().first().at(3).toString(), QStringLiteral("PH001"));
    EXPECT_EQ(card.rows().first().at(4).toString(), QStringLiteral("20"));
    EXPECT_EQ(card.rows().first().at(5).toString(), QStringLiteral("WS01"));
    // The workstation's date with the server's time of day.
    EXPECT_EQ(card.rows().first().at(6).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    EXPECT_EQ(card.rows().first().at(7).toString(), QStringLiteral("CI000123"));
    // The cash slip (not the invoice) is marked used.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT group_concat(CISlip) FROM Inventory.tbPharmaCashStockCard")).toString(),
              QStringLiteral("PH00000009"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT Description FROM Inventory.tbPharmaCashPrint WHERE UserID = 'WS01'"))
                  .toString(),
              QStringLiteral("Paracetamol tablet"));
    // The receipt line carries the line's own discount, not the sale's discount label.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT DiscountLabel FROM Inventory.tbPharmaCashPrint")).toString(),
              QStringLiteral("6.30"));

    QList<db::Parameter> clear{text("@strUserID", "WS01")};
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_DeleteCashPrint"), clear);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCashPrint")).toInt(), 0);
}

TEST(HospitalPrintRows, CashSaleLineThatFailsLeavesNothingBehind)
{
    HospitalDb h;
    EXPECT_THROW(h.execute(cashLineStatement(QStringLiteral("ten"))), vb::AppError);
    for (const char* table : {"Inventory.tbInvStockCard", "Inventory.tbPharmaCashStockCard", "Inventory.tbPharmaCashPrint"})
        EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0) << table;
}

} // namespace

// The print user id read back with a slip's lines is the key its print rows
// are kept under, also for a workstation name longer than that key.
TEST(HospitalPrintRows, PostedLinesGiveThePrintRowsKey)
{
    HospitalDb h;
    h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, Quantity, Amount, UserID, HostID) "
                         "VALUES ('1001A', 'PAR500', '0000009', 2, 7, 'PH001', 'PHARMACY-WORKSTATN-2'), "
                         "('1001A', 'LOS50', '0000010', 1, 15, 'PH001', NULL)"));
    const struct {
        const char* slip;
        const char* userId;
    } cases[] = {{"0000009", "PHARMACY-W"}, {"0000010", "PH001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slip);
        db::Recordset rs =
            h.execute(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint '1001A', '%1'").arg(QLatin1String(c.slip)));
        ASSERT_EQ(rs.recordCount(), 1);
        rs.moveFirst();
        EXPECT_EQ(rs.field(QStringLiteral("UserID")).toString(), QLatin1String(c.userId));
        h.execute(appendCharge(rs.field(QStringLiteral("UserID")).toString(), QLatin1String(c.slip),
                               QStringLiteral("1001A")));
        EXPECT_EQ(h.sql(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = ? AND "
                                       "RefNum = ?"),
                        {rs.field(QStringLiteral("UserID")), QLatin1String(c.slip)})
                      .rows()[0][0]
                      .toInt(),
                  1);
    }
}
