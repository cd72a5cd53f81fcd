// A patient's waiting ward requests, as a request form lists them when it
// opens, on a hospital with a year of request history and on one with ten
// times as much. The waiting lines have indexes of their own, so the list
// must cost the same on both: prints each median and their ratio (goal <= 1.1).
//
//   bench/bench_pending_list [history lines]
#include "Arguments.h"
#include "RequestHistory.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPatients = 10000;
constexpr int kRuns = 300;

// A hospital with `history` posted or cancelled request lines over its
// patients, and 30 lines waiting for one of them.
std::shared_ptr<db::SqliteConnection> hospitalWithHistory(int history)
{
    hospital::registerProcedures();
    auto c = std::make_shared<db::SqliteConnection>(QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=BENCH"));
    hospital::createSchema(*c);
    addRequestHistory(*c, history, kPatients);
    c->sqlite(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
        "INSERT INTO Station.tbNurseCommunicationFile (IDNum, ItemID, Quantity, RevenueID, StationID, PatientType, "
        "RequestDate) SELECT '24000500', printf('G%05d', i), 1, 'PH', '2F', 'I', '2024-12-31 08:00:00' FROM n"));
    hospital::gatherStatistics(*c);
    return c;
}

// The median time of the patient's list, in microseconds.
double medianListTime(const std::shared_ptr<db::SqliteConnection>& c)
{
    hospital::clsDrug drug;
    drug.attach(c);
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        const db::Recordset rs = drug.Drug().ListPendingRequests(QStringLiteral("24000500"), QStringLiteral("2F"));
        times.push_back(clock.nsecsElapsed() / 1e3);
        if (rs.recordCount() != 30) std::fprintf(stderr, "the list holds %ld lines, not 30\n", rs.recordCount());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    QCoreApplication app(argc, argv);
    const int history = bench::countArgument(argc, argv, 1, 45000, "the history lines", 1, 10000000);
    const auto smallHospital = hospitalWithHistory(history);
    const auto largeHospital = hospitalWithHistory(history * 10);
    // Interleaved, the better of two rounds each, so that a busy moment of
    // the machine does not count against one side.
    double small = medianListTime(smallHospital), large = medianListTime(largeHospital);
    small = std::min(small, medianListTime(smallHospital));
    large = std::min(large, medianListTime(largeHospital));
    std::printf("a patient's 30 waiting lines: %.0f us with %d lines of history, %.0f us with %d\n", small, history,
                large, history * 10);
    std::printf("ratio:       ten times the history / the history %.2f (goal <= 1.1)\n", large / small);
    return 0;
}
