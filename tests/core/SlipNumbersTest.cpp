// Slip numbers in use, the per-user slips of site KVT and the bounded number
// loop the posting screens run.
#include "CoreDatabase.h"
#include "core/SlipNumbers.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/AppError.h"
#include "support/SecondSessionBefore.h"

#include <QTemporaryDir>

namespace {

class SlipNumbers : public CoreDatabase {
protected:
    // Posts one stock-card line that uses the slip as its RefNum and carries an optional
    // credit-memo number.
    void posted(const char* id, const char* refNum, const QVariant& memo = {})
    {
        sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum, CreditMemoNum) VALUES (?, 'I1', ?, ?)",
            {QString::fromLatin1(id), QString::fromLatin1(refNum), memo});
    }
    // Hands the core a recording connection over the same database.
    std::shared_ptr<db::RecordingConnection> record()
    {
        // Wraps the same database, so the queries still run while their text is kept for counting.
        auto recorder = std::make_shared<db::RecordingConnection>(db_);
        core::setSharedConnection(recorder);
        return recorder;
    }
};

TEST_F(SlipNumbers, UsedNumbersAreTestedWithoutSurroundingBlanks)
{
    posted("1001", "000123", "M0042");
    // Blanks around the number are ignored, so " 000123 " finds the posted 000123.
    EXPECT_TRUE(IsChargeSlipUsed(" 000123 "));
    EXPECT_FALSE(IsChargeSlipUsed("000124"));
    EXPECT_TRUE(IsCreditMemoUsed(" M0042"));
    EXPECT_FALSE(IsCreditMemoUsed("M0043"));
}

TEST_F(SlipNumbers, OnlySiteKVTAsksTheValidationProcedure)
{
    posted("1001", "C000007M");
    auto recorder = record();
    EXPECT_TRUE(IsChargeSlipUsed("C000007M"));
    // Outside site KVT the check is a single query against the stock card.
    ASSERT_EQ(recorder->statements().size(), 1);
    EXPECT_TRUE(recorder->statements()[0].contains("tbInvStockCard"));

    // At the per-user slip site the same check becomes one call to the validation procedure, with
    // the same answer.
    gClientName = kPerUserSlipSite;
    recorder->clear();
    EXPECT_TRUE(IsChargeSlipUsed("C000007M"));
    ASSERT_EQ(recorder->statements().size(), 1);
    EXPECT_TRUE(recorder->statements()[0].startsWith("Inventory..sp_Pharma_Validate_Chargeslip"));
}

TEST_F(SlipNumbers, PatientOfASlip)
{
    posted("1001", "000123");
    EXPECT_EQ(GetIDNumBySlip("000123"), "1001");
    EXPECT_EQ(GetIDNumBySlip("000999"), "");
}

TEST_F(SlipNumbers, PerUserSlipTextHasAtLeastSixDigits)
{
    sql("INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES ('U1', NULL), ('U2', 7), "
        "('U3', 1234567)");
    // The counter is zero-padded to at least six digits between C and M. 7 gives C000007M, the
    // seven-digit 1234567 is kept whole, and a NULL counter or a missing row counts as 1.
    const std::pair<const char*, const char*> cases[] = {
        {"U1", "C000001M"}, {"U2", "C000007M"}, {"U3", "C1234567M"}, {"NOROW", "C000001M"}};
    for (auto [user, slip] : cases) {
        gEmployeeCode = QString::fromLatin1(user);
        EXPECT_EQ(GetUserChargeSlipNumber(), slip) << user;
    }
    EXPECT_EQ(core::perUserSlipText(42), "C000042M");
}

TEST_F(SlipNumbers, AdvancingGivesANewNumberAlsoWithoutACounterRow)
{
    gEmployeeCode = QStringLiteral("U9");
    // With no counter row the first number is 1. Each advance then moves it by one, giving 2 and
    // then 3.
    EXPECT_EQ(GetUserChargeSlipNumber(), "C000001M");
    UpdateUserChargeSlip();
    EXPECT_EQ(GetUserChargeSlipNumber(), "C000002M");
    UpdateUserChargeSlip();
    EXPECT_EQ(GetUserChargeSlipNumber(), "C000003M");
}

TEST_F(SlipNumbers, TheNumberLoopSkipsUsedNumbersAtKVT)
{
    gClientName = kPerUserSlipSite;
    gEmployeeCode = QStringLiteral("U1");
    sql("INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES ('U1', 5)");
    posted("1001", "C000005M");
    posted("1002", "C000006M");
    // The loop takes a getter, an advancer, a used-test and a label. The counter starts at 5, and
    // slips 5 and 6 are already posted, so it advances twice and returns C000007M.
    const QString slip = core::NextFreeNumber(GetUserChargeSlipNumber, UpdateUserChargeSlip, IsChargeSlipUsed,
                                              QStringLiteral("charge slip"));
    EXPECT_EQ(slip, "C000007M");
}

TEST_F(SlipNumbers, TakingAPerUserSlipAdvancesPastIt)
{
    gEmployeeCode = QStringLiteral("U1");
    sql("INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES ('U1', 5)");
    posted("1001", "C000005M");
    // Slip 5 is already used, so the take skips it, hands out 6 and leaves the counter at 7, past
    // the number it gave.
    EXPECT_EQ(TakeUserChargeSlip(), "C000006M");
    EXPECT_EQ(GetUserChargeSlipNumber(), "C000007M");
    gEmployeeCode = QStringLiteral("NOROW");
    // A user with no counter row takes slip 1 and leaves the counter at 2.
    EXPECT_EQ(TakeUserChargeSlip(), "C000001M");
    EXPECT_EQ(GetUserChargeSlipNumber(), "C000002M");
}

// Two sessions of one user (two workstations, or a lock-screen re-login on
// another one) on one database never take the same per-user slip.
TEST(PerUserSlips, TwoSessionsOfOneUserNeverTakeOneNumber)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A file-backed database in a temporary folder, so that two independent connections can share
    // it.
    testsupport::HospitalDb files = testsupport::HospitalDb::inFolder(folder.path(), true);
    core::resetGlobals();
    gClientName = kPerUserSlipSite;
    gEmployeeCode = QStringLiteral("U1");
    files.sql(QStringLiteral("INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES ('U1', 5)"));
    auto second = db::openConnection(files.connectionString(QStringLiteral("WS02")));
    QString secondSlip;
    // The second session's complete take is slotted in at the step named UpdateChargeSlip_PerUser
    // of the first session's take, which is exactly where the two could collide.
    auto first = std::make_shared<SecondSessionBefore>(
        db::openConnection(files.connectionString(QStringLiteral("WS01"))), QStringLiteral("UpdateChargeSlip_PerUser"),
        [&] {
            // The shared connection is swapped only for the second take, then restored so the
            // first take carries on over its own connection.
            const auto mine = core::sharedConnection();
            core::setSharedConnection(second);
            secondSlip = TakeUserChargeSlip();
            core::setSharedConnection(mine);
        });
    core::setSharedConnection(first);
    const QString firstSlip = TakeUserChargeSlip();
    core::setSharedConnection(nullptr);
    core::resetGlobals();

    // The counter starts at 5. The second session gets 5, the first then gets 6, and the stored
    // counter ends at 7.
    EXPECT_EQ(secondSlip, "C000005M");
    EXPECT_EQ(firstSlip, "C000006M");
    EXPECT_EQ(files.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = 'U1'"))
                  .toInt(),
              7);
}

// A counter that does not move, or numbers used without end, would hold a
// save for ever: the loop gives up with a message instead.
TEST(NumberLoop, IsBounded)
{
    int advances = 0;
    // A getter that never changes its answer. The loop gives up after a single advance, once it
    // sees the number has not moved.
    const auto stuck = [] { return QStringLiteral("000001"); };
    EXPECT_THROW(core::NextFreeNumber(stuck, [&] { ++advances; }, [](const QString&) { return true; },
                                      QStringLiteral("charge slip")),
                 vb::AppError);
    EXPECT_EQ(advances, 1);

    int counter = 0;
    try {
        // Every number reports as used, so the counter advances exactly kMaxUsedNumbersSkipped
        // times before an error that names the label "credit memo".
        core::NextFreeNumber([&] { return QString::number(counter); }, [&] { ++counter; },
                             [](const QString&) { return true; }, QStringLiteral("credit memo"));
        FAIL() << "every number used must stop the loop";
    } catch (const vb::AppError& e) {
        EXPECT_TRUE(e.description().contains("credit memo"));
        EXPECT_EQ(counter, core::kMaxUsedNumbersSkipped);
    }
}

} // namespace
