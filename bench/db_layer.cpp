// The data layer against raw SQLite on the same work: a one-row look-up by
// key, a 1,000-row list and 50 inserts in one transaction. The layer's
// translations are cached after the first run, as in the program. The list is
// also read through every field as Qt values, as a form reads it (row by row,
// fields by name, each read as the type wanted, as the forms' field helpers
// read it), against raw SQLite copying the same fields; and read through a
// QVariant per field, against raw SQLite making the same QVariants as it steps
// (no rows kept, no names looked up): what the QVariants themselves cost. Raw SQLite is opened as the layer
// opens it (no mutex: one thread per connection). Prints the layer's CPU time
// over raw SQLite's for each (medians when repeated:
// --benchmark_repetitions=9; --benchmark_enable_random_interleaving=true
// spreads a shared machine's load over both sides). The look-up is also run on raw SQLite shaped as
// the hospital's database is (six attached databases, keys in the TSQL
// collation), which tells the layer's own cost from the database's, and on
// raw SQLite opening the layer's own checked files as the layer sets them up
// (goal: the layer at most 1.10x). Each look-up's key is made before the
// timed loop on both sides, so the ratios are of the look-ups' own work.
//
// The look-up, the list and the inserts are also run through the layer on
// database files, as the program keeps them: in the checked form (every page
// with its checksum, written with the page and verified when it is read) and
// in the form made before page checksums; the report gives the one over the
// other (goal: at most 1.05 on each).
//
// The heap has the program's policy (vb::settleHeap), as in the program.
#include "Arguments.h"
#include "platform/db/DatabaseFiles.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlCollation.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 1000;

QString itemId(int i) { return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0')); }
// The look-ups' keys, each in the form its side takes it (the layer a list
// of values, raw SQLite a UTF-8 string), made before any timed loop: making
// a key (QString::arg, its list or its UTF-8 copy) is the bench's own work,
// not either side's, and took about a sixth of each side's look-up.
const std::vector<QVariantList>& layerKeys()
{
    static const std::vector<QVariantList> keys = [] {
        std::vector<QVariantList> all;
        for (int i = 0; i < kItems; ++i) all.push_back({itemId(i)});
        return all;
    }();
    return keys;
}
const std::vector<std::string>& rawKeys()
{
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (int i = 0; i < kItems; ++i) all.push_back(itemId(i).toStdString());
        return all;
    }();
    return keys;
}
// Expiry dates vary from row to row, as on a real item list.
QString expiry(int i)
{
    return QDate(2025, 1, 1).addDays(i % 400).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

// ---- the layer ------------------------------------------------------------

// The benchmark's tables, the items in.
db::SqliteConnection* filled(db::SqliteConnection* c)
{
    c->sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbBenchItem (ItemID VARCHAR(10) COLLATE TSQL PRIMARY KEY,"
        " ItemName VARCHAR(50) COLLATE TSQL, Price MONEY, OnHand INT, Expiry DATETIME);"
        "CREATE TABLE Inventory.tbBenchLine (RefNum VARCHAR(12) COLLATE TSQL, ItemID VARCHAR(10) COLLATE TSQL,"
        " Quantity INT, Amount MONEY)"));
    c->beginTransaction();
    for (int i = 0; i < kItems; ++i)
        c->execute(QStringLiteral("Insert into Inventory..tbBenchItem (ItemID, ItemName, Price, OnHand, Expiry) "
                                  "values (?, ?, ?, ?, ?)"),
                   {itemId(i), QStringLiteral("Item name %1").arg(i), 1.25 * i, i % 50, expiry(i)});
    c->commit();
    return c;
}

db::SqliteConnection& layer()
{
    static db::SqliteConnection* connection = filled(new db::SqliteConnection(
        QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=BENCH;FixedTime=2024-07-03 10:15:00")));
    return *connection;
}

// The layer on database files in a folder of their own, checked or in the
// form made before page checksums (SQLite's own files, without room for them).
QTemporaryDir& filesFolders()
{
    static QTemporaryDir folders;
    return folders;
}

QString checkedFolder() { return filesFolders().filePath(QStringLiteral("checked")); }

db::SqliteConnection& layerOnFiles(bool checksums)
{
    auto open = [](bool checked) {
        const QString folder = checked ? checkedFolder() : filesFolders().filePath(QStringLiteral("unchecked"));
        QDir().mkpath(folder);
        if (!checked) {
            for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
                sqlite3* d = nullptr;
                sqlite3_open(QFile::encodeName(QDir(folder).filePath(QLatin1String(name) + ".db")).constData(), &d);
                sqlite3_exec(d, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
                sqlite3_close(d);
            }
        }
        return filled(new db::SqliteConnection(
            QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH;FixedTime=2024-07-03 10:15:00").arg(folder),
            db::SqliteConnection::OpenMode::Create));
    };
    static db::SqliteConnection* checked = open(true);
    static db::SqliteConnection* unchecked = open(false);
    return checksums ? *checked : *unchecked;
}

// One look-up, on its own so that a profiler can collect exactly the
// look-ups (callgrind's --toggle-collect='*lookupOnce*'), not the filling of
// the items the first run does.
[[gnu::noinline]] void layerLookupOnce(db::SqliteConnection& c, const QString& sql, const QVariantList& key)
{
    db::Recordset rs = c.execute(sql, key);
    benchmark::DoNotOptimize(rs.field(0));
}

void lookupOn(benchmark::State& state, db::SqliteConnection& c)
{
    const QString sql = QStringLiteral("Select ItemName, Price, OnHand from Inventory..tbBenchItem where ItemID = ?");
    const std::vector<QVariantList>& keys = layerKeys();
    int i = 0;
    for (auto _ : state)
        layerLookupOnce(c, sql, keys[i++ % kItems]);
}

void LayerLookup(benchmark::State& state) { lookupOn(state, layer()); }
void FilesLookupChecked(benchmark::State& state) { lookupOn(state, layerOnFiles(true)); }
void FilesLookupUnchecked(benchmark::State& state) { lookupOn(state, layerOnFiles(false)); }

const char* const kListSql = "Select ItemID, ItemName, Price, OnHand, Expiry from Inventory..tbBenchItem order by ItemID";

void listOn(benchmark::State& state, db::SqliteConnection& c)
{
    const QString sql = QString::fromLatin1(kListSql);
    for (auto _ : state) {
        db::Recordset rs = c.execute(sql);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

void LayerList(benchmark::State& state) { listOn(state, layer()); }
void FilesListChecked(benchmark::State& state) { listOn(state, layerOnFiles(true)); }
void FilesListUnchecked(benchmark::State& state) { listOn(state, layerOnFiles(false)); }

// The list read row by row, each row's fields by name by readRow, which
// gives the length of the texts it read.
template <typename ReadRow>
void readList(benchmark::State& state, ReadRow readRow)
{
    db::SqliteConnection& c = layer();
    const QString sql = QString::fromLatin1(kListSql);
    for (auto _ : state) {
        db::Recordset rs = c.execute(sql);
        qsizetype length = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            length += readRow(rs);
        benchmark::DoNotOptimize(length);
    }
}

// Every field through the QVariant field() gives.
void LayerListEveryField(benchmark::State& state)
{
    readList(state, [](const db::Recordset& rs) {
        const qsizetype length = rs.field(QStringLiteral("ItemID")).toString().size()
            + rs.field(QStringLiteral("ItemName")).toString().size();
        benchmark::DoNotOptimize(rs.field(QStringLiteral("Price")).toDouble()
                                 + rs.field(QStringLiteral("OnHand")).toInt());
        benchmark::DoNotOptimize(rs.field(QStringLiteral("Expiry")).toDateTime());
        return length;
    });
}

// The same, read as the forms' field helpers read it (core::field,
// hospital::values): each field straight as the type it is wanted in, no
// QVariant made on the way.
void LayerListTypedFields(benchmark::State& state)
{
    readList(state, [](const db::Recordset& rs) {
        const qsizetype length = rs.text(QStringLiteral("ItemID")).size() + rs.text(QStringLiteral("ItemName")).size();
        benchmark::DoNotOptimize(rs.number(QStringLiteral("Price")) + rs.number(QStringLiteral("OnHand")));
        benchmark::DoNotOptimize(rs.dateTime(QStringLiteral("Expiry")));
        return length;
    });
}

void insert50On(benchmark::State& state, db::SqliteConnection& c)
{
    const QString insert = QStringLiteral(
        "Insert into Inventory..tbBenchLine (RefNum, ItemID, Quantity, Amount) values (?, ?, ?, ?)");
    const QString clear = QStringLiteral("Delete Inventory..tbBenchLine");
    for (auto _ : state) {
        c.beginTransaction();
        for (int i = 0; i < 50; ++i)
            c.execute(insert, {QStringLiteral("C0001234"), itemId(i), i + 1, 2.5 * i});
        c.commit();
        c.execute(clear);
    }
}

void LayerInsert50(benchmark::State& state) { insert50On(state, layer()); }
void FilesInsert50Checked(benchmark::State& state) { insert50On(state, layerOnFiles(true)); }
void FilesInsert50Unchecked(benchmark::State& state) { insert50On(state, layerOnFiles(false)); }

// ---- raw SQLite -------------------------------------------------------------

sqlite3* openRaw()
{
    sqlite3* d = nullptr;
    sqlite3_open_v2(":memory:", &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    return d;
}

// The thousand items into `table` of a raw database.
void fillItems(sqlite3* d, const std::string& table)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(d, ("INSERT INTO " + table + " VALUES (?, ?, ?, ?, ?)").c_str(), -1, &s, nullptr);
    for (int i = 0; i < kItems; ++i) {
        const std::string id = itemId(i).toStdString();
        const std::string name = "Item name " + std::to_string(i);
        const std::string date = expiry(i).toStdString();
        sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(s, 3, 1.25 * i);
        sqlite3_bind_int(s, 4, i % 50);
        sqlite3_bind_text(s, 5, date.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
}

sqlite3* raw()
{
    static sqlite3* db = [] {
        sqlite3* d = openRaw();
        sqlite3_exec(d,
                     "CREATE TABLE tbBenchItem (ItemID VARCHAR(10) PRIMARY KEY, ItemName VARCHAR(50), Price REAL,"
                     " OnHand INT, Expiry TEXT);"
                     "CREATE TABLE tbBenchLine (RefNum VARCHAR(12), ItemID VARCHAR(10), Quantity INT, Amount REAL);",
                     nullptr, nullptr, nullptr);
        fillItems(d, "tbBenchItem");
        return d;
    }();
    return db;
}

// The item table as the layer keeps it: in one of six attached databases,
// its key compared by the TSQL collation.
sqlite3* rawHospitalShape()
{
    static sqlite3* db = [] {
        sqlite3* d = openRaw();
        sqlite3_create_collation_v2(
            d, "TSQL", SQLITE_UTF8, nullptr,
            [](void*, int aLength, const void* a, int bLength, const void* b) {
                return db::tsql::compareUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b),
                                             bLength);
            },
            nullptr);
        for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"})
            sqlite3_exec(d, (std::string("ATTACH DATABASE ':memory:' AS ") + name).c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(d,
                     "CREATE TABLE Inventory.tbBenchItem (ItemID VARCHAR(10) COLLATE TSQL PRIMARY KEY,"
                     " ItemName VARCHAR(50) COLLATE TSQL, Price REAL, OnHand INT, Expiry TEXT);",
                     nullptr, nullptr, nullptr);
        fillItems(d, "Inventory.tbBenchItem");
        return d;
    }();
    return db;
}

struct RawRow {
    std::string id, name, expiry;
    double price = 0;
    int onHand = 0;
};

// One look-up, on its own as the layer's is (--toggle-collect='*lookupOnce*').
[[gnu::noinline]] void rawLookupOnce(sqlite3_stmt* s, const std::string& key)
{
    sqlite3_bind_text(s, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    RawRow row;
    while (sqlite3_step(s) == SQLITE_ROW) {
        row.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        row.price = sqlite3_column_double(s, 1);
        row.onHand = sqlite3_column_int(s, 2);
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(row);
}

void rawLookup(benchmark::State& state, sqlite3* d, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, sql, -1, &s, nullptr);
    const std::vector<std::string>& keys = rawKeys();
    int i = 0;
    for (auto _ : state)
        rawLookupOnce(s, keys[i++ % kItems]);
    sqlite3_finalize(s);
}

// Raw SQLite on the layer's checked files, set up as the layer sets them up:
// the empty main file and the six attached beside it, through the page
// checksums' file layer, the TSQL collation, no mutex, and a progress handler
// called every 1,000 steps (which the layer needs for its time-outs and
// Cancel). What is left between the layer and it is the layer's own work.
sqlite3* rawOnFiles()
{
    static sqlite3* db = [] {
        layerOnFiles(true); // the files made, the items in
        const QDir folder(checkedFolder());
        sqlite3* d = nullptr;
        sqlite3_open_v2(db::databaseUri(folder.filePath(QStringLiteral("Session.db")), false).constData(), &d,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_create_collation_v2(
            d, "TSQL", SQLITE_UTF8, nullptr,
            [](void*, int aLength, const void* a, int bLength, const void* b) {
                return db::tsql::compareUtf8(static_cast<const char*>(a), aLength, static_cast<const char*>(b),
                                             bLength);
            },
            nullptr);
        sqlite3_progress_handler(d, 1000, [](void*) { return 0; }, nullptr);
        for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(d, (std::string("ATTACH DATABASE ? AS ") + name).c_str(), -1, &s, nullptr);
            const QByteArray uri = db::databaseUri(folder.filePath(QLatin1String(name) + ".db"), false);
            sqlite3_bind_text(s, 1, uri.constData(), int(uri.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "attaching %s: %s\n", name, sqlite3_errmsg(d));
            sqlite3_finalize(s);
        }
        return d;
    }();
    return db;
}

void RawLookup(benchmark::State& state)
{
    rawLookup(state, raw(), "SELECT ItemName, Price, OnHand FROM tbBenchItem WHERE ItemID = ?");
}

void RawLookupHospitalShape(benchmark::State& state)
{
    rawLookup(state, rawHospitalShape(), "SELECT ItemName, Price, OnHand FROM Inventory.tbBenchItem WHERE ItemID = ?");
}

void RawLookupOnFiles(benchmark::State& state)
{
    rawLookup(state, rawOnFiles(), "SELECT ItemName, Price, OnHand FROM Inventory.tbBenchItem WHERE ItemID = ?");
}

void RawList(benchmark::State& state)
{
    sqlite3* d = raw();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "SELECT ItemID, ItemName, Price, OnHand, Expiry FROM tbBenchItem ORDER BY ItemID", -1, &s,
                       nullptr);
    for (auto _ : state) {
        std::vector<RawRow> rows;
        while (sqlite3_step(s) == SQLITE_ROW) {
            RawRow r;
            r.id = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            r.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            r.price = sqlite3_column_double(s, 2);
            r.onHand = sqlite3_column_int(s, 3);
            r.expiry = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
            rows.push_back(std::move(r));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_finalize(s);
}

// Every field made the Qt value the layer gives for it, one row at a time, as
// the layer makes them (texts, numbers, and datetimes with the known ones
// kept, in QVariants), read back as a form reads them: what the values cost,
// without keeping rows or finding fields by name.
void RawListQtValues(benchmark::State& state)
{
    sqlite3* d = raw();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "SELECT ItemID, ItemName, Price, OnHand, Expiry FROM tbBenchItem ORDER BY ItemID", -1, &s,
                       nullptr);
    db::LocalDateTimes dates;
    auto text = [s](int column) {
        return db::textVariant(reinterpret_cast<const char*>(sqlite3_column_text(s, column)),
                               sqlite3_column_bytes(s, column));
    };
    auto dateTime = [s, &dates](int column) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        auto number = [t](int at, int digits) {
            int value = 0;
            for (int i = 0; i < digits; ++i)
                value = value * 10 + (t[at + i] - '0');
            return value;
        };
        const db::DateTimeParts parts{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                                      number(17, 2)};
        return QVariant(dates.get(parts).value_or(QDateTime()));
    };
    for (auto _ : state) {
        qsizetype length = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            length += text(0).toString().size() + text(1).toString().size();
            benchmark::DoNotOptimize(QVariant(sqlite3_column_double(s, 2)).toDouble()
                                     + QVariant(qlonglong(sqlite3_column_int64(s, 3))).toInt());
            benchmark::DoNotOptimize(dateTime(4).toDateTime());
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(length);
    }
    sqlite3_finalize(s);
}

void RawInsert50(benchmark::State& state)
{
    sqlite3* d = raw();
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d, "INSERT INTO tbBenchLine (RefNum, ItemID, Quantity, Amount) VALUES (?, ?, ?, ?)", -1, &s,
                       nullptr);
    for (auto _ : state) {
        sqlite3_exec(d, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < 50; ++i) {
            const std::string id = itemId(i).toStdString();
            sqlite3_bind_text(s, 1, "C0001234", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(s, 3, i + 1);
            sqlite3_bind_double(s, 4, 2.5 * i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_exec(d, "DELETE FROM tbBenchLine", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(s);
}

} // namespace

BENCHMARK(RawLookup);
BENCHMARK(RawLookupHospitalShape);
BENCHMARK(LayerLookup);
BENCHMARK(RawList);
BENCHMARK(LayerList);
BENCHMARK(RawListQtValues);
BENCHMARK(LayerListEveryField);
BENCHMARK(LayerListTypedFields);
BENCHMARK(RawInsert50);
BENCHMARK(LayerInsert50);
BENCHMARK(FilesLookupUnchecked);
BENCHMARK(FilesLookupChecked);
BENCHMARK(RawLookupOnFiles);
BENCHMARK(FilesListUnchecked);
BENCHMARK(FilesListChecked);
BENCHMARK(FilesInsert50Unchecked);
BENCHMARK(FilesInsert50Checked);

namespace {

// The console report, then each layer benchmark's time over its raw one.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A single run, or the median of repetitions.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The look-up's goal is against raw SQLite doing the same SQL work:
        // its keys compared by the same collation, its table in one of the
        // same six attached databases, in memory and on the same files.
        std::printf("\nlayer / raw SQLite doing the same SQL work (the keys in the TSQL collation, the table in one of"
                    " six attached databases; goal <= 1.10):\n");
        print("LayerLookup", "RawLookupHospitalShape");
        std::printf("  and on the same files, set up as the layer sets them up (goal <= 1.10):\n");
        print("FilesLookupChecked", "RawLookupOnFiles");
        std::printf("layer / plain raw SQLite (binary keys, one database; goal <= 1.15 on the list, <= 1.3 on the list"
                    " read through typed fields, <= 1.25 on the inserts, whose every value is checked against its"
                    " column's rule), and the look-up beside it:\n");
        const std::pair<const char*, const char*> pairs[] = {{"LayerList", "RawList"},
                                                             {"LayerListTypedFields", "RawList"},
                                                             {"LayerInsert50", "RawInsert50"},
                                                             {"LayerLookup", "RawLookup"}};
        for (const auto& [layer, raw] : pairs)
            print(layer, raw);
        std::printf("raw SQLite in the hospital database's shape / plain raw SQLite (what the shape itself costs a"
                    " look-up):\n");
        print("RawLookupHospitalShape", "RawLookup");
        std::printf("every field through a QVariant: layer / raw SQLite copying the fields, and / raw SQLite making"
                    " the same QVariants (no rows kept, no names looked up):\n");
        print("LayerListEveryField", "RawList");
        print("LayerListEveryField", "RawListQtValues");
        std::printf("raw SQLite making QVariants / raw SQLite copying the fields (what the QVariants cost):\n");
        print("RawListQtValues", "RawList");
        std::printf("on files: with page checksums / without (goal <= 1.05 on each):\n");
        print("FilesLookupChecked", "FilesLookupUnchecked");
        print("FilesListChecked", "FilesListUnchecked");
        print("FilesInsert50Checked", "FilesInsert50Unchecked");
    }

private:
    void print(const char* layer, const char* raw)
    {
        if (times_.count(layer) && times_.count(raw) && times_[raw] > 0)
            std::printf("  %-22s / %-22s %.2f\n", layer, raw, times_[layer] / times_[raw]);
    }

    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2; // it said which
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
