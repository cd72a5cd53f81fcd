// The main window at rest, on the real clock: the processor time the
// program's own process takes while nobody touches it, for a while with its
// indicators blinking (pending requests in and out, the package request,
// critical stocks and expiring drugs, a return waiting for the communication
// button, the two characters announcing) and a while with nothing to show
// (no pending work: only the polls and the idle lock's check run). Each side runs in a process of its
// own, the first seconds left out; its processor time (user and system,
// getrusage) over the wall time, as a share of one core. Goals: at most 1 %
// while the indicators blink, at most 0.2 % while nothing does. It also
// counts the event loop's wake-ups (the timers' ticks), the threads' sleeps
// (voluntary context switches) and the blinks taking steps.
//
//   bench/bench_idle_cpu [seconds]        300 unless given (five minutes a side)
//
// With QT_QPA_PLATFORM unset the window is drawn offscreen; under an X
// server (QT_QPA_PLATFORM=xcb) the paints go to the screen as on a workstation.
#include "Arguments.h"
#include "DemoMainWindow.h"
#include "core/FeatureSwitches.h"
#include "platform/ui/Blink.h"
#include "platform/ui/EventGuard.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "session/IdleLock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr char kSideFlag[] = "--side";
constexpr int kSettleSeconds = 5;

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The times the process's threads went to sleep and were woken (the event
// loop's, the X connection's reader's): on a virtual machine each costs more
// than a blink's painting.
long sleeps()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// Counts the event loop's wake-ups.
class Wakes : public QObject {
public:
    Wakes()
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, this, [this] { ++count; });
    }
    long count = 0;
};

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One side, in its own process: prints "side SHARE WAKES BLINKS".
int side(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap();
    ui::GuardedApplication app(argc, argv);
    const bool blinking = std::strcmp(argv[2], "blinking") == 0;
    const int seconds = bench::countArgument(argc, argv, 3, 300, "the seconds", 1, 24 * 3600);
    bench::CountingBoxes boxes;
    vb::setMessageBoxPresenter(&boxes);
    auto connection = bench::demoSession();
    if (blinking) {
        // Every indicator has its work: the demo's pending requests and
        // discharge notice, and besides them a package request, an item
        // below its minimum, one expiring, and a return to confirm.
        connection->sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, "
                                          "TransDate, HospNum, IDNum, RevenueID, QtyR) SELECT 'CM0001', ItemID, "
                                          "'2024-07-03 08:00:00', HospNum, IDNum, 'PH', 1 "
                                          "FROM Station.tbNurseCommunicationFile LIMIT 1"));
        connection->sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaPackageRequest (ChargeSlip, RevenueID, "
                                          "RequestDate) VALUES ('P1', 'PH', datetime('now'))"));
        connection->sqlite(QStringLiteral("UPDATE Inventory.tbInvent SET MinStockLevel = OnHand + 5"));
        for (const QString& key : {core::SwitchCriticalStockAlert, core::SwitchExpiringDrugAlert})
            connection->sqlite(QStringLiteral("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) "
                                              "VALUES (?, 1)"),
                               {key});
    } else {
        // Nothing waits: no request, notice, return or package request, and
        // the stock alerts are off.
        for (const QString& key : {core::SwitchCriticalStockAlert, core::SwitchExpiringDrugAlert})
            connection->sqlite(QStringLiteral("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) "
                                              "VALUES (?, 0)"),
                               {key});
        for (const char* table : {"Station.tbNurseCommunicationFile", "Station.tbNurseDischargeNotice",
                                  "Inventory.tbPharmaCommunication", "Inventory.tbPharmaPackageRequest",
                                  "Station.tbNurseHomeMeds"})
            connection->sqlite(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    auto window = bench::shownMainWindow();
    // The idle lock checks as in the program, its limit past the run (it
    // would lock the idle screen).
    window->idleLock().IdleTimeLimit = 7 * 24 * 3600;
    runFor(kSettleSeconds * 1000); // the first polls and paints
    // BENCH_IDLE_WITHOUT=NAME,...: those blinks (by their own name or their
    // widget's: timerB, Timer2, agtPeedy, ...) left still, to see what each costs.
    const QStringList without = qEnvironmentVariable("BENCH_IDLE_WITHOUT").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QWidget* top : QApplication::topLevelWidgets())
        for (ui::Blink* b : top->findChildren<ui::Blink*>())
            if (without.contains(QStringLiteral("*")) || without.contains(b->objectName())
                || (b->parent() && without.contains(b->parent()->objectName())))
                b->setInterval(24 * 3600 * 1000);
    Wakes wakes;
    const int blinks = ui::Blink::running();
    QElapsedTimer wall;
    wall.start();
    const double before = processorSeconds();
    const long sleptBefore = sleeps();
    runFor(seconds * 1000);
    const double used = processorSeconds() - before;
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const double share = 100.0 * used / elapsed;
    std::printf("side %.3f %.1f %d %d %.1f\n", share, wakes.count / elapsed, blinks, ui::Blink::running(),
                (sleeps() - sleptBefore) / elapsed);
    std::fflush(stdout);
    std::_Exit(0);
}

struct Side {
    double share = -1;
    double wakesPerSecond = 0;
    int blinksAtStart = 0;
    int blinksAtEnd = 0;
    double sleepsPerSecond = 0;
};

Side runSide(const char* name, int seconds)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(kSideFlag), QString::fromLatin1(name), QString::number(seconds)});
    p.waitForFinished((seconds + 120) * 1000);
    const QStringList said = QString::fromLocal8Bit(p.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    Side s;
    if (said.size() == 6 && said[0] == QLatin1String("side")) {
        s.share = said[1].toDouble();
        s.wakesPerSecond = said[2].toDouble();
        s.blinksAtStart = said[3].toInt();
        s.blinksAtEnd = said[4].toInt();
        s.sleepsPerSecond = said[5].toDouble();
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 3 && std::strcmp(argv[1], kSideFlag) == 0)
        return side(argc, argv);
    QCoreApplication app(argc, argv);
    const int seconds = bench::countArgument(argc, argv, 1, 300, "the seconds", 1, 24 * 3600);
    std::printf("the main window at rest for %d s a side (%s), the first %d s left out\n", seconds,
                qgetenv("QT_QPA_PLATFORM").constData(), kSettleSeconds);
    const struct {
        const char* name;
        double goal;
    } sides[] = {{"blinking", 1.0}, {"still", 0.2}};
    bool failed = false;
    for (const auto& s : sides) {
        const Side measured = runSide(s.name, seconds);
        if (measured.share < 0) {
            std::printf("%-8s  the side did not finish\n", s.name);
            failed = true;
            continue;
        }
        std::printf("%-8s  %.3f %% of a core (goal <= %.1f %%)%s; %.1f wake-ups a second, %.1f sleeps a second; "
                    "blinks stepping %d at the start, %d at the end\n",
                    s.name, measured.share, s.goal, measured.share <= s.goal ? "" : "  OVER", measured.wakesPerSecond,
                    measured.sleepsPerSecond, measured.blinksAtStart, measured.blinksAtEnd);
    }
    return failed ? 1 : 0;
}
