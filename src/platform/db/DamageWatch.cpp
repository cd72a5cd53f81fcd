#include "platform/db/DamageWatch.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteFunctions.h"

#include <QDir>
#include <sqlite3.h>

namespace db {

QString KnownDamage::message() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return message_;
}

void KnownDamage::record(const QString& message)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (found_.load(std::memory_order_relaxed))
        return;
    message_ = message;
    found_.store(true, std::memory_order_release);
}

namespace {

constexpr int kLockWaitMs = 60 * 1000; // for one read transaction, as long as a busy workstation may hold a file
constexpr qint64 kPagesATransaction = 1024;

struct Watched {
    const std::atomic<bool>& stopping;
    int waitedMs = 0;
};

// Waits for another workstation's commit in short steps, so that a stop is
// heard at once.
int waitForLock(void* data, int)
{
    auto* w = static_cast<Watched*>(data);
    if (w->stopping.load() || w->waitedMs >= kLockWaitMs)
        return 0;
    sqlite3_sleep(20);
    w->waitedMs += 20;
    return 1;
}

qint64 pageCount(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    qint64 pages = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        pages = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return pages;
}

// What stopped a read transaction from starting, when it is damage: the
// page refused, or SQLite's own finding; empty otherwise (held past the wait).
QString damageStopping(sqlite3* db, int rc)
{
    if (rc == SQLITE_IOERR_DATA) {
        if (const auto failure = takePageFailure())
            return pageFailureText(failure->page);
    }
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
}

} // namespace

PageVerification::PageVerification(const QString& folder, const QStringList& fileNames,
                                   std::shared_ptr<KnownDamage> damage)
    : damage_(std::move(damage))
    , thread_([this, folder, fileNames] { run(folder, fileNames); })
{
}

PageVerification::~PageVerification()
{
    stopping_.store(true);
    wait();
}

void PageVerification::wait()
{
    if (thread_.joinable())
        thread_.join();
}

void PageVerification::run(const QString& folder, const QStringList& fileNames)
{
    try {
        for (const QString& name : fileNames) {
            if (stopping_.load() || damage_->found())
                break;
            verifyFile(folder, name);
        }
    } catch (...) {
        // Out of memory: the reading ends here and the program goes on (an
        // exception leaving the thread would end the program).
    }
    finished_.store(true, std::memory_order_release);
}

void PageVerification::verifyFile(const QString& folder, const QString& fileName)
{
    sqlite3* db = nullptr;
    Watched watched{stopping_};
    if (sqlite3_open_v2(databaseUri(QDir(folder).filePath(fileName), false).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        registerTsqlFunctions(db, nullptr); // the schema names the TSQL collation and functions
        sqlite3_busy_handler(db, waitForLock, &watched);
        for (qint64 first = 1; !stopping_.load(); first += kPagesATransaction) {
            watched.waitedMs = 0;
            // A read transaction: no other workstation writes the file while
            // its pages are read.
            const int rc = sqlite3_exec(db, "BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
            QString finding = rc == SQLITE_OK ? QString() : damageStopping(db, sqlite3_extended_errcode(db));
            const qint64 pages = rc == SQLITE_OK ? pageCount(db) : 0;
            if (rc == SQLITE_OK && first <= pages) {
                const QList<qint64> failing = pagesFailingChecksum(db, QStringLiteral("main"), first, kPagesATransaction);
                if (!failing.isEmpty())
                    finding = pageFailureText(failing.first());
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (!finding.isEmpty() && !stopping_.load())
                damage_->record(damagedFileMessage(folder, fileName, finding));
            if (rc != SQLITE_OK || !finding.isEmpty() || first + kPagesATransaction > pages)
                break;
        }
    }
    takePageFailure();
    sqlite3_close_v2(db);
}

} // namespace db
