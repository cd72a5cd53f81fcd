#include "platform/db/DamageWatch.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteFunctions.h"

#include <QDir>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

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

constexpr int kLockWaitMs = 60 * 1000; // for one table's check, as long as a busy workstation may hold a file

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

int stopWhenAsked(void* data)
{
    return static_cast<Watched*>(data)->stopping.load() ? 1 : 0;
}

QStringList tablesOf(sqlite3* db)
{
    QStringList tables;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return tables;
}

// The first thing the full check of one table and its indexes finds wrong;
// empty when sound or when the check could not finish (stopped, or the file
// held by another workstation past the wait).
QString firstFinding(sqlite3* db, const QString& table)
{
    QString name = table;
    name.replace(QLatin1Char('\''), QLatin1String("''"));
    const QByteArray pragma = "PRAGMA integrity_check('" + name.toUtf8() + "')";
    sqlite3_stmt* stmt = nullptr;
    QString finding;
    int rc = sqlite3_prepare_v2(db, pragma.constData(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        finding = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).trimmed();
        if (finding.startsWith(QLatin1String("*** ")))
            finding = finding.section(QLatin1Char('\n'), 1).trimmed();
        if (finding == QLatin1String("ok"))
            finding.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    const int primary = rc & 0xff;
    if (finding.isEmpty() && (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB))
        finding = QString::fromUtf8(sqlite3_errmsg(db));
    return finding;
}

} // namespace

BackgroundCheck::BackgroundCheck(const QString& folder, const QStringList& fileNames,
                                 std::shared_ptr<KnownDamage> damage)
    : damage_(std::move(damage))
    , thread_([this, folder, fileNames] { run(folder, fileNames); })
{
}

BackgroundCheck::~BackgroundCheck()
{
    stopping_.store(true);
    wait();
}

void BackgroundCheck::wait()
{
    if (thread_.joinable())
        thread_.join();
}

void BackgroundCheck::run(const QString& folder, const QStringList& fileNames)
{
    // The pharmacist's work comes first.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
    try {
        for (const QString& name : fileNames) {
            if (stopping_.load() || damage_->found())
                return;
            checkFile(folder, name);
        }
    } catch (...) {
        // Out of memory: the check ends here and the program goes on (an
        // exception leaving the thread would end the program).
    }
}

void BackgroundCheck::checkFile(const QString& folder, const QString& fileName)
{
    sqlite3* db = nullptr;
    Watched watched{stopping_};
    if (sqlite3_open_v2(databaseUri(QDir(folder).filePath(fileName), false).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        registerTsqlFunctions(db, nullptr);
        sqlite3_busy_handler(db, waitForLock, &watched);
        sqlite3_progress_handler(db, 1000, stopWhenAsked, &watched);
        for (const QString& table : tablesOf(db)) {
            if (stopping_.load())
                break;
            watched.waitedMs = 0;
            const QString finding = firstFinding(db, table);
            if (!finding.isEmpty() && !stopping_.load()) {
                damage_->record(damagedFileMessage(folder, fileName, finding));
                break;
            }
        }
    }
    sqlite3_close_v2(db);
}

} // namespace db
