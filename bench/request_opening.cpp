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
#include "Arguments.h"
#include "FormOpening.h"
#include "RequestHistory.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/HospitalData.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/ui/EventGuard.h"
#include "requests/frmCommEntry.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using bench::median;
using bench::NotingConnection;
using bench::Opening;
using bench::Replay;

constexpr int kLines = 30;
constexpr int kRuns = 60;
constexpr int kPatients = 10000;
const QString kPatient = QStringLiteral("24000500");

// A hospital in `folder` with `history` posted or cancelled request lines
// over its patients, and 30 lines of items in stock waiting for one patient.
std::shared_ptr<NotingConnection> hospitalWithHistory(const QString& folder, int history)
{
    auto c = bench::emptyHospital(folder);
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
        raw = bench::rawConnection(folder.path(), *connection);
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
        return bench::openOnce(form, *connection, [&] {
            if (withPatient && form.flexMSEntry->rows() != kLines + 1)
                std::fprintf(stderr, "the form lists %d lines, not %d\n", form.flexMSEntry->rows() - 1, kLines);
        });
    }

    // Notes the statements of one opening, its statements already prepared
    // (as after the program's first opening).
    void note()
    {
        replay = std::make_unique<Replay>(raw, bench::noteStatements(*connection, [this] { open(); }));
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::settleWindowBench();
    ui::GuardedApplication app(argc, argv); // the program's application object
    const int history = bench::countArgument(argc, argv, 1, 45000, "the history lines", 1, 10000000);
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
        replays.push_back(small.replay->timed());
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
    std::printf("its %zu statements (%d as SQLite runs them) replayed on raw SQLite as the program runs them: %.0f us\n",
                small.replay->size(), small.connection->sqliteRan, replay);
    std::printf("the window alone (no patient, nothing listed): %.0f us\n", median(bare));
    std::printf("the same opening with %d request lines: %.0f us\n", history * 10, openLarge);
    std::printf("ratio: data layer / replay %.2f (goal <= 1.5)\n", sql / replay);
    std::printf("ratio: ten times the history / the history %.2f (goal <= 1.1)\n", openLarge / open);
    core::setSharedConnection(nullptr);
    gPatient.reset();
    gDrug.reset();
    return 0;
}
