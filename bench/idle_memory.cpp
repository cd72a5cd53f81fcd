// The main window left alone for a working day: every timer and blink of the
// window fires as often as it would in 8 hours, on a simulated clock that runs
// through the day in a minute or so, and the window repaints what changed.
// Prints the resident memory after the first simulated hour and at the end:
// an idle workstation must not grow.
//
//   bench/bench_idle_memory [hours [timer to leave out]...]
#include "Arguments.h"
#include "DemoMainWindow.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "platform/vb/MsgBox.h"
#include "shell/frmPharma.h"

#include "platform/ui/Blink.h"
#include "platform/ui/EventGuard.h"

#include <QApplication>
#include <QMap>
#include <QTimer>
#include <QTimerEvent>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Fires a timer now, as its own time-out would.
void fire(QTimer* timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    ui::GuardedApplication app(argc, argv); // the program's application object
    bool given = true;
    const double hours = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble(&given) : 8;
    if (!given || hours <= 0 || hours > 24 * 365)
        bench::stopWith(QStringLiteral("%1: the hours must be a number above 0, not \"%2\"")
                            .arg(QString::fromLocal8Bit(argv[0]), QString::fromLocal8Bit(argv[1])));
    QStringList leftOut; // to find which timer grows, when one does
    for (int i = 2; i < argc; ++i) leftOut << QString::fromLocal8Bit(argv[i]);
    bench::CountingBoxes boxes;
    vb::setMessageBoxPresenter(&boxes);

    // The demo hospital, with pending work of every kind so that the
    // indicators blink all day, and a return waiting for the communication button.
    auto connection = bench::demoSession();
    connection->sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, TransDate, "
                                      "HospNum, IDNum, RevenueID, QtyR) "
                                      "SELECT 'CM0001', ItemID, '2024-07-03 08:00:00', HospNum, IDNum, 'PH', 1 "
                                      "FROM Station.tbNurseCommunicationFile LIMIT 1"));
    auto window = bench::shownMainWindow();

    // The auto-lock would lock an idle screen; the day runs without it.
    QTimer* autoLock = window->timer(QStringLiteral("TimerAutoLock"));
    autoLock->stop();

    constexpr qint64 kStepMs = 50; // the shortest interval of the window's timers
    const qint64 dayMs = qint64(hours * 3600 * 1000);
    QHash<QTimer*, qint64> due;
    QMap<QString, int> fired;
    long afterFirstHour = 0;
    std::printf("simulating %.1f hours of the idle main window\n", hours);
    for (qint64 now = 0; now <= dayMs; now += kStepMs) {
        for (QTimer* t : window->findChildren<QTimer*>()) {
            if (!t->isActive() || t == autoLock || leftOut.contains(t->objectName())) {
                due.remove(t);
                continue;
            }
            auto it = due.find(t);
            if (it == due.end()) {
                due.insert(t, now + t->interval());
            } else if (now >= *it) {
                *it = now + t->interval();
                fire(t);
                ++fired[t->objectName()];
            }
        }
        // The blinks step on their own clock's multiples, as it steps them.
        for (ui::Blink* b : window->findChildren<ui::Blink*>())
            if (b->isStepping() && b->interval() > 0 && now % b->interval() == 0 && !leftOut.contains(b->objectName())) {
                emit b->timeout();
                ++fired[b->objectName()];
            }
        if (now % 1000 == 0) QCoreApplication::processEvents(); // paints what changed, once a second
        if (now == 3600 * 1000 || (hours < 1 && now == 0)) afterFirstHour = residentKb();
        if (now % (3600 * 1000) == 0)
            std::printf("  %5.1f h  resident %7.1f MB\n", now / 3600000.0, residentKb() / 1024.0);
    }
    const long end = residentKb();
    std::printf("growth after the first hour: %.2f MB over %.1f hours (%.3f MB an hour); %d message box(es)\n",
                (end - afterFirstHour) / 1024.0, hours - 1, (end - afterFirstHour) / 1024.0 / std::max(1.0, hours - 1),
                boxes.shown);
    std::printf("timers fired:");
    for (auto it = fired.cbegin(); it != fired.cend(); ++it) std::printf(" %s %d", qPrintable(it.key()), it.value());
    std::printf("\n");
    for (QTimer* t : window->findChildren<QTimer*>()) t->stop();
    return 0;
}
