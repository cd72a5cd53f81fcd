// Numbers handed out by the hospital database: each advance is one step, so
// two workstations never get the same number.
#include "support/HospitalDb.h"

#include "platform/db/Parameter.h"
#include "platform/vb/AppError.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

using testsupport::HospitalDb;

// Passes one output parameter to the out-patient number procedure and returns the value found in
// that parameter's entry after the call.
QString newOutPatientNumber(db::Connection& connection)
{
    // @IdNum is a VarChar output of length 10 that starts as an empty string.
    QList<db::Parameter> params{{QStringLiteral("@IdNum"), db::DataType::VarChar, db::Direction::Output, 10, QString()}};
    connection.callProcedure(QStringLiteral("Patient_Data..sp_aopd_GetNewOPDID"), params);
    return params.first().value.toString();
}

TEST(HospitalCounters, PerUserSlipCounterStartsForANewUserAndAdvancesByOne)
{
    HospitalDb h;
    // A user without a row is shown slip 1; the first advance creates the row at 2.
    h.execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser 'PH001'"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'PH001'"))
                  .toInt(),
              2);
    // The same user given as " ph001 ", with spaces and lower case, moves PH001's row from 2 to 3,
    // so the procedure matches the id trimmed and regardless of case.
    h.execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser ?"), {QStringLiteral(" ph001 ")});
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'PH001'"))
                  .toInt(),
              3);
    // Another user's counter is untouched.
    h.sql(QStringLiteral("INSERT INTO Inventory.tbChargeSlipTerminal VALUES ('PH002', NULL)"));
    h.execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser 'PH002'"));
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'PH002'"))
                  .toInt(),
              2);
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'PH001'"))
                  .toInt(),
              3);
}

TEST(HospitalCounters, UsedSlipNumberIsFoundOnTheStockCard)
{
    HospitalDb h;
    h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (RefNum, ItemID) VALUES ('C000007M', 'PAR500')"));
    // A slip on the stock card is found whether it is written in upper or lower case. A slip that
    // was never used returns no rows.
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..sp_Pharma_Validate_Chargeslip 'C000007M'")).recordCount(), 1);
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..sp_Pharma_Validate_Chargeslip 'c000007m'")).recordCount(), 1);
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..sp_Pharma_Validate_Chargeslip 'C000008M'")).recordCount(), 0);
}

TEST(HospitalCounters, NewOutPatientNumberSkipsNumbersAlreadyGiven)
{
    HospitalDb h;
    // On an empty database the first number handed out is "1".
    EXPECT_EQ(newOutPatientNumber(h.connection()), QStringLiteral("1"));
    // A visit registered elsewhere with a higher number is never handed out again.
    h.outPatient(QStringLiteral("1041B"));
    // After a visit stored as "1041B", the next number is 1042, one past its numeric part, and the
    // one after that is 1043.
    EXPECT_EQ(newOutPatientNumber(h.connection()), QStringLiteral("1042"));
    EXPECT_EQ(newOutPatientNumber(h.connection()), QStringLiteral("1043"));
}

TEST(HospitalCounters, TwoWorkstationsAtOnceNeverShareANumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The database lives in files in a temporary folder, so each thread can open its own
    // connection to the same data.
    HospitalDb h = HospitalDb::inFolder(dir.path());
    constexpr int kEach = 40;
    QStringList numbers[2];
    QString failure[2];
    // Each workstation connects with host id WS01 or WS02. It alternately draws an out-patient
    // number and advances PH001's slip counter, 40 times. An AppError is stored in its own failure
    // slot instead of leaving the thread.
    auto workstation = [&](int index) {
        try {
            db::SqliteConnection connection(h.connectionString(QStringLiteral("WS0%1").arg(index + 1)));
            for (int i = 0; i < kEach; ++i) {
                numbers[index] << newOutPatientNumber(connection);
                connection.execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser 'PH001'"));
            }
        } catch (const vb::AppError& e) {
            failure[index] = e.description();
        }
    };
    std::thread first(workstation, 0);
    std::thread second(workstation, 1);
    // Both threads must finish before their numbers and failure slots are read.
    first.join();
    second.join();
    ASSERT_TRUE(failure[0].isEmpty()) << failure[0].toStdString();
    ASSERT_TRUE(failure[1].isEmpty()) << failure[1].toStdString();

    const QStringList all = numbers[0] + numbers[1];
    // 80 distinct strings mean that no number was handed to both workstations.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 2 * kEach);
    // Every advance counted: the first created the row at 2.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'PH001'"))
                  .toInt(),
              1 + 2 * kEach);
}

} // namespace
