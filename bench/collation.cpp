// The TSQL collation against SQLite's binary comparison on the same texts:
// admission numbers (8 digits, the commonest key in joins and groups),
// ASCII names, accented names, stored datetimes and names in other scripts
// (Cyrillic, Chinese, Korean, and Latin mixed with Korean); each compared
// directly and as SQLite sorts and groups them, and, for the names, a
// 10,000-character text of the same script compared with 50,000 rows.
// Prints the ratio of each pair, and each script's time over the Latin
// names' (a hospital's data may hold any script: it must not cost much more).
#include "Arguments.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlCollation.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTexts = 10000;
constexpr int kLongRows = 50000;
constexpr int kLongCharacters = 10000;

std::vector<std::string> texts(const std::string& kind, int count = kTexts)
{
    std::mt19937 random(1);
    std::vector<std::string> out;
    const char* const lastNames[] = {"DELA CRUZ", "SANTOS", "REYES", "GARCIA", "MENDOZA", "BAUTISTA", "VILLANUEVA"};
    const char* const accented[] = {"PEÑA", "MUÑOZ", "NÚÑEZ", "IBÁÑEZ", "CASTAÑEDA", "ZÚÑIGA", "BRIONES"};
    const char* const cyrillic[] = {"ИВАНОВ", "СМИРНОВА", "КУЗНЕЦОВ", "ПОПОВА", "ВАСИЛЬЕВ", "ПЕТРОВА", "СОКОЛОВ"};
    const char* const chinese[] = {"王", "李", "张", "刘", "陈", "杨", "黄"};
    const char* const korean[] = {"김", "이", "박", "최", "정", "강", "조"};
    const char* const latinKorean[] = {"KIM", "LEE", "PARK", "CHOI", "JUNG", "KANG", "CHO"};
    for (int i = 0; i < count; ++i) {
        const int n = int(random() % 1000000);
        if (kind == "admission") {
            out.push_back(std::to_string(24000000 + n));
        } else if (kind == "name") {
            out.push_back(std::string(lastNames[n % 7]) + ", JUAN " + std::to_string(n));
        } else if (kind == "accented") {
            out.push_back(std::string(accented[n % 7]) + ", MARÍA " + std::to_string(n));
        } else if (kind == "cyrillic") {
            out.push_back(std::string(cyrillic[n % 7]) + ", АННА " + std::to_string(n));
        } else if (kind == "chinese") {
            out.push_back(std::string(chinese[n % 7]) + "小明 " + std::to_string(n));
        } else if (kind == "korean") {
            out.push_back(std::string(korean[n % 7]) + "민준 " + std::to_string(n));
        } else if (kind == "mixed") {
            out.push_back(std::string(latinKorean[n % 7]) + ", 서연 " + std::to_string(n));
        } else {
            out.push_back(QDate(2020, 1, 1).addDays(n % 2000).toString(QStringLiteral("yyyy-MM-dd")).toStdString()
                          + " 10:" + std::to_string(10 + n % 50) + ":00");
        }
    }
    return out;
}

int binary(const std::string& a, const std::string& b)
{
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return c != 0 ? c : int(a.size()) - int(b.size());
}

int tsql(const std::string& a, const std::string& b)
{
    return db::tsql::compareUtf8(a.data(), int(a.size()), b.data(), int(b.size()));
}

// Compares neighbours: most pairs differ late for admission numbers and dates
// (a shared prefix), early for names.
template <int (*Compare)(const std::string&, const std::string&)>
void Direct(benchmark::State& state, const std::string& kind)
{
    std::vector<std::string> t = texts(kind);
    std::sort(t.begin(), t.end());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Compare(t[i], t[i + 1]));
        i = i + 2 < t.size() ? i + 1 : 0;
    }
}

const char* const kKinds[] = {"admission", "name", "accented", "date", "cyrillic", "chinese", "korean", "mixed"};
const char* const kScripts[] = {"name", "accented", "cyrillic", "chinese", "korean", "mixed"};

// The texts of every kind in tables of their own (the scripts' names also
// 50,000 of them for the long text), in the database the collation serves.
db::SqliteConnection& database()
{
    static auto* connection = [] {
        auto* c = new db::SqliteConnection(QStringLiteral("Provider=SQLite;Data Source=:memory:"));
        auto fill = [c](const QString& table, const std::vector<std::string>& rows) {
            c->sqlite(QStringLiteral("CREATE TABLE %1 (T VARCHAR(40))").arg(table));
            c->beginTransaction();
            for (const std::string& s : rows)
                c->sqlite(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {QString::fromStdString(s)});
            c->commit();
        };
        for (const char* k : kKinds)
            fill(QStringLiteral("Inventory.tbBench_%1").arg(QLatin1String(k)), texts(k));
        for (const char* k : kScripts)
            fill(QStringLiteral("Inventory.tbBenchLong_%1").arg(QLatin1String(k)), texts(k, kLongRows));
        return c;
    }();
    return *connection;
}

// SQLite grouping and sorting the texts with either collation.
void SortAndGroup(benchmark::State& state, const std::string& kind, const char* collation)
{
    db::SqliteConnection& c = database();
    const QString sql = QStringLiteral("SELECT count(*) FROM (SELECT T FROM Inventory.tbBench_%1 GROUP BY T COLLATE %2 "
                                       "ORDER BY T COLLATE %2)")
                            .arg(QString::fromStdString(kind), QLatin1String(collation));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.sqlite(sql).field(0));
}

// A 10,000-character text (a name of the script written again and again)
// looked for among 50,000 names without an index: every row compared with it.
void LongText(benchmark::State& state, const std::string& kind, const char* collation)
{
    db::SqliteConnection& c = database();
    const QString name = QString::fromStdString(texts(kind, 1).front());
    QString text;
    while (text.size() < kLongCharacters)
        text += name;
    text.truncate(kLongCharacters);
    const QString sql = QStringLiteral("SELECT count(*) FROM Inventory.tbBenchLong_%1 WHERE T COLLATE %2 = ?")
                            .arg(QString::fromStdString(kind), QLatin1String(collation));
    for (auto _ : state)
        benchmark::DoNotOptimize(c.sqlite(sql, {text}).field(0));
}

void registerAll()
{
    for (const char* kind : kKinds) {
        const std::string k = kind;
        benchmark::RegisterBenchmark(("Compare/" + k + "/binary").c_str(), Direct<binary>, k);
        benchmark::RegisterBenchmark(("Compare/" + k + "/tsql").c_str(), Direct<tsql>, k);
        benchmark::RegisterBenchmark(("SortGroup/" + k + "/binary").c_str(), SortAndGroup, k, "BINARY");
        benchmark::RegisterBenchmark(("SortGroup/" + k + "/tsql").c_str(), SortAndGroup, k, "TSQL");
    }
    for (const char* kind : kScripts) {
        const std::string k = kind;
        benchmark::RegisterBenchmark(("LongText/" + k + "/binary").c_str(), LongText, k, "BINARY");
        benchmark::RegisterBenchmark(("LongText/" + k + "/tsql").c_str(), LongText, k, "TSQL");
    }
}

// Prints as usual, then each TSQL time over its binary twin and each
// script's TSQL time over the Latin names'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // A single run, or the median of repetitions.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            times_[r.run_name.function_name] = r.GetAdjustedCPUTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nTSQL collation / binary comparison (1.0 = as fast as binary):\n");
        for (const auto& [name, time] : times_) {
            const std::string suffix = "/tsql";
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto twin = times_.find(base + "/binary");
            if (twin != times_.end() && twin->second > 0)
                std::printf("  %-24s %6.2fx\n", base.c_str(), time / twin->second);
        }
        std::printf("\nTSQL collation, each script / Latin names (1.0 = as fast as Latin):\n");
        for (const char* test : {"Compare", "SortGroup", "LongText"}) {
            const auto latin = times_.find(std::string(test) + "/name/tsql");
            if (latin == times_.end() || latin->second <= 0)
                continue;
            for (const char* script : kScripts) {
                const std::string name = std::string(test) + "/" + script + "/tsql";
                const auto it = times_.find(name);
                if (it != times_.end() && std::strcmp(script, "name") != 0)
                    std::printf("  %-24s %6.2fx\n", name.c_str(), it->second / latin->second);
            }
        }
    }

private:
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
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
