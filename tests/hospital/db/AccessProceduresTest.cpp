// Sign-in, rights, settings and the per-workstation records.
#include "support/HospitalDb.h"

#include "platform/db/Parameter.h"
#include "platform/vb/TextCipher.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

TEST(HospitalAccess, PasswordProcedureGivesThePharmacyUsersCipherAndIdentity)
{
    HospitalDb h;
    h.user(QStringLiteral("PH001"), QStringLiteral("pharma1"), false, QStringLiteral("DELA CRUZ"),
           QStringLiteral("MARIA"));
    const db::Recordset rs = h.execute(QStringLiteral("Inventory.dbo.Pharma_GetPassword 'PH001','15'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("Password")).toString(),
              vb::encipherText(QStringLiteral("pharma1"), vb::defaultCipherKey()));
    EXPECT_EQ(rs.field(QStringLiteral("Name")).toString(), QStringLiteral("MARIA DELA CRUZ"));
    EXPECT_EQ(rs.field(QStringLiteral("Initials")).toString(), QStringLiteral("MD"));
    EXPECT_EQ(rs.field(QStringLiteral("Rights")).toString(), QString());
    // Only the department asked for.
    EXPECT_EQ(h.execute(QStringLiteral("Inventory.dbo.Pharma_GetPassword 'PH001','20'")).recordCount(), 0);
}

TEST(HospitalAccess, CipherKeepsItsFormat)
{
    const QString key = vb::defaultCipherKey();
    EXPECT_EQ(vb::encipherText(QString(), key), QStringLiteral("5B"));
    const QString cipher = vb::encipherText(QStringLiteral("pharma1"), key);
    EXPECT_EQ(cipher.size(), 2 + 2 * 7);
    EXPECT_NE(cipher, vb::encipherText(QStringLiteral("PHARMA1"), key));
    // Pairs are upper-case hex, a value below 16 right-aligned with a blank.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^5B([0-9A-F]{2}| [0-9A-F])*$")).match(cipher).hasMatch());
}

TEST(HospitalAccess, EmployeeSettingsTakeTheNineRightsInTheirOrder)
{
    HospitalDb h;
    // manual posting, process request, unit dose, return, correction, posted meds, inquiry, verification, report
    h.execute(QStringLiteral("Inventory..Pharma_SaveEmployeeSettings 'PH009',1,0,1,0,1,0,1,0,1"));
    const char* columns = "canManualPosting || canProcessRequest || canUnitDose || canReturned || canCorrection || "
                          "canViewPostedMeds || canDrugInquiry || canVerification || canViewReport";
    const QString read = QStringLiteral("SELECT %1 FROM Inventory.tbPharmaUserSettings WHERE EmployeeID = 'PH009'")
                             .arg(QLatin1String(columns));
    EXPECT_EQ(h.scalar(read).toString(), QStringLiteral("101010101"));
    h.execute(QStringLiteral("Inventory..Pharma_SaveEmployeeSettings 'PH009',0,1,0,1,0,1,0,1,0"));
    EXPECT_EQ(h.scalar(read).toString(), QStringLiteral("010101010"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaUserSettings")).toInt(), 1);
}

TEST(HospitalAccess, DiscountTypesReplaceTheOneRow)
{
    HospitalDb h;
    h.execute(QStringLiteral("Inventory..Pharma_InsertDiscountType '5','10','20','12'"));
    const db::Recordset rs = h.execute(QStringLiteral(
        "Select isnull(SeniorCitizen, 0) as SeniorCitizen, isnull(Cash,0) as Cash, isnull(Employee, 0) as Employee, "
        "isnull(VAT, 0) as VAT from Inventory..tbPharmaDiscountType"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Cash")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("Employee")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("SeniorCitizen")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(rs.field(QStringLiteral("VAT")).toDouble(), 12);
}

TEST(HospitalAccess, DispensingLocationIsKeptPerWorkstation)
{
    QTemporaryDir dir;
    HospitalDb h = HospitalDb::inFolder(dir.path());
    db::SqliteConnection other(h.connectionString(QStringLiteral("WS02")));
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_GetDispensingLocation")).recordCount(), 0);
    h.execute(QStringLiteral("Inventory..Pharma_SaveComputerLocation 1"));
    other.execute(QStringLiteral("Inventory..Pharma_SaveComputerLocation 0"));
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_GetDispensingLocation")).field(0).toInt(), 1);
    EXPECT_EQ(other.execute(QStringLiteral("Inventory..Pharma_GetDispensingLocation")).field(0).toInt(), 0);
}

TEST(HospitalAccess, RxMarkAndShiftTimes)
{
    HospitalDb h;
    QList<db::Parameter> id{{QStringLiteral("@strIdNum"), db::DataType::VarChar, db::Direction::Input, 10,
                             QStringLiteral("24000101")}};
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_RxOn"), id);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT isRx FROM Inventory.tbPharmaRxMark WHERE IdNum = '24000101'")).toInt(), 1);
    h.connection().callProcedure(QStringLiteral("Inventory.dbo.Pharma_RxOff"), id);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT isRx FROM Inventory.tbPharmaRxMark WHERE IdNum = '24000101'")).toInt(), 0);

    const db::Recordset shift = h.execute(QStringLiteral("Inventory.dbo.Pharma_GetShift"));
    ASSERT_EQ(shift.recordCount(), 1);
    EXPECT_EQ(shift.field(QStringLiteral("SecondHr")).toInt(), 15);
    EXPECT_EQ(shift.field(QStringLiteral("ServerDate")).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
}

} // namespace
