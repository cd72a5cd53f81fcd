// A busy ward round on the embedded database (tests/support/WardRound.h):
// sixteen workstations, each a process of its own, started at once on one
// hospital folder; each takes 100 slip numbers in saves of their own, then
// posts 25 slips of 5 lines each. Prints the saves, those refused (goal:
// none), any other error, the longest a save took from its start to its
// commit (its wait for its turn at the one writer included; a save waits up
// to a minute there) and the whole round's time. The hospital is made in the
// working folder (`BENCH_DIR=DIR` for another), on a disk as a workstation's.
//
//   build/bench/bench_ward_round [workstations] [takes] [postings] [lines]
#include "Arguments.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Dates.h"
#include "support/WardRound.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    testsupport::WardRound round;
    round.workstations = bench::countArgument(argc, argv, 1, round.workstations, "the workstations", 1, 64);
    round.takes = bench::countArgument(argc, argv, 2, round.takes, "the takes", 0);
    round.postings = bench::countArgument(argc, argv, 3, round.postings, "the postings", 0);
    round.lines = bench::countArgument(argc, argv, 4, round.lines, "the lines of a posting");
    QTemporaryDir dir(QDir(bench::folderFromEnvironment("BENCH_DIR", QDir::currentPath()))
                          .filePath(QStringLiteral("bench-ward-round-XXXXXX")));
    const auto connectionFor = [&dir](const QString& host) {
        return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2").arg(dir.path(), host);
    };
    hospital::registerProcedures();
    {
        db::SqliteConnection made(connectionFor(QStringLiteral("BENCH")), db::SqliteConnection::OpenMode::Create);
        hospital::createSchema(made);
    }
    const testsupport::WardRoundResult r = testsupport::runWardRound(round, connectionFor);
    std::printf("%d workstations x %d takes and %d postings of %d lines: %d saved, %d refused (goal: none), "
                "%lld other errors\n",
                round.workstations, round.takes, round.postings, round.lines, r.saves, r.refused,
                qint64(r.errors.size()));
    for (const QString& error : r.errors)
        std::printf("  %s\n", qPrintable(error));
    std::printf("longest save %.2f s (its wait for its turn included), the round %.1f s\n", r.longestSaveMs / 1000.0,
                r.elapsedMs / 1000.0);
    return r.refused == 0 && r.errors.isEmpty() ? 0 : 1;
}
