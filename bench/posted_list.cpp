// A patient's years in a posted list: the in-patient list of the demo's
// CRUZ, JUAN (24000101) with some 215,000 lines of history, on a hospital in
// a folder on the disk. Prints the resident memory before the list opens,
// while it shows the lines and after it closed (the goals: at most 1 kB a
// line while shown; after closing, within a tenth of what the list took of
// where it began), the time from the look-up to the filled list, and, from a
// progress presenter that notes the real time of every step (the progress
// window paints and takes Esc only at those steps), each phase's steps and
// the longest gap between two steps: the longest Esc goes unanswered (goal:
// at most 0.5 s on a busy machine, 0.25 s on a quiet one).
//
// BENCH_KEEP=1 keeps the hospital it made, to open it in the program.
//
//   bench/bench_posted_list [lines]      e.g. 215000
#include "Arguments.h"
#include "DemoSession.h"
#include "Resident.h"
#include "StepTimes.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/ui/Form.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "posted/frmListPosted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vb::settleHeap();
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    const int lines = bench::countArgument(argc, argv, 1, 215000, "the lines");
    {
        QTemporaryDir folder(QDir(bench::folderFromEnvironment("BENCH_DIR", QDir::currentPath()))
                                 .filePath(QStringLiteral("bench_posted_list-XXXXXX")));
        if (qEnvironmentVariableIntValue("BENCH_KEEP") == 1) {
            folder.setAutoRemove(false);
            std::printf("the hospital is kept in %s\n", qPrintable(folder.path()));
        }
        {
            // The admission's losartan issue again and again, a slip a line.
            auto made = hospital::createDemoDatabase(folder.path());
            made->sqlite(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
                " Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, "
                " SummaryCode, SourceKind, IssuerID, VerifyID, HostID, UnitPrice, AccountNum) "
                "SELECT s.HospNum, s.IdNum, s.ItemID, datetime(s.TransDate, '-' || (n.i / 40) || ' hours'), "
                " printf('%07d', 100000 + n.i / 3), 1 + n.i % 30, 0, 13.79 * (1 + n.i % 30), s.UserID, s.DosageID, "
                " s.DoctorID, s.LocationID, s.TargetLocationID, s.RoomID, s.Shift, s.RevenueID, s.SummaryCode, "
                " s.SourceKind, s.IssuerID, s.VerifyID, s.HostID, 13.79, s.AccountNum "
                "FROM n, (SELECT * FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' LIMIT 1) s"),
                {lines});
        }
        auto connection = hospital::openFolder(folder.path());
        bench::logInOn(connection);
        gOptionsSeniorDiscount = 20;
        bench::CountingBoxes boxes;
        vb::setMessageBoxPresenter(&boxes);
        bench::StepTimes steps(true);

        auto& list = ui::defaultForm<posted::frmListPosted>();
        list.IDNum.clear();
        list.load();
        list.window()->show();
        settle();
        vb::releaseFreedHeap();
        const long before = bench::residentKiB();

        QElapsedTimer timer;
        timer.start();
        list.txtFind->setText(QStringLiteral("24000101"));
        list.cmdFind_Click();
        const qint64 filledMs = timer.elapsed();
        settle();
        const long shown = bench::residentKiB();
        const int listed = int(list.lines().size());

        list.unload();
        settle();
        const long after = bench::residentKiB();

        std::printf("%d lines listed in %.2f s\n", listed, filledMs / 1000.0);
        steps.print();
        const double perLine = listed > 0 ? (shown - before) * 1024.0 / listed : 0;
        std::printf("resident memory: before %.1f MB, shown %.1f MB (%.0f bytes a line; goal <= 1024), after closing "
                    "%.1f MB (%.1f MB above before; goal <= %.1f MB, a tenth of what the list took)\n",
                    before / 1024.0, shown / 1024.0, perLine, after / 1024.0, (after - before) / 1024.0,
                    (shown - before) / 10240.0);
        vb::setMessageBoxPresenter(nullptr);
    }
    return 0;
}
