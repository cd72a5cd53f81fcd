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
// refresh against the first fill (at most 1.0), the first fill after log-in
// against raw SQLite's first run (at most 1.3) and the resident memory; with
// --benchmark_repetitions=N the ratios are of the medians (CPU time).
//
// FirstFillAfterLogIn measures what the repeated fills above cannot: the
// first fill of a session. Each sample is a fresh process (this executable
// again, with a private flag) that starts as the program does (log-in dialog
// answered, components connected, main window loaded and shown, shift chosen),
// waits until the window is idle, and times the mouse click on In-Patient >
// All until the list is painted. Its reference is a fresh process too: a new
// SQLite connection on the same files (its schema read, as the program's was
// at log-in) preparing and running the same statement once, copying every
// field. Both run one unmeasured sample first (the files in the OS cache);
// medians of TOLBRANE_BENCH_FIRST_FILL_SAMPLES samples (11 unless set),
// alternating program and reference.
#include "Arguments.h"
#include "Resident.h"
#include "app/ProgramStartup.h"
#include "app/Startup.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Component.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/LoginDialog.h"
#include "hospital/components/Patient.h"
#include "hospital/db/DbTool.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Connection.h"
#include "platform/db/RecordingConnection.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/SettingsStore.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "platform/vb/MsgBox.h"
#include "session/frmShift.h"
#include "shell/frmPharma.h"
#include "support/ComponentSession.h"

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

QString hospitalFolder()
{
    static QTemporaryDir temporary;
    static const QString folder = [] {
        const QString given = qEnvironmentVariable("TOLBRANE_BENCH_HOSPITAL");
        if (!given.isEmpty() && !hospital::holdsDatabase(given))
            bench::stopWith(QStringLiteral("TOLBRANE_BENCH_HOSPITAL=%1: no hospital made with tolbrane-db generate there")
                                .arg(given));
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

// Pages the process took fresh from the system so far: a first use touches
// memory no earlier work did, and each such page costs a fault.
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// ---- the program ------------------------------------------------------------

shell::frmPharma& mainWindow()
{
    static shell::frmPharma* window = [] {
        const auto connection = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH")
                                                       .arg(hospitalFolder()));
        core::setSharedConnection(connection);
        gEmployeeCode = QStringLiteral("PH001");
        testsupport::attachEveryComponent(connection);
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
    const long faults = pageFaults();
    for (auto _ : state) {
        state.PauseTiming();
        select(w, QStringLiteral("_0")); // another node in between: the list starts empty
        state.ResumeTiming();
        showInPatients(w);
    }
    state.counters["rows"] = w.flexMSHList->rows() - 1;
    state.counters["faults"] = benchmark::Counter(double(pageFaults() - faults), benchmark::Counter::kAvgIterations);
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
        w.flexMSHList->bindRows(rs, [](const QVariant& v) { return v.toString(); });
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
    const long faults = pageFaults();
    for (auto _ : state)
        showInPatients(w);
    state.counters["faults"] = benchmark::Counter(double(pageFaults() - faults), benchmark::Counter::kAvgIterations);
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

// A plain SQLite connection on the hospital's six files.
sqlite3* openRaw(const QString& folder)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_create_collation(db, "TSQL", SQLITE_UTF8, nullptr, binaryCompare);
    sqlite3_create_function(db, "tsql_compare", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, plainCompare, nullptr,
                            nullptr);
    sqlite3_create_function(db, "tsql_add", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, plainAdd, nullptr,
                            nullptr);
    for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
        const std::string attach = "ATTACH DATABASE '" + QDir(folder).filePath(QString::fromLatin1(name) + ".db")
                                                             .toStdString() + "' AS " + name;
        sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr);
    }
    return db;
}

sqlite3* raw()
{
    static sqlite3* d = openRaw(hospitalFolder());
    return d;
}

// Prepares the list statement with its values bound; null on an error.
sqlite3_stmt* prepareList(sqlite3* d, const ListStatement& statement)
{
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d, statement.sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return nullptr;
    for (int i = 0; i < statement.params.size(); ++i) {
        const QVariant& v = statement.params.at(i);
        if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
        else
            sqlite3_bind_text(s, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    return s;
}

// Steps through the rows, copying every field; the number of rows.
std::size_t copyRows(sqlite3_stmt* s)
{
    const int columns = sqlite3_column_count(s);
    std::vector<std::vector<std::string>> list;
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> row(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c)
            if (const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, c)))
                row[size_t(c)] = t;
        list.push_back(std::move(row));
    }
    sqlite3_reset(s);
    benchmark::DoNotOptimize(list.data());
    return list.size();
}

void RawInPatientList(benchmark::State& state)
{
    sqlite3* d = raw();
    sqlite3_stmt* s = prepareList(d, listStatement());
    if (!s) {
        state.SkipWithError(sqlite3_errmsg(d));
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state)
        rows = copyRows(s);
    sqlite3_finalize(s);
    state.counters["rows"] = double(rows);
}

// ---- the first fill after log-in, each in a fresh process --------------------

// The flag that makes this executable one sample's process.
constexpr char kSampleFlag[] = "--first-fill-sample";

// What a sample process prints (one line): the time from the click to the
// painted list, the time the click's own handling took of it, the rows shown,
// the page faults meanwhile, and the same click's time again in the same
// process (the program only).
struct Sample {
    double totalMs = 0;
    double handlerMs = 0;
    long rows = 0;
    long faults = 0;
    double secondMs = 0;
};

void printSample(qint64 totalNs, qint64 handlerNs, long rows, long faults, qint64 secondNs)
{
    std::printf("sample %lld %lld %ld %ld %lld\n", static_cast<long long>(totalNs), static_cast<long long>(handlerNs),
                rows, faults, static_cast<long long>(secondNs));
    std::fflush(stdout);
}

// A message box would wait for a person: name it (the sample is then not the
// program's usual road) and go on.
class NamedBoxes final : public vb::MessageBoxPresenter {
public:
    int show(const QString& prompt, int, const QString&) override
    {
        std::fprintf(stderr, "message box: %s\n", qPrintable(prompt));
        return vb::vbOK;
    }
};

// Runs the event loop for a while, as the program's own loop would.
void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers the modal windows of the start-up as the pharmacist does, from the
// running window's own event loop: the log-in with PH001's code and password,
// then the first shift. A person takes a moment: each window is painted first.
class StartupAnswers : public QObject {
public:
    StartupAnswers()
    {
        poll_.setInterval(50);
        connect(&poll_, &QTimer::timeout, this, [this] { answer(); });
        poll_.start();
    }
    bool shiftChosen = false;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal != seen_) {
            seen_ = modal;
            return; // shown a moment ago: let it paint
        }
        if (auto* login = qobject_cast<hospital::LoginDialog*>(modal)) {
            login->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("PH001"));
            login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pharma1"));
            login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return;
        }
        if (auto* window = qobject_cast<ui::FormWindow*>(modal)) {
            if (auto* shift = dynamic_cast<session::frmShift*>(&window->form())) {
                shift->optFirst->click();
                shift->cmdOk_Click();
                shiftChosen = true;
            }
        }
    }
    QTimer poll_;
    QWidget* seen_ = nullptr;
};

// Counts the paints a widget receives; ends a waiting loop at the first.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;
    QEventLoop* waiting = nullptr;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (waiting)
                waiting->quit(); // the loop ends once this paint is done
        }
        return false;
    }
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

struct ClickTimes {
    qint64 total = -1; // to the painted list; -1 when it was never painted
    qint64 handled = 0;
    long faults = 0;
};

// A mouse click on the tree at `at`, until the list has been painted.
ClickTimes clickUntilPainted(shell::frmPharma& w, QPoint at)
{
    PaintWatch painted(w.flexMSHList->viewport());
    const long faultsBefore = pageFaults();
    QElapsedTimer clock;
    clock.start();
    sendMouse(w.treCategory->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(w.treCategory->viewport(), QEvent::MouseButtonRelease, at);
    ClickTimes times;
    times.handled = clock.nsecsElapsed();
    if (painted.paints == 0) {
        QEventLoop loop;
        painted.waiting = &loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        painted.waiting = nullptr;
    }
    if (painted.paints > 0)
        times.total = clock.nsecsElapsed();
    times.faults = pageFaults() - faultsBefore;
    return times;
}

// The program's start after log-in, then the click on In-Patient > All.
int programSample(int argc, char** argv)
{
    // As main() starts the program.
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    ui::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolbrane"));
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    ui::prepareDesktop();
    hospital::registerProcedures();
    NamedBoxes boxes;
    vb::setMessageBoxPresenter(&boxes);
    // Modal windows run their own loop, as on a screen (StartupAnswers answers).
    ui::setUnclaimedModalHandler([](QDialog& window) { return window.exec(); });

    QTemporaryDir locks;
    StartupAnswers answers;
    app::ProgramStartup services(locks.path(), QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH")
                                                   .arg(hospitalFolder()));
    if (!app::Main(services)) {
        std::fprintf(stderr, "the program did not reach its main window\n");
        return 1;
    }
    // The first activation asks for the shift; then the window stands idle
    // until the pharmacist clicks.
    for (int waited = 0; !answers.shiftChosen && waited < 10000; waited += 50)
        runEventLoop(50);
    runEventLoop(500);

    shell::frmPharma& w = *gMainForm;
    QTreeWidgetItem* all = w.treCategory->node(QStringLiteral("_1.1"));
    all->parent()->setExpanded(true); // the branch opened (not a fill)
    w.treCategory->scrollToItem(all);
    runEventLoop(100);
    const QPoint at = w.treCategory->visualItemRect(all).center();
    const ClickTimes first = clickUntilPainted(w, at);
    // The same click again after another node: what the first paid that a
    // second does not is the first use's own cost.
    clickUntilPainted(w, w.treCategory->visualItemRect(w.treCategory->node(QStringLiteral("_0"))).center());
    const ClickTimes second = clickUntilPainted(w, at);
    if (first.total < 0 || second.total < 0) {
        std::fprintf(stderr, "the list was never painted\n");
        return 1;
    }
    printSample(first.total, first.handled, w.flexMSHList->rows() - 1, first.faults, second.total);
    std::_Exit(0); // the program's end is not measured
}

// A new SQLite connection on the same files runs the statement once.
int rawSample(const QString& statementFile)
{
    QFile file(statementFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QDataStream in(&file);
    QString sql;
    ListStatement statement;
    in >> sql >> statement.params;
    statement.sql = sql.toStdString();

    sqlite3* d = openRaw(hospitalFolder());
    // The schema is read, as the program's connection read it at log-in.
    sqlite3_exec(d, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);

    const long faultsBefore = pageFaults();
    QElapsedTimer clock;
    clock.start();
    sqlite3_stmt* s = prepareList(d, statement);
    if (!s) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(d));
        return 1;
    }
    const std::size_t rows = copyRows(s);
    sqlite3_finalize(s);
    const qint64 elapsed = clock.nsecsElapsed();
    printSample(elapsed, 0, long(rows), pageFaults() - faultsBefore, 0);
    sqlite3_close(d);
    return 0;
}

int runSample(int argc, char** argv)
{
    const QString side = QString::fromLocal8Bit(argv[2]);
    if (side == QLatin1String("program"))
        return programSample(argc, argv);
    if (side == QLatin1String("raw") && argc > 3)
        return rawSample(QString::fromLocal8Bit(argv[3]));
    return 2;
}

// The parent's side: one sample process, its figures.
Sample runSampleProcess(const QString& side, const QString& statementFile, const QString& configFolder)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TOLBRANE_BENCH_HOSPITAL"), hospitalFolder());
    // The program's settings start empty, away from the user's own.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSampleFlag), side, statementFile});
    child.waitForFinished(120000);
    const QList<QByteArray> words = child.readAllStandardOutput().trimmed().split(' ');
    const QByteArray errors = child.readAllStandardError();
    if (child.exitCode() != 0 || words.size() != 6 || words[0] != "sample")
        throw std::runtime_error("a " + side.toStdString() + " sample failed: " + errors.toStdString());
    if (errors.contains("message box"))
        std::fprintf(stderr, "%s", errors.constData());
    return {words[1].toDouble() / 1e6, words[2].toDouble() / 1e6, words[3].toLong(), words[4].toLong(),
            words[5].toDouble() / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct FirstFillFigures {
    std::vector<double> program, handler, second, raw, programFaults, rawFaults;
};
FirstFillFigures firstFill;

void FirstFillAfterLogIn(benchmark::State& state)
{
    QTemporaryDir work;
    const QString statementFile = work.filePath(QStringLiteral("statement"));
    {
        QFile file(statementFile);
        file.open(QIODevice::WriteOnly);
        QDataStream out(&file);
        out << QString::fromStdString(listStatement().sql) << listStatement().params;
    }
    const QString configFolder = work.filePath(QStringLiteral("config"));
    QDir().mkpath(configFolder);
    const int given = qEnvironmentVariableIntValue("TOLBRANE_BENCH_FIRST_FILL_SAMPLES");
    const int samples = given > 0 ? given : 11;
    try {
        // Unmeasured: the files in the OS cache for both sides.
        runSampleProcess(QStringLiteral("program"), statementFile, configFolder);
        runSampleProcess(QStringLiteral("raw"), statementFile, configFolder);
        long rows = 0;
        for (auto _ : state) {
            for (int i = 0; i < samples; ++i) {
                const Sample ours = runSampleProcess(QStringLiteral("program"), statementFile, configFolder);
                const Sample plain = runSampleProcess(QStringLiteral("raw"), statementFile, configFolder);
                firstFill.program.push_back(ours.totalMs);
                firstFill.handler.push_back(ours.handlerMs);
                firstFill.second.push_back(ours.secondMs);
                firstFill.programFaults.push_back(double(ours.faults));
                firstFill.raw.push_back(plain.totalMs);
                firstFill.rawFaults.push_back(double(plain.faults));
                rows = ours.rows;
            }
            state.SetIterationTime(median(firstFill.program) / 1000);
        }
        state.counters["rows"] = double(rows);
        state.counters["raw_ms"] = median(firstFill.raw);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// ---- the figures ----------------------------------------------------------------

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
        if (!firstFill.program.empty() && !firstFill.raw.empty()) {
            const double ours = median(firstFill.program);
            const double plain = median(firstFill.raw);
            const auto [low, high] = std::minmax_element(firstFill.program.begin(), firstFill.program.end());
            std::printf("First fill after log-in (fresh processes, medians of %zu): %.1f ms [%.1f-%.1f], raw SQLite "
                        "%.1f ms: %.2fx raw SQLite (goal <= 1.30)\n",
                        firstFill.program.size(), ours, *low, *high, plain, ours / plain);
            std::printf("  of it the click's handling %.1f ms; the same click again in the same process %.1f ms; "
                        "page faults %.0f (raw SQLite %.0f)\n",
                        median(firstFill.handler), median(firstFill.second), median(firstFill.programFaults),
                        median(firstFill.rawFaults));
        }
        std::printf("Resident memory with the list shown: %.1f MB (goal <= 80)\n", bench::residentKiB() / 1024.0);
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
BENCHMARK(FirstFillAfterLogIn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::string(argv[1]) == kSampleFlag)
        return runSample(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    ui::GuardedApplication app(argc, argv);
    ui::prepareDesktop();
    hospital::registerProcedures();
    hospitalFolder();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2; // it said which
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
