#include "platform/db/DamageWatch.h"

#include "platform/db/DatabaseFiles.h"
#include "platform/db/LoggedStatements.h"
#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteFunctions.h"

#include <QDeadlineTimer>
#include <QDir>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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
    logDamage(message);
}

QList<DoubtfulPage> KnownDamage::doubtfulPages() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return doubtful_;
}

void KnownDamage::doubt(const DoubtfulPage& page)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (doubtful_.contains(page))
        return;
    doubtful_ << page;
    doubts_.store(int(doubtful_.size()), std::memory_order_release);
}

void KnownDamage::settle(const DoubtfulPage& page)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    doubtful_.removeAll(page);
    doubts_.store(int(doubtful_.size()), std::memory_order_release);
}

namespace {

constexpr int kLockWaitMs = 1000; // a round of waiting for the lock; the rounds go on until it is had
// A round is about a megabyte: the session's work waits for at most one.
constexpr qint64 kPagesARound = 256;

// What the reading gives way to between two rounds (nothing for a reading on
// the caller's own thread).
struct Pace {
    const std::atomic<int>* work = nullptr;
    const std::atomic<bool>* hurry = nullptr;
};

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

enum class Verdict { Sound, Damaged, Unread };

// What was found wrong with a file: a page failing its checksum, or what
// SQLite says of a file it cannot make sense of.
struct Finding {
    QString text;
    bool checksum = false;
    bool empty() const { return text.isEmpty(); }
};

// What a page that failed when read without a lock says once read again
// under one: another workstation may have been writing it, or may have
// stopped half way through a commit its journal undoes when the file is
// next locked. Unread while the file is held past the wait (or cannot be
// read at all): the page stays doubtful.
Verdict confirmedDamage(sqlite3* db, const FilePages& layout, qint64 page, Watched& watched, Finding& finding)
{
    watched.waitedMs = 0;
    const QString main = QStringLiteral("main");
    Verdict verdict = Verdict::Unread;
    const int rc = sqlite3_exec(db, "BEGIN; SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    const int code = sqlite3_extended_errcode(db);
    if (rc == SQLITE_OK) {
        verdict = Verdict::Sound;
        if (page <= committedPages(db, main) && !pagesFailingChecksum(db, main, layout, page, 1).isEmpty()) {
            finding = {pageFailureText(page), true};
            verdict = Verdict::Damaged;
        }
    } else if (code == SQLITE_IOERR_DATA) {
        if (const auto failure = takePageFailure()) {
            finding = {pageFailureText(failure->page), true};
            verdict = Verdict::Damaged;
        }
    } else if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {
        finding = {QString::fromUtf8(sqlite3_errmsg(db)), false};
        verdict = Verdict::Damaged;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return verdict;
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
    hurry_.store(true);
    if (thread_.joinable())
        thread_.join();
}

namespace {

// The reading gives way to the session's own work: the processor and the
// disk serve a save or a look-up first (this thread alone at the lowest
// priority; a disk request of the idle class waits while others are served,
// at most some seconds).
void yieldToTheSession()
{
#ifdef __linux__
    const auto thread = pid_t(::syscall(SYS_gettid));
    ::setpriority(PRIO_PROCESS, id_t(thread), 19);
    constexpr int kWhoThread = 1; // IOPRIO_WHO_PROCESS: one thread on Linux
    constexpr int kIdleClass = 3 << 13;
    ::syscall(SYS_ioprio_set, kWhoThread, int(thread), kIdleClass);
#endif
}

// The pages are read without a lock, so that the reading never waits for a
// workstation that waits for this program's own locks; only a page that
// fails is read again under a lock, in rounds until the file's lock is had
// (a write of the program meanwhile reads the page under its own lock), or
// for `lockWaitMs` (0: no end) since the page failed.
void verifyFile(const QString& folder, const QString& fileName, KnownDamage& damage, const std::atomic<bool>& stopping,
                int lockWaitMs, const Pace& pace)
{
    sqlite3* db = nullptr;
    Watched watched{stopping};
    if (sqlite3_open_v2(databaseUri(QDir(folder).filePath(fileName), false).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr)
        == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        registerTsqlFunctions(db, nullptr); // the schema names the TSQL collation and functions
        sqlite3_busy_handler(db, waitForLock, &watched);
        const QString main = QStringLiteral("main");
        const FilePages layout = filePages(db, main);
        Finding finding;
        for (qint64 first = 1; first <= layout.pages && finding.empty() && !stopping.load(); first += kPagesARound) {
            // Nothing is held here: the session's statement or save goes first.
            while (pace.work && pace.work->load(std::memory_order_relaxed) > 0 && !pace.hurry->load()
                   && !stopping.load())
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            const qint64 count = std::min(kPagesARound, layout.pages - first + 1);
            for (const qint64 page : pagesFailingChecksum(db, main, layout, first, count)) {
                const DoubtfulPage doubtful{fileName, page};
                damage.doubt(doubtful);
                Verdict verdict = Verdict::Unread;
                // A steady deadline: a change of the system's clock neither ends nor
                // stretches the wait.
                const QDeadlineTimer deadline(lockWaitMs);
                const auto inTime = [&] { return lockWaitMs == 0 || !deadline.hasExpired(); };
                while (!stopping.load() && !damage.found() && damage.doubtfulPages().contains(doubtful)
                       && (verdict = confirmedDamage(db, layout, page, watched, finding)) == Verdict::Unread
                       && inTime())
                    sqlite3_sleep(20);
                if (verdict == Verdict::Damaged && !stopping.load())
                    damage.record(finding.checksum ? checksumFailureMessage(folder, fileName, finding.text)
                                                   : damagedFileMessage(folder, fileName, finding.text));
                if (verdict != Verdict::Unread)
                    damage.settle(doubtful);
                if (!finding.empty() || stopping.load() || damage.found())
                    break;
            }
        }
    }
    takePageFailure();
    sqlite3_close_v2(db);
}

void verifyFiles(const QString& folder, const QStringList& fileNames, KnownDamage& damage,
                 const std::atomic<bool>& stopping, int lockWaitMs, const Pace& pace = {})
{
    for (const QString& name : fileNames) {
        if (stopping.load() || damage.found())
            break;
        verifyFile(folder, name, damage, stopping, lockWaitMs, pace);
    }
}

} // namespace

void PageVerification::run(const QString& folder, const QStringList& fileNames)
{
    yieldToTheSession();
    try {
        verifyFiles(folder, fileNames, *damage_, stopping_, 0, Pace{&work_, &hurry_});
    } catch (...) {
        // Out of memory: the reading ends here and the program goes on (an
        // exception leaving the thread would end the program).
    }
    reading_.store(false);
}

void PageVerification::verifyNow(const QString& folder, const QStringList& fileNames, KnownDamage& damage,
                                 int lockWaitMs)
{
    const std::atomic<bool> never{false};
    verifyFiles(folder, fileNames, damage, never, std::max(1, lockWaitMs));
}

} // namespace db
