// Opening a ward request: the in-patient request form opened as the main
// window opens it (window built, patient and 30 waiting lines loaded, priced,
// coloured and activated) against the replay, on raw SQLite, of the very
// statements that opening sent; then the same opening on a hospital with ten
// times the request history. Prints each median and the two ratios (goals:
// at most 1.5 against the replay, at most 1.1 on the larger history).
//
//   bench/bench_request_opening [history lines]
//
// BENCH_SHOW=1 lists the statements with the time each takes on raw SQLite.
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
#include "platform/ui/Form.h"
#include "platform/ui/EventGuard.h"
#include "platform/vb/Dates.h"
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

struct Statement {
    QString sqlite;
    QVariantList params;
};

// The embedded connection, noting while asked the SQLite text of every
// statement it runs, procedures' statements included.
class NotingConnection : public db::SqliteConnection {
public:
    using db::SqliteConnection::SqliteConnection;

    db::Recordset execute(const QString& sql, const QVariantList& params = {}) override
    {
        if (noting) {
            const db::Translation t = translate(sql);
            if (t.kind == db::Translation::Kind::Statement)
                noted.push_back({t.sqlite, params});
        }
        return db::SqliteConnection::execute(sql, params);
    }
    db::Recordset sqlite(const QString& sql, const QVariantList& params = {}) override
    {
        if (noting)
            noted.push_back({sql, params});
        return db::SqliteConnection::sqlite(sql, params);
    }

    bool noting = false;
    std::vector<Statement> noted;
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

// Runs the statements on raw SQLite, reading every value of every row.
void replay(sqlite3* raw, const std::vector<Statement>& statements, bool show = false)
{
    for (const Statement& s : statements) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(raw, s.sqlite.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "replay: %s\n", sqlite3_errmsg(raw));
            continue;
        }
        for (int i = 0; i < s.params.size() && i < sqlite3_bind_parameter_count(stmt); ++i)
            bind(stmt, i + 1, s.params[i]);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int col = 0; col < sqlite3_column_count(stmt); ++col)
                if (sqlite3_column_type(stmt, col) == SQLITE_TEXT)
                    sqlite3_column_text16(stmt, col);
                else
                    sqlite3_column_double(stmt, col);
        sqlite3_finalize(stmt);
        if (show)
            std::fprintf(stderr, "%8.0f us  %s\n", clock.nsecsElapsed() / 1e3, qPrintable(s.sqlite.left(150)));
    }
}

struct Bench {
    QTemporaryDir folder;
    std::shared_ptr<NotingConnection> connection;
    std::shared_ptr<hospital::Patient> patient = std::make_shared<hospital::Patient>();
    std::shared_ptr<hospital::clsDrug> drug = std::make_shared<hospital::clsDrug>();
    sqlite3* raw = nullptr;
    std::vector<Statement> statements;

    explicit Bench(int history)
    {
        connection = hospitalWithHistory(folder.path(), history);
        patient->attach(connection);
        drug->attach(connection);
        raw = rawConnection(folder.path(), *connection);
    }
    ~Bench() { sqlite3_close_v2(raw); }

    void use()
    {
        core::setSharedConnection(connection);
        gPatient = patient;
        gDrug = drug;
    }

    // One opening as the main window makes it; its time in microseconds.
    // Without a patient the form builds its window and lists nothing.
    double open(bool withPatient = true)
    {
        use();
        auto& form = ui::defaultForm<requests::frmCommEntry>();
        form.RequestedStationID = QStringLiteral("2F");
        form.PatientID = withPatient ? kPatient : QString();
        QElapsedTimer clock;
        clock.start();
        form.show();
        const double us = clock.nsecsElapsed() / 1e3;
        if (withPatient && form.flexMSEntry->rows() != kLines + 1)
            std::fprintf(stderr, "the form lists %d lines, not %d\n", form.flexMSEntry->rows() - 1, kLines);
        form.discard();
        // As the program's event loop would between two openings: the window
        // goes, and what its building posted is handled. Left waiting, each
        // opening's leftovers would slow every later one.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return us;
    }

    void note()
    {
        connection->noted.clear();
        connection->noting = true;
        open();
        connection->noting = false;
        statements = connection->noted;
    }

    double replayed()
    {
        QElapsedTimer clock;
        clock.start();
        replay(raw, statements);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ui::GuardedApplication app(argc, argv); // the program's application object
    const int history = argc > 1 ? std::atoi(argv[1]) : 45000;
    gLocationID = QStringLiteral("20");
    gShowColorAntibioticClass = true;

    Bench small(history);
    Bench large(history * 10);
    small.note();
    if (qEnvironmentVariableIsSet("BENCH_SHOW"))
        replay(small.raw, small.statements, true);
    large.open(); // both warmed up

    // Interleaved, so that a busy moment of the machine counts against all.
    std::vector<double> opening, replays, openingLarge, window;
    for (int i = 0; i < kRuns; ++i) {
        opening.push_back(small.open());
        replays.push_back(small.replayed());
        openingLarge.push_back(large.open());
        window.push_back(small.open(false));
    }
    const double open = median(opening), replay = median(replays), openLarge = median(openingLarge);
    const double bare = median(window);
    std::printf("opening a ward request of %d lines, %d request lines in the hospital: %.0f us\n", kLines, history,
                open);
    std::printf("its %zu statements replayed on raw SQLite: %.0f us\n", small.statements.size(), replay);
    std::printf("the same opening with %d request lines: %.0f us\n", history * 10, openLarge);
    std::printf("the window alone (no patient, nothing listed): %.0f us\n", bare);
    std::printf("ratio: opening / replay %.2f (goal <= 1.5)\n", open / replay);
    std::printf("ratio: opening beyond its window / replay %.2f\n", (open - bare) / replay);
    std::printf("ratio: ten times the history / the history %.2f (goal <= 1.1)\n", openLarge / open);
    core::setSharedConnection(nullptr);
    gPatient.reset();
    gDrug.reset();
    return 0;
}
