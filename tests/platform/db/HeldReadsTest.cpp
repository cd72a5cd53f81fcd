// Reads held together on the embedded database: one workstation's held reads
// never delay its own writes, a writing procedure or a transaction, and every
// way out of the scope (its end, a failed read, endHeldReads) lets the other
// workstations write again. While the reads are held, another workstation's
// write waits for them, as it waits for any statement reading.
#include "DbTestSupport.h"

#include "platform/db/Procedures.h"
#include "platform/db/SaveTransaction.h"

#include <QTemporaryDir>
#include <functional>

namespace {

QString connectionString(const QString& folder, const char* host)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2").arg(folder, QLatin1String(host));
}

class HeldReads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        here = std::make_unique<db::SqliteConnection>(connectionString(dir.path(), "WS01"),
                                                      db::SqliteConnection::OpenMode::Create);
        here->sqlite(QStringLiteral("CREATE TABLE Inventory.tbStock (ItemID VARCHAR(10), OnHand INT);"
                                    "CREATE TABLE Billing.tbCharge (ItemID VARCHAR(10), Amount MONEY);"
                                    "INSERT INTO Inventory.tbStock VALUES ('A1', 5)"));
        // Every file has something in it, as the program's open asks.
        for (const char* name : {"Patient_Data", "Build_File", "password", "Station"})
            here->sqlite(QStringLiteral("CREATE TABLE %1.tbX (A INT)").arg(QLatin1String(name)));
        there = std::make_unique<db::SqliteConnection>(connectionString(dir.path(), "WS02"));
        // A second is enough to tell "waits" from "goes through": a write is a
        // save, which would otherwise wait its minute for the writer.
        there->setCommandTimeout(1);
        writerWait_ = db::setWriterWait(1000);
    }
    void TearDown() override { db::setWriterWait(writerWait_); }

    long stockRows(db::Connection& c)
    {
        return c.execute(QStringLiteral("Select count(*) from Inventory..tbStock")).field(0).toInt();
    }
    // Another workstation's write goes through (or fails on the wait).
    bool otherWorkstationCanWrite()
    {
        try {
            there->execute(QStringLiteral("Insert into Billing..tbCharge (ItemID, Amount) values ('A1', 1)"));
            return true;
        } catch (const vb::AppError&) {
            return false;
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<db::SqliteConnection> here;
    std::unique_ptr<db::SqliteConnection> there;
    int writerWait_ = 0;
};

TEST_F(HeldReads, OtherWorkstationsWriteAgainWheneverTheHeldReadsEnd)
{
    {
        const db::ReadsTogether reads(*here);
        EXPECT_EQ(stockRows(*here), 1);
        EXPECT_FALSE(otherWorkstationCanWrite()) << "the held reads hold nothing";
        // As before a modal window waits on its user.
        db::endHeldReads();
        EXPECT_TRUE(otherWorkstationCanWrite());
        // The next read holds again, until the scope ends.
        EXPECT_EQ(stockRows(*here), 1);
        EXPECT_FALSE(otherWorkstationCanWrite());
    }
    EXPECT_TRUE(otherWorkstationCanWrite());

    // Left by a failed read.
    EXPECT_THROW(
        {
            const db::ReadsTogether reads(*here);
            stockRows(*here);
            here->execute(QStringLiteral("Select * from Inventory..tbMissing"));
        },
        vb::AppError);
    EXPECT_TRUE(otherWorkstationCanWrite());

    // Nested: the inner scope's end leaves the outer one's reads held.
    {
        const db::ReadsTogether outer(*here);
        {
            const db::ReadsTogether inner(*here);
            stockRows(*here);
        }
        EXPECT_FALSE(otherWorkstationCanWrite());
    }
    EXPECT_TRUE(otherWorkstationCanWrite());
}

TEST_F(HeldReads, WritesTransactionsAndWritingProceduresCommitAtOnce)
{
    db::ProcedureRegistry::instance().add(
        {QStringLiteral("Inventory..Test_HeldReadsAddStock"), {}, [](db::ProcedureContext& ctx, db::ProcedureCall&) {
             ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbStock VALUES ('P1', 1)"));
             return db::Recordset();
         }});
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"a write statement",
         [&] { here->execute(QStringLiteral("Insert into Inventory..tbStock (ItemID, OnHand) values ('W1', 1)")); }},
        {"a transaction",
         [&] {
             db::TransactionScope t(*here);
             here->execute(QStringLiteral("Insert into Inventory..tbStock (ItemID, OnHand) values ('T1', 1)"));
             t.commit();
         }},
        {"a procedure", [&] { here->execute(QStringLiteral("exec Inventory..Test_HeldReadsAddStock")); }}};
    long expected = 1;
    const db::ReadsTogether reads(*here);
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        EXPECT_EQ(stockRows(*here), expected);
        write();
        ++expected;
        // Committed: the other workstation reads it while the scope still runs.
        EXPECT_EQ(stockRows(*there), expected);
        EXPECT_EQ(stockRows(*here), expected);
    }
}

} // namespace
