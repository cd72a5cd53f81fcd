// Held reads on the embedded backend. Every statement SQLite runs on its own
// takes a shared lock on each file it reads, checks the file for a hot
// journal and drops the lock again when it ends: a form's opening pays that
// dozens of times. Held reads share one read transaction instead.
//
// The transaction locks every database at its start, in attachment order, the
// order in which a committing workstation locks them: a writer waiting for
// this reader can therefore never hold a lock this reader still needs. It
// never outlives its scope, and ends before anything that writes (a write
// statement, a procedure that may write, a transaction) and before a modal
// window, so a write commits when it always did and no other workstation waits
// on a user.
#include "platform/db/SqliteConnection.h"

#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// Connections whose held reads are open, for endHeldReads(). The program
// uses its connections from one thread only.
std::vector<SqliteConnection*>& openSnapshots()
{
    static std::vector<SqliteConnection*> list;
    return list;
}

void forget(SqliteConnection* connection)
{
    auto& list = openSnapshots();
    std::erase(list, connection);
}

} // namespace

void endHeldReads()
{
    // A copy: ending one removes it from the list.
    const std::vector<SqliteConnection*> open = openSnapshots();
    for (SqliteConnection* connection : open)
        connection->endReadSnapshot();
}

void SqliteConnection::releaseReads()
{
    if (readHolds_ > 0 && --readHolds_ == 0)
        endReadSnapshot();
}

bool SqliteConnection::readSnapshotOpen()
{
    // A failed statement can make SQLite roll the transaction back itself.
    if (readSnapshot_ && sqlite3_get_autocommit(db_)) {
        readSnapshot_ = false;
        forget(this);
    }
    return readSnapshot_;
}

void SqliteConnection::endReadSnapshot()
{
    if (!readSnapshotOpen())
        return;
    readSnapshot_ = false;
    forget(this);
    // It wrote nothing: a commit that cannot finish is as good as a rollback.
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteConnection::beginReadSnapshot()
{
    if (!lockAll_) {
        QString sql = QStringLiteral("SELECT 1");
        for (const QString& name : TsqlTranslator::databases())
            sql += QStringLiteral(", (SELECT 1 FROM \"%1\".sqlite_master LIMIT 1)").arg(name);
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &lockAll_, nullptr)
            != SQLITE_OK)
            throwError(sqlite3_extended_errcode(db_));
    }
    exec("BEGIN");
    const int rc = sqlite3_step(lockAll_);
    const int code = sqlite3_extended_errcode(db_);
    sqlite3_reset(lockAll_);
    if (rc != SQLITE_ROW) {
        // Reported as the statement that asked would have been (busy, timed out).
        try {
            throwError(code);
        } catch (...) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }
    readSnapshot_ = true;
    openSnapshots().push_back(this);
}

void SqliteConnection::steerHeldReads(bool read)
{
    if (!read)
        endReadSnapshot();
    else if (readHolds_ > 0 && depth_ == 0 && !readSnapshotOpen() && sqlite3_get_autocommit(db_))
        beginReadSnapshot();
}

} // namespace db
