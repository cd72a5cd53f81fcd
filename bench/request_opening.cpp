// Opening a ward request: the in-patient request form opened as the main
// window opens it (window built, patient and 30 waiting lines loaded, priced,
// coloured and activated, then shown and painted by the event loop), its time
// split into the data layer's and the window's; the data layer's time against
// the replay, on raw SQLite, of the very statements that opening sent, run as
// the program runs them (its own statements prepared once, the held reads in
// one read transaction); then the same opening on a hospital with ten times
// the request history. Prints each median and the two ratios (goals: the data
// layer at most 1.5 times the replay, at most 1.1 on the larger history).
//
//   bench/bench_request_opening [history lines]
//
// BENCH_SHOW=1 lists the statements with the time each takes on raw SQLite,
// how each is prepared and whether it runs among the held reads.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Patient.h"
#include "RequestHistory.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/HospitalData.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/ui/Form.h"
#include "platform/ui/EventGuard.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "requests/frmCommEntry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kLines = 30;
constexpr int kRuns = 60;
constexpr int kPatients = 10000;
const QString kPatient = QStringLiteral("24000500");

// A statement as the program sent it: prepared once and kept (a statement of
// the program's own, through the connection's cache) or prepared for each
// call (a procedure's own SQLite), and run alone or inside the read
// transaction that held reads share.
struct Statement {
    QString sqlite;
    QVariantList params;
    bool preparedOnce = false;
    bool heldRead = false;
};

// The embedded connection, noting while asked every statement it runs,
// procedures' statements included, and timing always what its callers spend
// in it (the data layer's share of an opening).
class NotingConnection : public db::SqliteConnection {
public:
    using db::SqliteConnection::SqliteConnection;

    db::Recordset execute(const QString& sql, const QVariantList& params = {}) override
    {
        const Timed timed(*this);
        std::size_t at = noted.size();
        if (noting) {
            const db::Translation t = translate(sql);
            if (t.kind == db::Translation::Kind::Statement)
                noted.push_back({t.sqlite, params, true});
            else
                at = std::size_t(-1);
        }
        db::Recordset result = db::SqliteConnection::execute(sql, params);
        markHeld(at);
        return result;
    }
    db::Recordset sqlite(const QString& sql, const QVariantList& params = {}) override
    {
        const Timed timed(*this);
        const std::size_t at = noted.size();
        if (noting)
            noted.push_back({sql, params, false});
        db::Recordset result = db::SqliteConnection::sqlite(sql, params);
        markHeld(at);
        return result;
    }
    db::Recordset callProcedure(const QString& name, QList<db::Parameter>& params) override
    {
        const Timed timed(*this);
        return db::SqliteConnection::callProcedure(name, params);
    }

    bool noting = false;
    std::vector<Statement> noted;
    qint64 layerNs = 0; // time spent in the calls above, nested calls once

private:
    // A read left open after it ran shares the held reads' transaction.
    void markHeld(std::size_t at)
    {
        if (noting && at < noted.size())
            noted[at].heldRead = !sqlite3_get_autocommit(handle()) && transactionDepth() == 0;
    }
    struct Timed {
        NotingConnection& c;
        QElapsedTimer clock;
        explicit Timed(NotingConnection& connection)
            : c(connection)
        {
            if (c.depth_++ == 0)
                clock.start();
        }
        ~Timed()
        {
            if (--c.depth_ == 0)
                c.layerNs += clock.nsecsElapsed();
        }
    };
    int depth_ = 0;
};

// A hospital in `folder` with `history` posted or cancelled request lines
// over its patients, and 30 lines of items in stock waiting for one patient.
std::shared_ptr<NotingConnection> hospitalWithHistory(const QString& folder, int history)
{
    hospital::registerProcedures();
    auto c = std::make_shared<NotingConnection>(
        QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH;FixedTime=2024-12-31 10:00:00").arg(folder),
        db::SqliteConnection::OpenMode::Create);
    hospital::createSchema(*c);
    hospital::HospitalData h(hospital::runnerFor(*c));
    h.hospital(QStringLiteral("Bench General Hospital"), QStringLiteral("1 Bench Street"), QString());
    h.location(QStringLiteral("20"), QStringLiteral("Main Pharmacy"));
    h.station(QStringLiteral("2F"), QStringLiteral("Second Floor Ward"));
    h.room(QStringLiteral("201"), QStringLiteral("2F"), QStringLiteral("Ward"), 0);
    h.classification(QStringLiteral("MED"), QStringLiteral("Medicines"));
    h.doctor(QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"));
    hospital::PatientRow patient;
    patient.idNum = kPatient;
    patient.hospNum = QStringLiteral("H") + kPatient;
    patient.lastName = QStringLiteral("CRUZ");
    patient.firstName = QStringLiteral("JUAN");
    patient.roomId = QStringLiteral("201");
    patient.stationId = QStringLiteral("2F");
    patient.doctorId = QStringLiteral("D001");
    h.patient(patient);
    for (int i = 1; i <= kLines; ++i) {
        hospital::ItemRow item;
        item.itemId = QStringLiteral("G%1").arg(i, 5, 10, QLatin1Char('0'));
        item.name = QStringLiteral("ITEM %1").arg(i);
        item.description = QStringLiteral("tablet");
        item.priceIn = 2.5 + i;
        item.priceOut = item.priceIn * 0.9;
        item.medicareType = i % 3 ? QStringLiteral("N") : QStringLiteral("M");
        item.antibioticClass = i % 6;
        item.stock = {{QStringLiteral("20"), 500}};
        h.item(item);
        hospital::RequestRow request;
        request.idNum = kPatient;
        request.itemId = item.itemId;
        request.quantity = 1 + i % 4;
        request.stationId = QStringLiteral("2F");
        request.dosageId = QStringLiteral("TID");
        request.userId = QStringLiteral("NS001");
        request.requestDate = QStringLiteral("2024-12-31 08:00:00");
        request.doctorId = QStringLiteral("D001");
        h.request(request);
    }
    addRequestHistory(*c, history, kPatients);
    hospital::gatherStatistics(*c);
    return c;
}

// The same files opened as plain SQLite, with the functions and collation
// their schema and statements name.
sqlite3* rawConnection(const QString& folder, db::SqliteConnection& context)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("Session.db")).toUtf8().constData(), &raw,
                    SQLITE_OPEN_READWRITE, nullptr);
    db::registerTsqlFunctions(raw, &context);
    for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"}) {
        const QByteArray attach = QStringLiteral("ATTACH DATABASE '%1' AS %2")
                                      .arg(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".db")),
                                           QString::fromLatin1(name))
                                      .toUtf8();
        sqlite3_exec(raw, attach.constData(), nullptr, nullptr, nullptr);
    }
    return raw;
}

void bind(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull())
        sqlite3_bind_null(stmt, index);
    else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Bool)
        sqlite3_bind_int64(stmt, index, value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        sqlite3_bind_double(stmt, index, value.toDouble());
    else
        sqlite3_bind_text16(stmt, index, value.toString().utf16(), -1, SQLITE_TRANSIENT);
}

void readRows(sqlite3_stmt* stmt)
{
    while (sqlite3_step(stmt) == SQLITE_ROW)
        for (int col = 0; col < sqlite3_column_count(stmt); ++col)
            if (sqlite3_column_type(stmt, col) == SQLITE_TEXT)
                sqlite3_column_text16(stmt, col);
            else
                sqlite3_column_double(stmt, col);
}

// The statements of one opening run on raw SQLite as the program runs them:
// its own statements prepared once and kept, a procedure's prepared at each
// call, the held reads inside one read transaction that first locks every
// database in attachment order. Every value of every row is read.
class Replay {
public:
    Replay(sqlite3* raw, std::vector<Statement> statements)
        : raw_(raw)
        , statements_(std::move(statements))
    {
        QString lockAll = QStringLiteral("SELECT 1");
        for (const QString& name : db::TsqlTranslator::databases())
            lockAll += QStringLiteral(", (SELECT 1 FROM \"%1\".sqlite_master LIMIT 1)").arg(name);
        lockAll_ = prepare(lockAll);
        for (const Statement& s : statements_)
            kept_.push_back(s.preparedOnce ? prepare(s.sqlite) : nullptr);
    }
    ~Replay()
    {
        for (sqlite3_stmt* stmt : kept_)
            sqlite3_finalize(stmt);
        sqlite3_finalize(lockAll_);
    }
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    std::size_t size() const { return statements_.size(); }

    // Prints each statement's time when `show` is set.
    void run(bool show = false)
    {
        bool held = false;
        for (std::size_t i = 0; i < statements_.size(); ++i) {
            const Statement& s = statements_[i];
            QElapsedTimer clock;
            clock.start();
            if (s.heldRead && !held) {
                sqlite3_exec(raw_, "BEGIN", nullptr, nullptr, nullptr);
                sqlite3_step(lockAll_);
                sqlite3_reset(lockAll_);
                held = true;
            } else if (!s.heldRead && held) {
                sqlite3_exec(raw_, "COMMIT", nullptr, nullptr, nullptr);
                held = false;
            }
            if (kept_[i])
                runKept(kept_[i], s.params);
            else
                runOnce(s);
            if (show)
                std::fprintf(stderr, "%8.0f us %s %s  %s\n", clock.nsecsElapsed() / 1e3,
                             s.preparedOnce ? "kept" : "once", s.heldRead ? "held" : "    ",
                             qPrintable(s.sqlite.left(140)));
        }
        if (held)
            sqlite3_exec(raw_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3_stmt* prepare(const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(raw_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
            != SQLITE_OK)
            std::fprintf(stderr, "replay: %s\n", sqlite3_errmsg(raw_));
        return stmt;
    }
    static void runKept(sqlite3_stmt* stmt, const QVariantList& params)
    {
        for (int i = 0; i < params.size() && i < sqlite3_bind_parameter_count(stmt); ++i)
            bind(stmt, i + 1, params[i]);
        readRows(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    // A procedure's text may hold several statements; the values go to them in turn.
    void runOnce(const Statement& s)
    {
        const QByteArray text = s.sqlite.toUtf8();
        const char* tail = text.constData();
        const char* end = tail + text.size();
        int used = 0;
        while (tail < end) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(raw_, tail, int(end - tail), &stmt, &tail) != SQLITE_OK) {
                std::fprintf(stderr, "replay: %s\n", sqlite3_errmsg(raw_));
                return;
            }
            if (!stmt)
                continue;
            const int count = sqlite3_bind_parameter_count(stmt);
            for (int i = 0; i < count && used + i < s.params.size(); ++i)
                bind(stmt, i + 1, s.params[used + i]);
            used += count;
            readRows(stmt);
            sqlite3_finalize(stmt);
        }
    }

    sqlite3* raw_;
    std::vector<Statement> statements_;
    std::vector<sqlite3_stmt*> kept_;
    sqlite3_stmt* lockAll_ = nullptr;
};

// One opening's times in microseconds.
struct Opening {
    double load = 0;   // the window built and Form_Load run (the look-ups among it)
    double shown = 0;  // shown, and what the event loop does next: layout, the first paint
    double layer = 0;  // of the whole, the time spent in the data layer
    double total() const { return load + shown; }
    double window() const { return total() - layer; }
};

// Counts the paints a window receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Bench {
    QTemporaryDir folder;
    std::shared_ptr<NotingConnection> connection;
    std::shared_ptr<hospital::Patient> patient = std::make_shared<hospital::Patient>();
    std::shared_ptr<hospital::clsDrug> drug = std::make_shared<hospital::clsDrug>();
    sqlite3* raw = nullptr;
    std::unique_ptr<Replay> replay;

    explicit Bench(int history)
    {
        connection = hospitalWithHistory(folder.path(), history);
        patient->attach(connection);
        drug->attach(connection);
        raw = rawConnection(folder.path(), *connection);
    }
    ~Bench()
    {
        replay.reset();
        sqlite3_close_v2(raw);
    }

    void use()
    {
        core::setSharedConnection(connection);
        gPatient = patient;
        gDrug = drug;
    }

    // One opening as the main window makes it, until its first paint.
    // Without a patient the form builds its window and lists nothing.
    Opening open(bool withPatient = true)
    {
        use();
        auto& form = ui::defaultForm<requests::frmCommEntry>();
        form.RequestedStationID = QStringLiteral("2F");
        form.PatientID = withPatient ? kPatient : QString();
        Opening times;
        connection->layerNs = 0;
        QElapsedTimer clock;
        clock.start();
        form.load();
        times.load = clock.nsecsElapsed() / 1e3;
        PaintCounter painted;
        form.window()->installEventFilter(&painted);
        clock.restart();
        form.show();
        // The program's event loop lays the window out and paints it first.
        QCoreApplication::processEvents();
        times.shown = clock.nsecsElapsed() / 1e3;
        times.layer = connection->layerNs / 1e3;
        if (painted.paints == 0)
            std::fprintf(stderr, "the window was not painted\n");
        form.window()->removeEventFilter(&painted);
        if (withPatient && form.flexMSEntry->rows() != kLines + 1)
            std::fprintf(stderr, "the form lists %d lines, not %d\n", form.flexMSEntry->rows() - 1, kLines);
        form.discard();
        // As the program's event loop would between two openings: the window
        // goes, and what its building posted is handled. Left waiting, each
        // opening's leftovers would slow every later one.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return times;
    }

    // Notes the statements of one opening, its statements already prepared
    // (as after the program's first opening).
    void note()
    {
        connection->noted.clear();
        connection->noting = true;
        open();
        connection->noting = false;
        replay = std::make_unique<Replay>(raw, connection->noted);
    }

    double replayed()
    {
        QElapsedTimer clock;
        clock.start();
        replay->run();
        return clock.nsecsElapsed() / 1e3;
    }
};

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::GuardedApplication app(argc, argv); // the program's application object
    const int history = argc > 1 ? std::atoi(argv[1]) : 45000;
    gLocationID = QStringLiteral("20");
    gShowColorAntibioticClass = true;

    Bench small(history);
    Bench large(history * 10);
    small.open(); // the first opening prepares the statements
    small.note();
    if (qEnvironmentVariableIsSet("BENCH_SHOW"))
        small.replay->run(true);
    large.open(); // both warmed up

    // Interleaved, so that a busy moment of the machine counts against all.
    std::vector<double> total, load, shown, layer, window, replays, totalLarge, bare;
    for (int i = 0; i < kRuns; ++i) {
        const Opening o = small.open();
        total.push_back(o.total());
        load.push_back(o.load);
        shown.push_back(o.shown);
        layer.push_back(o.layer);
        window.push_back(o.window());
        replays.push_back(small.replayed());
        totalLarge.push_back(large.open().total());
        bare.push_back(small.open(false).total());
    }
    const double open = median(total), sql = median(layer), replay = median(replays);
    const double win = median(window), openLarge = median(totalLarge);
    std::printf("opening a ward request of %d lines, %d request lines in the hospital, until its first paint: "
                "%.0f us (medians of %d)\n",
                kLines, history, open, kRuns);
    std::printf("  window built and loaded: %.0f us; shown, laid out and painted: %.0f us\n", median(load),
                median(shown));
    std::printf("  in the data layer: %.0f us; the window's share (building, filling, painting): %.0f us (%.0f%%)\n",
                sql, win, 100.0 * win / open);
    std::printf("its %zu statements replayed on raw SQLite as the program runs them: %.0f us\n", small.replay->size(),
                replay);
    std::printf("the window alone (no patient, nothing listed): %.0f us\n", median(bare));
    std::printf("the same opening with %d request lines: %.0f us\n", history * 10, openLarge);
    std::printf("ratio: data layer / replay %.2f (goal <= 1.5)\n", sql / replay);
    std::printf("ratio: ten times the history / the history %.2f (goal <= 1.1)\n", openLarge / open);
    core::setSharedConnection(nullptr);
    gPatient.reset();
    gDrug.reset();
    return 0;
}
