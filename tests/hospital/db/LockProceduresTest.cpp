// The server's application locks on the embedded database: the same calls
// and answers, a lock held until its transaction ends, and a second
// workstation kept out meanwhile (never by a workstation that crashed).
#include "support/FailingConnection.h"
#include "support/HospitalDb.h"
#include "support/RoundTripNames.h"

#include "platform/db/Connection.h"
#include "platform/db/Parameter.h"
#include "platform/db/SaveTransaction.h"
#include "platform/vb/AppError.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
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

// The server error a call raises; 0 when none.
long lockCallRefusal(const std::function<void()>& call)
{
    try {
        call();
    } catch (const vb::AppError& e) {
        return e.number();
    }
    return 0;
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
    // A lock got twice by its owner is released twice, each answered 0, and
    // no more; a resource is named as written.
    EXPECT_EQ(release(c, QStringLiteral("PATIENT:24000101")), -999);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000101")), 0);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000101")), 0);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000101")), -999);
    // A timeout of 0 answers at once: granted, as nothing else holds it.
    EXPECT_EQ(answer(c, QStringLiteral("sp_getapplock"),
                     {{QStringLiteral("@Resource"), QStringLiteral("patient:24000103")},
                      {QStringLiteral("@LockMode"), QStringLiteral("Exclusive")},
                      {QStringLiteral("@LockTimeout"), 0}}),
              0);
    EXPECT_EQ(release(c, QStringLiteral("patient:24000103")), 0);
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
    // A timeout is an int parameter: a text that is no whole number is the
    // server's 8114, as the call is written or bound.
    for (const char* timeout : {"'abc'", "'2.7'", "'1,000'"}) {
        SCOPED_TRACE(timeout);
        EXPECT_EQ(lockCallRefusal([&] {
                      c.execute(QStringLiteral("exec sp_getapplock @Resource = 'patient:1', @LockMode = 'Exclusive', "
                                               "@LockTimeout = %1")
                                    .arg(QLatin1String(timeout)));
                  }),
                  8114);
    }
    EXPECT_EQ(lockCallRefusal([&] {
                  answer(c, QStringLiteral("sp_getapplock"),
                         {{QStringLiteral("@Resource"), QStringLiteral("patient:1")},
                          {QStringLiteral("@LockMode"), QStringLiteral("Exclusive")},
                          {QStringLiteral("@LockTimeout"), QStringLiteral("abc")}});
              }),
              8114);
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
        wait_ = db::setWriterWait(1000);
        h_ = std::make_unique<HospitalDb>(HospitalDb::inFolder(dir_.path()));
        h_->admit(kPatient.number);
    }
    void TearDown() override { db::setWriterWait(wait_); }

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
            // The embedded database's one writer: its wait names no document.
            EXPECT_EQ(busy.description(), QStringLiteral("Nothing was saved: another workstation is saving now. Save again."));
            EXPECT_EQ(busy.with(), db::BusyWith::Writer);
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

// A save of several lines of one document (a credit advice of one receipt's
// lines) asks for its lock once, not once a line.
TEST_F(DocumentLocks, ADocumentNamedTwiceIsLockedOnce)
{
    const db::DocumentKey receipt{QStringLiteral("receipt"), QStringLiteral("OR-1"), QStringLiteral("receipt OR-1")};
    testsupport::SentByName sent;
    db::SaveTransaction t(h_->connection(), {kPatient, receipt, kPatient, receipt});
    t.commit();
    int locks = 0;
    for (auto it = sent.names.cbegin(); it != sent.names.cend(); ++it)
        if (it.key().contains(QLatin1String("sp_getapplock")))
            locks += it.value();
    EXPECT_EQ(locks, 2);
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

// The server's lock timeout or deadlock on a statement after the lock is the
// save's refusal, naming the document of the outermost save (the window's)
// and its next step; outside a save, or any other error, keeps the server's
// own words. The refusal stays one when a routine names itself on it.
TEST_F(DocumentLocks, AServersLockErrorAfterTheLockIsTheSavesRefusalOnlyInsideASave)
{
    const db::DocumentKey kPackage =
        db::DocumentKey{QStringLiteral("package"), QStringLiteral("PKG-1"), QStringLiteral("package request PKG-1")}
            .savedAgainBy(QStringLiteral("Process again."));
    const QString kPatientBusy =
        QStringLiteral("Nothing was saved: another workstation is saving the account of patient 24000101 now. "
                       "Save again.");
    const QString kPackageBusy =
        QStringLiteral("Nothing was saved: another workstation is saving package request PKG-1 now. Process again.");
    struct Case {
        const char* what;
        long number;
        std::function<void(db::Connection&)> work;
        QString refusal; // empty: the server's error as it was raised
    };
    auto inSave = [](const db::DocumentKey& key) {
        return [key](db::Connection& c) {
            db::SaveTransaction t(c, key);
            c.execute(QStringLiteral("Select 1"));
            t.commit();
        };
    };
    auto nested = [&](db::Connection& c) {
        db::SaveTransaction outer(c, kPackage);
        db::SaveTransaction inner(c, kPatient);
        c.execute(QStringLiteral("Select 1"));
        inner.commit();
        outer.commit();
    };
    auto plain = [](db::Connection& c) {
        db::TransactionScope t(c);
        db::lockDocument(c, kPatient);
        c.execute(QStringLiteral("Select 1"));
        t.commit();
    };
    const Case cases[] = {
        {"deadlock in a save", db::kDeadlockVictim, inSave(kPatient), kPatientBusy},
        {"lock timeout in a save", db::kLockTimeout, inSave(kPatient), kPatientBusy},
        {"another error in a save", FailingConnection::kErrorNumber, inSave(kPatient), {}},
        {"deadlock in a save inside another's", db::kDeadlockVictim, nested, kPackageBusy},
        {"deadlock outside a save", db::kDeadlockVictim, plain, {}},
    };
    auto failing = std::make_shared<FailingConnection>(h_->shared());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failing->failAfter(QStringLiteral("sp_getapplock"), c.number);
        try {
            try {
                c.work(*failing);
                ADD_FAILURE() << "no error";
            } catch (...) {
                vb::rethrowWithSource(QStringLiteral("clsDrug.AppendStockCard"));
            }
        } catch (const db::DocumentBusy& busy) {
            EXPECT_EQ(busy.description(), c.refusal);
            EXPECT_EQ(busy.number(), c.number);
            EXPECT_EQ(busy.source(), QStringLiteral("clsDrug.AppendStockCard"));
        } catch (const vb::AppError& e) {
            EXPECT_TRUE(c.refusal.isEmpty()) << "not refused: " << e.description().toStdString();
            EXPECT_EQ(e.number(), c.number);
        }
        EXPECT_EQ(failing->transactionDepth(), 0);
        EXPECT_TRUE(failing->savingDocuments().isEmpty()) << "the save's documents outlived it";
        failing->heal();
    }
    EXPECT_EQ(saved(), 0);
}

// A lock timeout or a deadlock at the commit is the same refusal as at any
// statement of the save after its lock: the commit passes the connection's
// mapping too. A transaction that locks no document keeps the server's words.
TEST_F(DocumentLocks, AServersLockErrorAtTheCommitIsTheSavesRefusal)
{
    auto failing = std::make_shared<FailingConnection>(h_->shared());
    for (const long number : {db::kLockTimeout, db::kDeadlockVictim}) {
        SCOPED_TRACE(number);
        failing->failCommit(number);
        try {
            save(*failing);
            ADD_FAILURE() << "saved though the commit failed";
        } catch (const db::DocumentBusy& busy) {
            EXPECT_EQ(busy.description(), QStringLiteral("Nothing was saved: another workstation is saving the account "
                                                         "of patient 24000101 now. Save again."));
            EXPECT_EQ(busy.number(), number);
        }
        EXPECT_EQ(failing->transactionDepth(), 0);
        EXPECT_TRUE(failing->savingDocuments().isEmpty());

        failing->failCommit(number);
        try {
            db::TransactionScope t(*failing);
            failing->execute(QStringLiteral("Select 1"));
            t.commit();
            ADD_FAILURE() << "committed though the commit failed";
        } catch (const db::DocumentBusy& busy) {
            ADD_FAILURE() << "a transaction holding no document refused as a save: " << busy.description().toStdString();
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), number);
        }
        EXPECT_EQ(failing->transactionDepth(), 0);
    }
    EXPECT_EQ(saved(), 0);
}

} // namespace
