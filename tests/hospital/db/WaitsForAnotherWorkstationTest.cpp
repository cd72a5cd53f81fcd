// A statement on the embedded database that waits for another workstation
// says what it waits for, through the wait hook, between short naps (the
// windows paint and take Cancel there), and its wait is bounded. Every
// transaction is a save: its wait for the one writer, held by another
// workstation's save of whatever document, and its commit's wait for other
// workstations' reads last as long as the pharmacist lets them, up to the
// writer's wait (a minute; a fraction of a second here), not a document
// lock's: run out, they are the refusal, which names no document. Cancel
// stops the wait with nothing written. No test here waits on the clock for
// anything but a wait that runs out.
#include "support/HospitalDb.h"

#include "platform/db/Parameter.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/StatementWait.h"
#include "platform/vb/WorkCancelled.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

vb::AppError errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const vb::AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return vb::AppError(0, {});
}

const db::DocumentKey kRequest = db::DocumentKey{QStringLiteral("patient"), QStringLiteral("24000101"),
                                                 QStringLiteral("the account of patient 24000101")}
                                     .savedAgainBy(QStringLiteral("Cancel the request again."));

class WaitsForAnotherWorkstation : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        hospital_ = std::make_unique<HospitalDb>(HospitalDb::inFolder(dir_.path()));
        hospital_->sql(QStringLiteral("CREATE TABLE Billing.tbX (A INT)"));
        here_ = hospital_->shared();
        there_ = std::make_shared<db::SqliteConnection>(hospital_->connectionString(QStringLiteral("WS02")));
        writerWait_ = db::setWriterWait(150);
        previousHook_ = db::setStatementWaitHook([this] {
            waits_ << db::statementWait().waitingFor;
            return meanwhile_ ? meanwhile_() : true;
        });
        previousEnd_ = db::setStatementEndHook([this] { ++ended_; });
    }

    void TearDown() override
    {
        db::setStatementWaitHook(std::move(previousHook_));
        db::setStatementEndHook(std::move(previousEnd_));
        db::setWriterWait(writerWait_);
    }

    int rows() { return here_->execute(QStringLiteral("Select count(*) from Billing..tbX")).field(0).toInt(); }

    void write(db::Connection& c) { c.execute(QStringLiteral("Insert into Billing..tbX (A) values (1)")); }

    // The other workstation inside a save: it holds the one writer.
    void holdWriter()
    {
        there_->beginTransaction();
        write(*there_);
    }

    QTemporaryDir dir_;
    std::unique_ptr<HospitalDb> hospital_;
    std::shared_ptr<db::SqliteConnection> here_;
    std::shared_ptr<db::SqliteConnection> there_;
    QList<db::WaitingFor> waits_;
    int ended_ = 0;
    std::function<bool()> meanwhile_; // what the hook does; empty: the wait goes on

private:
    int writerWait_ = 0;
    db::StatementWaitHook previousHook_;
    db::StatementEndHook previousEnd_;
};

// Whatever the save and whether it locks a document, its wait for another
// workstation's save says so and ends at the writer's wait as the refusal that
// names no document; a write outside a transaction waits as long and says so
// in its own words.
TEST_F(WaitsForAnotherWorkstation, AWaitForTheWriterSaysSoAndRunsOutAsTheRefusalNamingNoDocument)
{
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> work;
        QString said;
    };
    const Case cases[] = {
        {"a save of a document",
         [this](db::Connection& c) {
             db::SaveTransaction save(c, kRequest);
             write(c);
             save.commit();
         },
         QStringLiteral("Nothing was saved: another workstation is saving now. Cancel the request again.")},
        {"a save that locks no document",
         [this](db::Connection& c) {
             db::TransactionScope save(c);
             write(c);
             save.commit();
         },
         QStringLiteral("Nothing was saved: another workstation is saving now. Save again.")},
        {"a write outside a transaction", [this](db::Connection& c) { write(c); },
         QStringLiteral("The hospital database is busy: another workstation is saving now. Try again.")},
    };
    holdWriter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        waits_.clear();
        ended_ = 0;
        const vb::AppError e = errorOf([&] { c.work(*here_); });
        EXPECT_EQ(e.number(), db::kLockTimeout);
        EXPECT_EQ(e.description(), c.said);
        EXPECT_GT(waits_.size(), 3) << "the wait said nothing between its naps";
        EXPECT_EQ(waits_.count(db::WaitingFor::Writer), waits_.size());
        EXPECT_EQ(ended_, 1) << "the wait's window is ended once, with the call";
        EXPECT_EQ(here_->transactionDepth(), 0);
    }
    there_->commit();
    EXPECT_EQ(rows(), 1) << "a refused save wrote";
    cases[0].work(*here_);
    EXPECT_EQ(rows(), 2);
}

// A writer's wait of 0 waits not at all: the save's start, the lock and a
// write outside a transaction are refused at once, without a nap or a word,
// and nothing is written. Once the other workstation's save ends, the lock
// asked with no wait (sp_getapplock's @LockTimeout = 0) is granted.
TEST_F(WaitsForAnotherWorkstation, AWritersWaitOfZeroRefusesAtOnceWithoutWaiting)
{
    db::setWriterWait(0);
    const std::function<void(db::Connection&)> works[] = {
        [this](db::Connection& c) {
            db::SaveTransaction save(c, kRequest);
            write(c);
            save.commit();
        },
        [this](db::Connection& c) {
            db::TransactionScope save(c);
            write(c);
            save.commit();
        },
        [this](db::Connection& c) { write(c); },
    };
    holdWriter();
    for (const auto& work : works) {
        waits_.clear();
        EXPECT_EQ(errorOf([&] { work(*here_); }).number(), db::kLockTimeout);
        EXPECT_TRUE(waits_.isEmpty()) << "a wait of 0 waited " << waits_.size() << " naps";
        EXPECT_EQ(here_->transactionDepth(), 0);
    }
    there_->rollback();
    EXPECT_EQ(rows(), 0);
    // The call as a program writes it, its wait 0.
    waits_.clear();
    db::TransactionScope save(*here_);
    QList<db::Parameter> params{
        {QStringLiteral("@RETURN_VALUE"), db::DataType::Integer, db::Direction::ReturnValue},
        {QStringLiteral("@Resource"), db::DataType::VarChar, db::Direction::Input, 255, kRequest.resource()},
        {QStringLiteral("@LockMode"), db::DataType::VarChar, db::Direction::Input, 32, QStringLiteral("Exclusive")},
        {QStringLiteral("@LockTimeout"), db::DataType::Integer, db::Direction::Input, 0, 0}};
    here_->callProcedure(QStringLiteral("sp_getapplock"), params);
    EXPECT_EQ(params.first().value.toInt(), 0);
    write(*here_);
    save.commit();
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(waits_.isEmpty());
}

// A save waits for the writer longer than a document's lock would wait on
// the server (none at all here): it saves once the other workstation's save
// ends, within its own wait.
TEST_F(WaitsForAnotherWorkstation, ASaveWaitsForTheWriterLongerThanADocumentsLockWould)
{
    const int lockWait = db::setDocumentLockWait(0);
    db::setWriterWait(60000);
    holdWriter();
    meanwhile_ = [&] {
        if (waits_.size() == 20)
            there_->rollback();
        return true;
    };
    db::SaveTransaction save(*here_, kRequest);
    write(*here_);
    save.commit();
    db::setDocumentLockWait(lockWait);
    EXPECT_EQ(waits_.size(), 20) << "the save waited on after the other's ended, or not at all";
    EXPECT_EQ(rows(), 1);
}

// Cancel (the hook's stop) ends the wait at once, nothing written, the
// transaction gone; once the other workstation's save ends, the save goes
// through.
TEST_F(WaitsForAnotherWorkstation, CancelEndsTheWaitWithNothingWritten)
{
    holdWriter();
    int left = 3;
    meanwhile_ = [&] { return --left > 0; };
    EXPECT_THROW(
        {
            db::SaveTransaction save(*here_, kRequest);
            write(*here_);
            save.commit();
        },
        vb::WorkCancelled);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(here_->transactionDepth(), 0);
    EXPECT_TRUE(here_->savingDocuments().isEmpty());
    EXPECT_EQ(ended_, 1);
    there_->rollback();
    meanwhile_ = {};
    db::SaveTransaction save(*here_, kRequest);
    write(*here_);
    save.commit();
    EXPECT_EQ(rows(), 1);
}

// A save's commit waits for other workstations' reads (a long list being
// read): it says so, goes on once they end, and otherwise is refused at the
// writer's wait naming no document, with nothing written.
TEST_F(WaitsForAnotherWorkstation, ACommitWaitsForTheReadersAndGoesOnOnceTheyEnd)
{
    auto reading = std::make_unique<db::ReadsTogether>(*there_);
    there_->execute(QStringLiteral("Select count(*) from Billing..tbX"));
    const vb::AppError e = errorOf([&] {
        db::SaveTransaction save(*here_, kRequest);
        write(*here_);
        save.commit();
    });
    EXPECT_EQ(e.description(), QStringLiteral("Nothing was saved: other workstations are reading the hospital database "
                                              "now. Cancel the request again."));
    ASSERT_FALSE(waits_.isEmpty());
    EXPECT_EQ(waits_.count(db::WaitingFor::Readers), waits_.size());
    EXPECT_EQ(here_->transactionDepth(), 0);
    EXPECT_EQ(rows(), 0);

    // The reading ends while the commit waits.
    meanwhile_ = [&] {
        reading.reset();
        return true;
    };
    reading = std::make_unique<db::ReadsTogether>(*there_);
    there_->execute(QStringLiteral("Select count(*) from Billing..tbX"));
    waits_.clear();
    db::SaveTransaction save(*here_, kRequest);
    write(*here_);
    save.commit();
    EXPECT_FALSE(waits_.isEmpty());
    EXPECT_EQ(rows(), 1);
}

// A read waits for another workstation's commit under way (its files locked
// whole) as long as its command timeout allows, saying so, and goes on once
// the commit ends.
TEST_F(WaitsForAnotherWorkstation, AReadWaitsForACommitUnderWayAndGoesOnOnceItEnds)
{
    there_->sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
    meanwhile_ = [&] {
        if (waits_.size() == 3)
            there_->sqlite(QStringLiteral("COMMIT"));
        return true;
    };
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(waits_.size(), 3) << "the read waited on after the commit ended, or said nothing";
    EXPECT_EQ(waits_.count(db::WaitingFor::Writer), 3);
    EXPECT_EQ(ended_, 1);
}

// What a save reads before its transaction (its checks) meets another
// workstation's commit under way as its transaction would: it waits no
// longer than the writer's wait, not the command timeout, and is refused with
// the transaction's refusal and next step, nothing written. Its write outside
// the transaction is the same refusal; the command timeout holds again once
// the save ended.
TEST_F(WaitsForAnotherWorkstation, ASavesStatementsBeforeItsTransactionWaitNoLongerThanItsTransactionWould)
{
    here_->setCommandTimeout(30); // what a read outside a save waits
    there_->sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
    const std::function<void(db::Connection&)> checks[] = {
        [this](db::Connection&) { rows(); },
        [this](db::Connection& c) { write(c); },
    };
    for (const auto& check : checks) {
        waits_.clear();
        const vb::AppError e = errorOf([&] {
            db::SaveUnderWay saving(*here_, kRequest);
            check(*here_);
            db::SaveTransaction save(*here_, kRequest);
            write(*here_);
            save.commit();
        });
        EXPECT_EQ(e.description(),
                  QStringLiteral("Nothing was saved: another workstation is saving now. Cancel the request again."));
        EXPECT_FALSE(waits_.isEmpty());
        EXPECT_EQ(waits_.count(db::WaitingFor::Writer), waits_.size());
        EXPECT_EQ(here_->transactionDepth(), 0);
    }
    // Outside a save the read waits on, until the commit ends.
    meanwhile_ = [&] {
        if (waits_.size() == 40)
            there_->sqlite(QStringLiteral("COMMIT"));
        return true;
    };
    waits_.clear();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(waits_.size(), 40);
}

} // namespace
