// The server's application locks on the embedded database: the same calls
// and answers, a lock held until its transaction ends, and a second
// workstation kept out meanwhile (never by a workstation that crashed).
#include "support/HospitalDb.h"

#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"
#include "platform/db/SaveTransaction.h"
#include "platform/vb/AppError.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::HospitalDb;

// sp_getapplock's or sp_releaseapplock's answer, called as the program calls it.
int answer(db::Connection& c, const QString& procedure, const QList<QPair<QString, QVariant>>& arguments)
{
    QList<db::Parameter> params{{QStringLiteral("@RETURN_VALUE"), db::DataType::Integer, db::Direction::ReturnValue}};
    for (const auto& [name, value] : arguments)
        params << db::Parameter{name,
                                value.typeId() == QMetaType::Int ? db::DataType::Integer : db::DataType::VarChar,
                                db::Direction::Input, 0, value};
    c.callProcedure(procedure, params);
    return params.first().value.toInt();
}

int lock(db::Connection& c, const QString& resource, const QString& mode = QStringLiteral("Exclusive"),
         const QString& owner = QStringLiteral("Transaction"))
{
    return answer(c, QStringLiteral("sp_getapplock"),
                  {{QStringLiteral("@Resource"), resource},
                   {QStringLiteral("@LockMode"), mode},
                   {QStringLiteral("@LockOwner"), owner},
                   {QStringLiteral("@LockTimeout"), 1000}});
}

int release(db::Connection& c, const QString& resource)
{
    return answer(c, QStringLiteral("sp_releaseapplock"),
                  {{QStringLiteral("@Resource"), resource}, {QStringLiteral("@LockOwner"), QStringLiteral("Transaction")}});
}

TEST(ApplicationLocks, AnswerAsTheServerDoes)
{
    HospitalDb h;
    db::Connection& c = h.connection();
    // Outside a transaction a transaction's lock cannot be taken.
    EXPECT_EQ(lock(c, QStringLiteral("patient:24000101")), -999);
    c.beginTransaction();
    struct Case {
        const char* resource;
        const char* mode;
        const char* owner;
        int expected;
    } cases[] = {
        {"patient:24000101", "Exclusive", "Transaction", 0},
        {"patient:24000101", "Exclusive", "Transaction", 0}, // again, in its own transaction
        {"receipt:PH00000504", "shared", "transaction", 0},
        {"", "Exclusive", "Transaction", -999},
        {"patient:24000102", "Everything", "Transaction", -999},
        {"patient:24000102", "Exclusive", "Workstation", -999},
        // A session's lock outlives transactions, which no lock here does.
        {"patient:24000102", "Exclusive", "Session", -999},
    };
    for (const Case& k : cases)
        EXPECT_EQ(lock(c, QString::fromLatin1(k.resource), QString::fromLatin1(k.mode), QString::fromLatin1(k.owner)),
                  k.expected)
            << k.resource << " " << k.mode << " " << k.owner;
    // A lock is released once; a resource is named as written.
    EXPECT_EQ(release(c, QStringLiteral("PATIENT:24000101")), -999);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000101")), 0);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000101")), -999);
    c.commit();
    // The transaction took its locks with it.
    c.beginTransaction();
    EXPECT_EQ(release(c, QStringLiteral("receipt:PH00000504")), -999);
    c.rollback();
    // A bad argument is the server's error, not an answer.
    c.beginTransaction();
    QList<db::Parameter> bad{{QStringLiteral("@RETURN_VALUE"), db::DataType::Integer, db::Direction::ReturnValue},
                             {QStringLiteral("@Resource"), db::DataType::VarChar, db::Direction::Input, 0,
                              QStringLiteral("patient:1")}};
    EXPECT_THROW(c.callProcedure(QStringLiteral("sp_getapplock"), bad), vb::AppError); // @LockMode missing
    c.rollback();
}

const db::DocumentKey kPatient{QStringLiteral("patient"), QStringLiteral("24000101"),
                               QStringLiteral("the account of patient 24000101")};

// A save at this workstation: one row written under the document's lock.
void save(db::Connection& c)
{
    db::SaveTransaction t(c, kPatient);
    c.execute(QStringLiteral("Insert Into Inventory..tbInvStockCard (IdNum, ItemID, RefNum, Quantity) Values (?, "
                             "'PAR500', '0000001', 1)"),
              {kPatient.number});
    t.commit();
}

class DocumentLocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        wait_ = db::setDocumentLockWait(1000);
        h_ = std::make_unique<HospitalDb>(HospitalDb::inFolder(dir_.path()));
        h_->admit(kPatient.number);
    }
    void TearDown() override { db::setDocumentLockWait(wait_); }

    int saved() const
    {
        return h_->scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?"),
                          {kPatient.number})
            .toInt();
    }
    // The save is refused with the refusal's words, nothing written.
    void refused(db::Connection& mine)
    {
        const int before = saved();
        QElapsedTimer waited;
        waited.start();
        try {
            save(mine);
            ADD_FAILURE() << "saved while another workstation held the lock";
        } catch (const db::DocumentBusy& busy) {
            EXPECT_EQ(busy.description(), QStringLiteral("Nothing was saved: another workstation is saving the "
                                                         "account of patient 24000101 now. Save again."));
        }
        EXPECT_GE(waited.elapsed(), 900) << "refused before the lock's wait was up";
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(mine.transactionDepth(), 0);
    }

    QTemporaryDir dir_;
    std::unique_ptr<HospitalDb> h_;
    int wait_ = 0;
};

TEST_F(DocumentLocks, ASecondWorkstationWaitsForTheHolderThenIsRefusedAndSavesOnceItEnds)
{
    auto other = db::openConnection(h_->connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, kPatient);
    refused(h_->connection());
    other->commit();
    save(h_->connection());
    EXPECT_EQ(saved(), 1);
    // A holder that rolls back frees it as well.
    other->beginTransaction();
    db::lockDocument(*other, kPatient);
    refused(h_->connection());
    other->rollback();
    save(h_->connection());
    EXPECT_EQ(saved(), 2);
}

TEST_F(DocumentLocks, AWorkstationKilledHoldingTheLockLeavesItFree)
{
    // No reading of this process's runs in the background as it forks.
    h_->connection().waitForPageVerification();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The other workstation: it takes the lock, writes, and never ends.
        auto other = db::openConnection(h_->connectionString(QStringLiteral("WS02")));
        other->beginTransaction();
        save(*other); // inside the transaction that holds on
        (void)!write(ready[1], "x", 1);
        for (;;)
            pause();
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    refused(h_->connection());
    ::kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    save(h_->connection());
    EXPECT_EQ(saved(), 1) << "the killed workstation's write stayed";
}

} // namespace
