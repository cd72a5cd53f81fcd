// The log-in on a hospital whose Inventory.db is about 58 MB and on one of
// about 242 MB (generated as tolbrane-db generate makes them): the current
// user's log-in as the dialog runs it (the six files opened and the user's
// password read), each sample a fresh session, the files in the system's
// page cache as on a workstation that has opened them before. Prints the
// medians and their ratio (goal: at most 1.10: the log-in does not grow with
// the files). Also printed, for each: the full quick check of every file,
// which the opening ran before (the reading of every page now runs after the
// opening, in the background), and how long the session's first save then
// waits for that reading when it comes at once.
//
//   bench/bench_login [smaller-stock-card-lines larger-stock-card-lines]
//
// TOLBRANE_BENCH_HOSPITALS=DIR1,DIR2 reuses two hospitals made with
// tolbrane-db generate instead of generating them.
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
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kSamples = 21;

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

// A log-in and at once the shift dialog's save: how long the save waits.
double firstSaveAtOnce(const QString& folder)
{
    hospital::clsCurrentUser user;
    user.setPasswordDeptCode(QStringLiteral("15"));
    user.setConnectionString(connectionString(folder));
    user.logIn(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    QList<db::Parameter> location{{QStringLiteral("@Location"), db::DataType::Integer, db::Direction::Input, 4, 0}};
    QElapsedTimer clock;
    clock.start();
    user.SQLConnection().callProcedure(QStringLiteral("Inventory..Pharma_SaveComputerLocation"), location);
    return clock.nsecsElapsed() / 1e6;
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
    if (folders.size() != 2) {
        const int smaller = argc > 2 ? std::atoi(argv[1]) : 200000;
        const int larger = argc > 2 ? std::atoi(argv[2]) : 850000;
        folders = {generated(temporary.filePath(QStringLiteral("smaller")), smaller),
                   generated(temporary.filePath(QStringLiteral("larger")), larger)};
    }

    std::vector<double> times[2], saves[2], checks[2];
    for (const QString& folder : folders)
        readThrough(folder);
    for (int i = 0; i < kSamples; ++i) {
        for (int h = 0; h < 2; ++h)
            times[h].push_back(logIn(folders[h]));
    }
    for (int i = 0; i < 5; ++i) {
        for (int h = 0; h < 2; ++h) {
            saves[h].push_back(firstSaveAtOnce(folders[h]));
            checks[h].push_back(quickCheckEveryFile(folders[h]));
        }
    }
    std::printf("the log-in (the six files opened, the user's password read), medians of %d:\n", kSamples);
    for (int h = 0; h < 2; ++h)
        std::printf("  Inventory.db of %3.0f MB: %6.1f ms (the quick check of every file the opening ran before: %.0f ms; "
                    "a save at once after the log-in waits %.0f ms for the reading of every page)\n",
                    inventoryMegabytes(folders[h]), median(times[h]), median(checks[h]), median(saves[h]));
    std::printf("ratio: the larger / the smaller %.2f (goal <= 1.10)\n", median(times[1]) / median(times[0]));
    return 0;
}
