// The TSQL collation against SQLite's binary comparison on the same texts:
// admission numbers (8 digits, the commonest key in joins and groups),
// ASCII names, accented names and stored datetimes; each compared directly
// and as SQLite sorts and groups them. Prints the ratio of each pair.
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlCollation.h"
#include "platform/vb/Dates.h"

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

std::vector<std::string> texts(const std::string& kind)
{
    std::mt19937 random(1);
    std::vector<std::string> out;
    const char* const lastNames[] = {"DELA CRUZ", "SANTOS", "REYES", "GARCIA", "MENDOZA", "BAUTISTA", "VILLANUEVA"};
    const char* const accented[] = {"PEÑA", "MUÑOZ", "NÚÑEZ", "IBÁÑEZ", "CASTAÑEDA", "ZÚÑIGA", "BRIONES"};
    for (int i = 0; i < kTexts; ++i) {
        const int n = int(random() % 1000000);
        if (kind == "admission") {
            out.push_back(std::to_string(24000000 + n));
        } else if (kind == "name") {
            out.push_back(std::string(lastNames[n % 7]) + ", JUAN " + std::to_string(n));
        } else if (kind == "accented") {
            out.push_back(std::string(accented[n % 7]) + ", MARÍA " + std::to_string(n));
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

// SQLite grouping and sorting the texts with either collation.
void SortAndGroup(benchmark::State& state, const std::string& kind, const char* collation)
{
    static auto* connection = [] {
        auto* c = new db::SqliteConnection(QStringLiteral("Provider=SQLite;Data Source=:memory:"));
        for (const char* k : {"admission", "name", "accented", "date"}) {
            const QString table = QStringLiteral("Inventory.tbBench_%1").arg(QLatin1String(k));
            c->sqlite(QStringLiteral("CREATE TABLE %1 (T VARCHAR(40))").arg(table));
            c->beginTransaction();
            for (const std::string& s : texts(k))
                c->sqlite(QStringLiteral("INSERT INTO %1 VALUES (?)").arg(table), {QString::fromStdString(s)});
            c->commit();
        }
        return c;
    }();
    const QString sql = QStringLiteral("SELECT count(*) FROM (SELECT T FROM Inventory.tbBench_%1 GROUP BY T COLLATE %2 "
                                       "ORDER BY T COLLATE %2)")
                            .arg(QString::fromStdString(kind), QLatin1String(collation));
    for (auto _ : state)
        benchmark::DoNotOptimize(connection->sqlite(sql).field(0));
}

const char* const kKinds[] = {"admission", "name", "accented", "date"};

void registerAll()
{
    for (const char* kind : kKinds) {
        const std::string k = kind;
        benchmark::RegisterBenchmark(("Compare/" + k + "/binary").c_str(), Direct<binary>, k);
        benchmark::RegisterBenchmark(("Compare/" + k + "/tsql").c_str(), Direct<tsql>, k);
        benchmark::RegisterBenchmark(("SortGroup/" + k + "/binary").c_str(), SortAndGroup, k, "BINARY");
        benchmark::RegisterBenchmark(("SortGroup/" + k + "/tsql").c_str(), SortAndGroup, k, "TSQL");
    }
}

// Prints as usual, then each TSQL time over its binary twin.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            times_[r.benchmark_name()] = r.GetAdjustedCPUTime();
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
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
