// The main window's In-Patient > All list on a large hospital: from the click
// on the node to the painted list, against raw SQLite running the same list
// query (the statement the program sends, as it translates it) with plain
// binary text comparison; then a refresh after a form (the
// same list again), and the memory the filled window holds.
//
//   bench_main_list [--benchmark_...]     a 10,000-patient hospital is generated
//                                         in a temporary folder (or reused from
//                                         TOLBRANE_BENCH_HOSPITAL when it is set)
//
// It prints the ratio of our time to raw SQLite's (goal: at most 1.5), the
// refresh against the first fill (at most 1.0) and the resident memory; with
// --benchmark_repetitions=N the ratios are of the medians (CPU time).
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Component.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/Patient.h"
#include "hospital/db/DbTool.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordingConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/Dates.h"
#include "shell/frmPharma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

QString hospitalFolder()
{
    static QTemporaryDir temporary;
    static const QString folder = [] {
        const QString given = qEnvironmentVariable("TOLBRANE_BENCH_HOSPITAL");
        const QString f = given.isEmpty() ? temporary.filePath(QStringLiteral("hospital")) : given;
        if (!hospital::holdsDatabase(f)) {
            QDir().mkpath(f);
            QString out, err;
            QTextStream o(&out), e(&err);
            hospital::runDbTool({QStringLiteral("generate"), f, QStringLiteral("--patients"), QStringLiteral("10000"),
                                 QStringLiteral("--requests"), QStringLiteral("50000"), QStringLiteral("--stock-card"),
                                 QStringLiteral("200000")},
                                o, e);
        }
        return f;
    }();
    return folder;
}

// ---- the program ------------------------------------------------------------

shell::frmPharma& mainWindow()
{
    static shell::frmPharma* window = [] {
        const auto connection = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH")
                                                       .arg(hospitalFolder()));
        core::setSharedConnection(connection);
        gEmployeeCode = QStringLiteral("PH001");
        for (const core::ComponentSlot& slot : core::componentTable()) {
            if (slot.connectionStep == 0)
                continue;
            std::shared_ptr<hospital::Component> made(
                hospital::ComponentFactory::instance().create(QString::fromLatin1(slot.className)));
            made->attach(connection);
            core::setComponentObject(QString::fromLatin1(slot.global), made);
        }
        auto* w = new shell::frmPharma;
        w->resize(1366, 768);
        w->Form_Load();
        w->show();
        return w;
    }();
    return *window;
}

// A click on a node of the request tree.
void select(shell::frmPharma& w, const QString& key)
{
    {
        const QSignalBlocker quiet(w.treCategory);
        w.treCategory->setCurrentItem(w.treCategory->node(key));
    }
    w.NodeClick(key);
}

// The click on In-Patient > All, until the list is painted.
void showInPatients(shell::frmPharma& w)
{
    select(w, QStringLiteral("_1.1"));
    w.flexMSHList->viewport()->repaint();
}

void ProgramInPatientList(benchmark::State& state)
{
    shell::frmPharma& w = mainWindow();
    showInPatients(w); // the first fill also builds the statement's translation
    for (auto _ : state) {
        state.PauseTiming();
        select(w, QStringLiteral("_0")); // another node in between: the list starts empty
        state.ResumeTiming();
        showInPatients(w);
    }
    state.counters["rows"] = w.flexMSHList->rows() - 1;
}

// The list's query alone through the data layer (the patient component), to
// tell the layer's share from the grid's.
void LayerInPatientQuery(benchmark::State& state)
{
    mainWindow();
    for (auto _ : state) {
        const db::Recordset rs = gPatient->LoadCommunication({}, {}, 2, 2, QStringLiteral("I"));
        benchmark::DoNotOptimize(rs.recordCount());
    }
}

// The grid's share: the rows of the list bound and painted, without the query.
void GridInPatientRows(benchmark::State& state)
{
    shell::frmPharma& w = mainWindow();
    const db::Recordset rs = gPatient->LoadCommunication({}, {}, 2, 2, QStringLiteral("I"));
    for (auto _ : state) {
        w.flexMSHList->setRedraw(false);
        w.ClearGrid();
        w.flexMSHList->bindRows(rs.columns(), rs.rows(), [](const QVariant& v) { return v.toString(); });
        w.Mark_Stat();
        w.flexMSHList->setRedraw(true);
        w.flexMSHList->viewport()->repaint();
    }
}

// A work form closed: the list is loaded again over itself.
void ProgramInPatientRefresh(benchmark::State& state)
{
    shell::frmPharma& w = mainWindow();
    showInPatients(w);
    for (auto _ : state)
        showInPatients(w);
}

// ---- raw SQLite ---------------------------------------------------------------

// Plain SQLite in place of the embedded database's T-SQL rules: text compares
// byte by byte, + joins texts.
int binaryCompare(void*, int n1, const void* a, int n2, const void* b)
{
    const int c = memcmp(a, b, size_t(std::min(n1, n2)));
    return c != 0 ? c : n1 - n2;
}

bool isNumber(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

void plainCompare(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumber(argv[0]) && isNumber(argv[1])) {
        const double a = sqlite3_value_double(argv[0]);
        const double b = sqlite3_value_double(argv[1]);
        sqlite3_result_int(ctx, a < b ? -1 : a > b ? 1 : 0);
        return;
    }
    const auto* a = sqlite3_value_text(argv[0]);
    const int na = sqlite3_value_bytes(argv[0]);
    const auto* b = sqlite3_value_text(argv[1]);
    const int nb = sqlite3_value_bytes(argv[1]);
    const int c = binaryCompare(nullptr, na, a, nb, b);
    sqlite3_result_int(ctx, c < 0 ? -1 : c > 0 ? 1 : 0);
}

void plainAdd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (isNumber(argv[0]) && isNumber(argv[1])) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]) + sqlite3_value_double(argv[1]));
        return;
    }
    std::string joined(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    joined += reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_text(ctx, joined.c_str(), int(joined.size()), SQLITE_TRANSIENT);
}

// The statement the patient component sends for the list, as the program
// translates it, and its values.
struct ListStatement {
    std::string sql;
    QVariantList params;
};

const ListStatement& listStatement()
{
    static const ListStatement statement = [] {
        auto recorder = std::make_shared<db::RecordingConnection>(db::openConnection(
            QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH").arg(hospitalFolder())));
        const std::unique_ptr<hospital::Patient> probe =
            hospital::ComponentFactory::instance().create<hospital::Patient>(QStringLiteral("Patient"));
        probe->attach(recorder);
        probe->LoadCommunication({}, {}, 2, 2, QStringLiteral("I"));
        const db::RecordedStatement sent = recorder->recorded().last();
        return ListStatement{db::TsqlTranslator().translate(sent.sql).sqlite.toStdString(), sent.params};
    }();
    return statement;
}

sqlite3* raw()
{
    static sqlite3* d = [] {
        sqlite3* db = nullptr;
        const QString folder = hospitalFolder();
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, binaryCompare);
        sqlite3_create_function(db, "tsql_compare", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, plainCompare,
                                nullptr, nullptr);
        sqlite3_create_function(db, "tsql_add", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, plainAdd, nullptr,
                                nullptr);
        for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
            const std::string attach = "ATTACH DATABASE '" + QDir(folder).filePath(QString::fromLatin1(name) + ".db")
                                                                 .toStdString() + "' AS " + name;
            sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
        }
        return db;
    }();
    return d;
}

void RawInPatientList(benchmark::State& state)
{
    sqlite3* d = raw();
    const ListStatement& statement = listStatement();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d, statement.sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(d));
        return;
    }
    for (int i = 0; i < statement.params.size(); ++i) {
        const QVariant& v = statement.params.at(i);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        else
            sqlite3_bind_text(s, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    const int columns = sqlite3_column_count(s);
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<std::vector<std::string>> list;
        while (sqlite3_step(s) == SQLITE_ROW) {
            std::vector<std::string> row(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c)
                if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c)))
                    row[size_t(c)] = t;
            list.push_back(std::move(row));
        }
        sqlite3_reset(s);
        rows = list.size();
        benchmark::DoNotOptimize(list.data());
    }
    sqlite3_finalize(s);
    state.counters["rows"] = double(rows);
}

// ---- the figures ----------------------------------------------------------------

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // One figure per benchmark: the median of repetitions when there are
        // some, else the run itself.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double raw = times_["RawInPatientList"];
        const double ours = times_["ProgramInPatientList"];
        const double refresh = times_["ProgramInPatientRefresh"];
        if (raw > 0 && ours > 0)
            std::printf("In-Patient > All: %.2fx raw SQLite (goal <= 1.50)\n", ours / raw);
        if (ours > 0 && refresh > 0)
            std::printf("Refresh after a form: %.2fx the first fill (goal <= 1.00)\n", refresh / ours);
        std::printf("Resident memory with the list shown: %.1f MB (goal <= 80)\n", residentKiB() / 1024.0);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

BENCHMARK(RawInPatientList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LayerInPatientQuery)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(GridInPatientRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(ProgramInPatientList)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ProgramInPatientRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vb::settleLocalTimeZone();
    ui::GuardedApplication app(argc, argv);
    ui::prepareDesktop();
    hospital::registerProcedures();
    hospitalFolder();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
