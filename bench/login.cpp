// The log-in and the session's first save on hospitals whose Inventory.db is
// about 58, 242 and 568 MB (generated as tolbrane-db generate makes them, in
// a folder on the disk beside the working folder, removed at the end).
//
// The log-in as the dialog runs it (the six files opened and the user's
// password read), each sample a fresh session, the files in the system's
// page cache as on a workstation that has opened them before (goal: the
// largest at most 1.10 times the smallest: the log-in does not grow with the
// files). Also printed, for each: the full quick check of every file, which
// the opening ran before.
//
// The first save: the shift dialog's save at once after the log-in, while
// the reading of every page in the background has only begun, timed alone;
// warm (every file in the system's page cache) and cold (every file dropped
// from it first, so that the log-in, the save and the background reading all
// read from the disk). Goal: on each, the largest at most 1.10 times the
// smallest: no save waits for the background reading. Also printed: the
// save's own processor time (its thread's), which the disk's sync does not
// move, so that what the reading takes of the processor and the memory shows.
//
//   bench/bench_login [stock-card-lines ...]
//
// TOLBRANE_BENCH_HOSPITALS=DIR1,DIR2,... reuses hospitals made with
// tolbrane-db generate instead of generating them.
#include "Arguments.h"
#include "PageCache.h"

#include "hospital/components/clsCurrentUser.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kSamples = 21;
constexpr int kSaveSamples = 31;

QString connectionString(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH").arg(folder);
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

double inventoryMegabytes(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("Inventory.db"))).size() / 1e6;
}

// Every file read once, as the program's earlier sessions leave them in the
// system's cache.
void readThrough(const QString& folder)
{
    for (const QString& name : db::TsqlTranslator::databases()) {
        QFile f(QDir(folder).filePath(name + QStringLiteral(".db")));
        if (f.open(QIODevice::ReadOnly))
            while (!f.read(1 << 20).isEmpty()) {
            }
    }
}

// One log-in, in milliseconds; the session then ends (its background reading
// stopped where it is).
double logIn(const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    hospital::clsCurrentUser user;
    user.setPasswordDeptCode(QStringLiteral("15"));
    user.setConnectionString(connectionString(folder));
    const auto result = user.logIn(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    const double ms = clock.nsecsElapsed() / 1e6;
    if (result != hospital::clsCurrentUser::LogInResult::LoggedIn)
        std::fprintf(stderr, "the log-in failed: %s\n", qPrintable(user.lastError()));
    return ms;
}

double threadProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A log-in and at once the shift dialog's save: the save's time, and its
// processor time in `processorMs`. With `afterReading`, the save waits until
// the reading of every page has ended, untimed (the reference: a save with
// nothing else going on).
double firstSaveAtOnce(const QString& folder, std::vector<double>& processorMs, bool afterReading = false)
{
    hospital::clsCurrentUser user;
    user.setPasswordDeptCode(QStringLiteral("15"));
    user.setConnectionString(connectionString(folder));
    if (user.logIn(QStringLiteral("PH001"), QStringLiteral("pharma1")) != hospital::clsCurrentUser::LogInResult::LoggedIn)
        std::fprintf(stderr, "the log-in failed: %s\n", qPrintable(user.lastError()));
    QList<db::Parameter> location{{QStringLiteral("@Location"), db::DataType::Integer, db::Direction::Input, 4, 0}};
    if (afterReading)
        dynamic_cast<db::SqliteConnection&>(user.SQLConnection()).waitForPageVerification();
    QElapsedTimer clock;
    const double processorBefore = threadProcessorMs();
    clock.start();
    user.SQLConnection().callProcedure(QStringLiteral("Inventory..Pharma_SaveComputerLocation"), location);
    const double ms = clock.nsecsElapsed() / 1e6;
    processorMs.push_back(threadProcessorMs() - processorBefore);
    return ms;
}

// Every file of the folder dropped from the system's page cache; returns the
// largest share of a file still in it.
double dropFolder(const QString& folder)
{
    double most = 0;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        most = std::max(most, bench::dropFromCache(QDir(folder).filePath(name)));
    return most;
}

// SQLite's quick check of every file, as the opening ran it before.
double quickCheckEveryFile(const QString& folder)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString& name : db::TsqlTranslator::databases()) {
        sqlite3* d = nullptr;
        sqlite3_open_v2(QFile::encodeName(QDir(folder).filePath(name + QStringLiteral(".db"))).constData(), &d,
                        SQLITE_OPEN_READONLY, nullptr);
        db::registerTsqlFunctions(d, nullptr);
        sqlite3_exec(d, "PRAGMA quick_check", nullptr, nullptr, nullptr);
        sqlite3_close(d);
    }
    return clock.nsecsElapsed() / 1e6;
}

QString generated(const QString& folder, int stockCardLines)
{
    QElapsedTimer clock;
    clock.start();
    hospital::GenerateOptions o;
    o.patients = 10000;
    o.requests = 50000;
    o.stockCardLines = stockCardLines;
    hospital::generate(*hospital::createDemoDatabase(folder, {}, ui::configuredCipherKey()), o);
    std::fprintf(stderr, "a hospital with %d stock-card lines made in %.0f s\n", stockCardLines, clock.elapsed() / 1e3);
    return folder;
}

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap();
    QCoreApplication app(argc, argv);
    hospital::registerProcedures();
    QTemporaryDir temporary(QDir::current().filePath(QStringLiteral("bench-login-XXXXXX")));
    QStringList folders = qEnvironmentVariable("TOLBRANE_BENCH_HOSPITALS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& folder : folders)
        if (!QDir(folder).exists())
            bench::stopWith(QStringLiteral("TOLBRANE_BENCH_HOSPITALS: no such folder %1").arg(folder));
    if (folders.isEmpty()) {
        std::vector<int> lines;
        for (int i = 1; i < argc; ++i)
            lines.push_back(bench::countArgument(argc, argv, i, 0, "the stock-card lines", 1000, 100000000));
        if (lines.empty())
            lines = {200000, 850000, 2000000};
        for (const int n : lines)
            folders << generated(temporary.filePath(QStringLiteral("hospital-%1").arg(n)), n);
    }
    const int count = int(folders.size());

    const size_t n = size_t(count);
    std::vector<std::vector<double>> times(n), checks(n), warm(n), cold(n), quiet(n);
    std::vector<std::vector<double>> warmProcessor(n), coldProcessor(n), quietProcessor(n);
    for (const QString& folder : folders)
        readThrough(folder);
    for (int i = 0; i < kSamples; ++i) {
        for (int h = 0; h < count; ++h)
            times[size_t(h)].push_back(logIn(folders[h]));
    }
    for (int h = 0; h < count; ++h)
        checks[size_t(h)].push_back(quickCheckEveryFile(folders[h]));
    double mostResident = 0;
    for (int i = 0; i < kSaveSamples; ++i) {
        // Which hospital goes first changes from round to round.
        for (int k = 0; k < count; ++k) {
            const int h = (i + k) % count;
            readThrough(folders[h]);
            quiet[size_t(h)].push_back(firstSaveAtOnce(folders[h], quietProcessor[size_t(h)], true));
            warm[size_t(h)].push_back(firstSaveAtOnce(folders[h], warmProcessor[size_t(h)]));
            mostResident = std::max(mostResident, dropFolder(folders[h]));
            cold[size_t(h)].push_back(firstSaveAtOnce(folders[h], coldProcessor[size_t(h)]));
        }
    }
    std::printf("the log-in (the six files opened, the user's password read), medians of %d:\n", kSamples);
    for (int h = 0; h < count; ++h)
        std::printf("  Inventory.db of %3.0f MB: %6.1f ms (the quick check of every file the opening ran before: %.0f ms)\n",
                    inventoryMegabytes(folders[h]), median(times[size_t(h)]), median(checks[size_t(h)]));
    std::printf("the first save at once after the log-in, medians of %d (cold: at most %.1f %% of a file in the page "
                "cache when a sample began):\n",
                kSaveSamples, 100 * mostResident);
    for (int h = 0; h < count; ++h)
        std::printf("  Inventory.db of %3.0f MB: warm %6.2f ms, cold %6.2f ms (warm once the reading of every page "
                    "has ended: %6.2f ms)\n",
                    inventoryMegabytes(folders[h]), median(warm[size_t(h)]), median(cold[size_t(h)]),
                    median(quiet[size_t(h)]));
    auto spread = [&](const std::vector<std::vector<double>>& samples) {
        double least = 1e300, most = 0;
        for (const auto& v : samples) {
            least = std::min(least, median(v));
            most = std::max(most, median(v));
        }
        return most / least;
    };
    std::printf("the same saves' processor time (their thread's, without the disk's sync), medians of %d:\n",
                kSaveSamples);
    for (int h = 0; h < count; ++h)
        std::printf("  Inventory.db of %3.0f MB: warm %6.2f ms, cold %6.2f ms (once the reading has ended: %6.2f ms)\n",
                    inventoryMegabytes(folders[h]), median(warmProcessor[size_t(h)]),
                    median(coldProcessor[size_t(h)]), median(quietProcessor[size_t(h)]));
    std::printf("ratio: the largest / the smallest median: log-in %.2f, first save warm %.2f, cold %.2f (goal <= 1.10 "
                "on each); its processor time warm %.2f, cold %.2f\n",
                spread(times), spread(warm), spread(cold), spread(warmProcessor), spread(coldProcessor));
    return 0;
}
