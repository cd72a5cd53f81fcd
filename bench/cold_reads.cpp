// What page checksums cost when the pages come from the disk: random look-ups
// by key on a stock card larger than every cache, and full scans of it (as a
// report over the card's history reads it), each sample through a fresh
// connection, on a checked file against the same rows in a file without
// checksums. Prints the medians and their ratios (goal: at most 1.05 on each).
//
//   bench/bench_cold_reads [lines] [look-ups] [samples]
//
// The table (600,000 lines unless given, about 75 MB) is far larger than
// SQLite's page cache (2 MB a connection), and before every sample the
// system's page cache lets go of both files: posix_fadvise(DONTNEED) on a
// file whose pages are all clean (written and synced) drops them, and
// mincore() over a mapping of the file then counts what is still in memory,
// which is printed (0 % when the drop worked). So every page a look-up needs
// is read from the disk, as on a workstation whose files have not been read
// since it started, without a file larger than the memory or dropping the
// caches of the whole machine. (On a virtual machine "the disk" may itself
// be cached by its host: both files are read the same way, which the ratio
// compares.) Both files are made by the same statements and compacted by
// VACUUM, so that their pages lie alike; both are opened as the program opens
// them (with no background reading, which would fill the cache again), and
// neither is memory-mapped (SQLite's default here: mmap_size 0), so no
// file is read past the page layer. The samples alternate between the two,
// which goes first changing from pair to pair; besides the ratio of the
// medians the median of the pairs' own ratios is printed, which a shared
// machine's changing load disturbs less, the processor time a look-up takes
// on each, and what the checksums' own work comes to: the pages a look-up
// reads from the file (SQLite's cache misses) times the time verifying one
// page takes, over a look-up's time.
#include "Arguments.h"
#include "PageCache.h"

#include "platform/db/PageChecksums.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

QString connectionString(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH").arg(folder);
}

QString refNum(qint64 i) { return QStringLiteral("R%1").arg((i * 7919) % 10000019, 8, 10, QLatin1Char('0')); }

// A folder whose six files are made checked, or without checksums (SQLite's
// own files, made first), with the stock card of `lines` lines in Inventory.
void make(const QString& folder, bool checked, int lines)
{
    QDir().mkpath(folder);
    if (!checked) {
        for (const QString& name : db::TsqlTranslator::databases()) {
            sqlite3* d = nullptr;
            sqlite3_open(QFile::encodeName(QDir(folder).filePath(name + QStringLiteral(".db"))).constData(), &d);
            sqlite3_exec(d, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
            sqlite3_close(d);
        }
    }
    db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
    c.setCommandTimeout(0);
    c.sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbBenchCard (RefNum VARCHAR(12) COLLATE TSQL, ItemID VARCHAR(20) COLLATE TSQL, "
        "TransDate DATETIME, Quantity FLOAT, Amount MONEY, Remarks VARCHAR(100) COLLATE TSQL, UserID VARCHAR(10))"));
    c.beginTransaction();
    c.sqlite(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                            "INSERT INTO Inventory.tbBenchCard SELECT printf('R%08d', (i * 7919) % 10000019), "
                            "printf('G%05d', 1 + (i * 104729) % 500), datetime('2024-01-01', '+' || (i % 525600) || "
                            "' minutes'), 1 + i % 10, (1 + i % 10) * 3.5, printf('line %d of the card, posted by the "
                            "pharmacy', i), 'PH001' FROM n"),
             {lines});
    c.commit();
    c.sqlite(QStringLiteral("CREATE INDEX Inventory.ixBenchCardRef ON tbBenchCard (RefNum)"));
    c.sqlite(QStringLiteral("VACUUM Inventory"));
}

QString inventory(const QString& folder) { return QDir(folder).filePath(QStringLiteral("Inventory.db")); }

// The file written anew in one go, so that both files lie on the disk alike
// (in as few pieces as the file system gives a file written at once) and not
// as their making happened to leave them.
void layAnew(const QString& path)
{
    const QString copy = path + QStringLiteral(".copy");
    QFile::remove(copy);
    QFile::copy(path, copy);
    QFile f(copy);
    if (f.open(QIODevice::ReadWrite))
        ::fdatasync(f.handle());
    f.close();
    QFile::remove(path);
    QFile::rename(copy, path);
}

double processorMicroseconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

struct Sample {
    double us = 0;       // from the opening to the last look-up's row
    double cpuUs = 0;    // of it, the processor's time
    double resident = 0; // the share of the file in the page cache when it began
    int pagesRead = 0;   // the pages SQLite read from the file
};

// One sample: the file dropped from the cache, a fresh connection, and
// `lookups` look-ups of random lines by their slip number.
Sample sample(const QString& folder, int lines, int lookups, unsigned seed)
{
    Sample s;
    s.resident = bench::dropFromCache(inventory(folder));
    std::mt19937 random(seed);
    const QString sql = QStringLiteral("Select ItemID, Quantity, Amount from Inventory..tbBenchCard where RefNum = ?");
    const double cpu = processorMicroseconds();
    QElapsedTimer clock;
    clock.start();
    db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
    int found = 0;
    for (int i = 0; i < lookups; ++i)
        found += c.execute(sql, {refNum(1 + qint64(random() % unsigned(lines)))}).recordCount();
    s.us = clock.nsecsElapsed() / 1e3;
    s.cpuUs = processorMicroseconds() - cpu;
    int highest = 0;
    sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_MISS, &s.pagesRead, &highest, 0);
    if (found != lookups)
        std::fprintf(stderr, "found %d of %d lines\n", found, lookups);
    return s;
}

// One sample of the full scan: the file dropped from the cache, a fresh
// connection, and every line of the card read for a sum.
Sample scanSample(const QString& folder, int lines)
{
    Sample s;
    s.resident = bench::dropFromCache(inventory(folder));
    const double cpu = processorMicroseconds();
    QElapsedTimer clock;
    clock.start();
    db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
    const db::Recordset rs =
        c.execute(QStringLiteral("Select count(*), sum(Amount) from Inventory..tbBenchCard where Quantity > 0"));
    s.us = clock.nsecsElapsed() / 1e3;
    s.cpuUs = processorMicroseconds() - cpu;
    int highest = 0;
    sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_MISS, &s.pagesRead, &highest, 0);
    if (rs.field(0).toInt() != lines)
        std::fprintf(stderr, "scanned %d of %d lines\n", rs.field(0).toInt(), lines);
    return s;
}

// The time verifying one page of 4 KiB against its checksum takes, in
// microseconds (the median of many, the page in the processor's cache).
double verificationMicroseconds()
{
    std::vector<unsigned char> page(4096);
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = static_cast<unsigned char>(i * 31 + 7);
    std::vector<double> times;
    bool intact = false;
    for (int round = 0; round < 101; ++round) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 1000; ++i)
            intact ^= db::pageIsIntact(page.data(), int(page.size()));
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    if (intact)
        std::fprintf(stderr, " ");
    std::nth_element(times.begin(), times.begin() + 50, times.end());
    return times[50];
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

} // namespace

// Samples taken in pairs, the checked file and the unchecked one: which
// goes first alternates, and both of a pair read the same keys.
struct Paired {
    std::vector<double> withTimes, withoutTimes, withCpu, withoutCpu, ratios, pagesRead;
    double mostResident = 0;
};

template <typename Take>
Paired paired(int samples, Take take, const QString& checked, const QString& unchecked)
{
    Paired p;
    for (int i = 0; i < samples; ++i) {
        Sample with, without;
        if (i % 2 == 0) {
            without = take(unchecked, i);
            with = take(checked, i);
        } else {
            with = take(checked, i);
            without = take(unchecked, i);
        }
        p.mostResident = std::max({p.mostResident, with.resident, without.resident});
        p.withTimes.push_back(with.us);
        p.withoutTimes.push_back(without.us);
        p.withCpu.push_back(with.cpuUs);
        p.withoutCpu.push_back(without.cpuUs);
        p.ratios.push_back(with.us / without.us);
        p.pagesRead.push_back(with.pagesRead);
    }
    return p;
}

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap();
    QCoreApplication app(argc, argv);
    const int lines = bench::countArgument(argc, argv, 1, 600000, "the lines");
    const int lookups = bench::countArgument(argc, argv, 2, 1000, "the look-ups");
    const int samples = bench::countArgument(argc, argv, 3, 31, "the samples");

    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("bench-cold-XXXXXX")));
    const QString checked = dir.filePath(QStringLiteral("checked"));
    const QString unchecked = dir.filePath(QStringLiteral("unchecked"));
    make(checked, true, lines);
    make(unchecked, false, lines);
    layAnew(inventory(checked));
    layAnew(inventory(unchecked));
    std::printf("a stock card of %d lines: %.0f MB with page checksums, %.0f MB without\n", lines,
                QFileInfo(inventory(checked)).size() / 1e6, QFileInfo(inventory(unchecked)).size() / 1e6);

    const Paired lookupsPaired = paired(samples, [&](const QString& folder, int i) {
        return sample(folder, lines, lookups, unsigned(i));
    }, checked, unchecked);
    double mostResident = lookupsPaired.mostResident;
    const auto& withTimes = lookupsPaired.withTimes;
    const auto& withoutTimes = lookupsPaired.withoutTimes;
    const auto& withCpu = lookupsPaired.withCpu;
    const auto& withoutCpu = lookupsPaired.withoutCpu;
    const auto& ratios = lookupsPaired.ratios;
    std::vector<double> pagesRead;
    for (const double pages : lookupsPaired.pagesRead)
        pagesRead.push_back(pages / lookups);
    const double with = median(withTimes), without = median(withoutTimes);
    std::printf("%d random look-ups by key through a fresh connection, every page from the disk (at most %.1f %% of a "
                "file in the page cache when a sample began), medians of %d:\n",
                lookups, 100 * mostResident, samples);
    std::printf("  with page checksums:    %8.0f us (%.1f us a look-up, %.1f us of it on the processor)\n", with,
                with / lookups, median(withCpu) / lookups);
    std::printf("  without page checksums: %8.0f us (%.1f us a look-up, %.1f us of it on the processor)\n", without,
                without / lookups, median(withoutCpu) / lookups);
    const double pages = median(pagesRead), verifying = verificationMicroseconds();
    std::printf("  the checksums' own work: %.1f pages read from the file a look-up x %.2f us verifying a page = "
                "%.2f us, %.2f %% of a look-up\n",
                pages, verifying, pages * verifying, 100 * pages * verifying / (with / lookups));
    std::printf("ratio: with / without %.3f; the pairs' own ratios: median %.3f (goal <= 1.05)\n", with / without,
                median(ratios));

    const Paired scans = paired(samples, [&](const QString& folder, int) { return scanSample(folder, lines); },
                                checked, unchecked);
    mostResident = scans.mostResident;
    const auto& scanWith = scans.withTimes;
    const auto& scanWithout = scans.withoutTimes;
    const auto& scanWithCpu = scans.withCpu;
    const auto& scanWithoutCpu = scans.withoutCpu;
    const auto& scanRatios = scans.ratios;
    const auto& scanPages = scans.pagesRead;
    const double sw = median(scanWith), swo = median(scanWithout), pagesScanned = median(scanPages);
    std::printf("a full scan of the card's %d lines through a fresh connection, every page from the disk (at most "
                "%.1f %% of a file in the page cache when a sample began), medians of %d:\n",
                lines, 100 * mostResident, samples);
    std::printf("  with page checksums:    %8.0f us (%.0f us of it on the processor)\n", sw, median(scanWithCpu));
    std::printf("  without page checksums: %8.0f us (%.0f us of it on the processor)\n", swo, median(scanWithoutCpu));
    std::printf("  the checksums' own work: %.0f pages read from the file x %.2f us verifying a page = %.0f us, %.2f %% "
                "of the scan\n",
                pagesScanned, verifying, pagesScanned * verifying, 100 * pagesScanned * verifying / sw);
    std::printf("ratio: with / without %.3f; the pairs' own ratios: median %.3f (goal <= 1.05)\n", sw / swo,
                median(scanRatios));
    return 0;
}
