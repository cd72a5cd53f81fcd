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
//   bench/bench_posted_list [lines]      e.g. 215000
#include "Arguments.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "platform/vb/MsgBox.h"
#include "posted/frmListPosted.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {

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

// A message box would wait for a person: say it and go on.
class SaidBoxes final : public vb::MessageBoxPresenter {
public:
    int show(const QString& prompt, int, const QString&) override
    {
        std::fprintf(stderr, "message box: %s\n", qPrintable(prompt));
        return vb::vbOK;
    }
};

// The progress window, with the real time of each step noted by the phase
// its words name (the figures in them taken out).
class StepTimes : public ui::ProgressPresenter {
public:
    StepTimes() : window_(ui::makeProgressWindow()), previous_(ui::setProgressPresenter(this)) {}
    ~StepTimes() override { ui::setProgressPresenter(previous_); }

    void begin(const QString& what) override
    {
        window_->begin(what);
        clock_.start();
        last_ = -1;
    }
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        const qint64 now = clock_.elapsed();
        static const QRegularExpression figures(QStringLiteral("[0-9][0-9,]*"));
        const QString phase = QString(step.detail).replace(figures, QStringLiteral("N"));
        Phase& p = phases_[order(phase)];
        p.name = phase;
        if (p.steps == 0)
            p.first = now;
        if (last_ >= 0)
            p.longestGap = std::max(p.longestGap, now - last_);
        if (last_ >= 0 && now - last_ > longest_) {
            longest_ = now - last_;
            longestBetween_ = lastSaid_ + QStringLiteral("\" and \"") + step.detail;
        }
        p.last = now;
        ++p.steps;
        const bool goOn = window_->advance(step, elapsedMs);
        last_ = clock_.elapsed();
        lastSaid_ = step.detail;
        return goOn;
    }
    void end() override { window_->end(); }

    void print() const
    {
        std::printf("%-46s %8s %12s %10s\n", "phase", "steps", "longest gap", "time");
        qint64 longest = 0;
        for (const Phase& p : phases_) {
            std::printf("%-46s %8lld %9lld ms %7lld ms\n", qPrintable(p.name.left(46)), p.steps, p.longestGap,
                        p.last - p.first);
            longest = std::max(longest, p.longestGap);
        }
        std::printf("longest gap between two steps: %lld ms (goal <= 500 on a busy machine, <= 250 on a quiet one), "
                    "between \"%s\"\n",
                    longest, qPrintable(longestBetween_));
    }

private:
    struct Phase {
        QString name;
        qint64 steps = 0;
        qint64 first = 0;
        qint64 last = 0;
        qint64 longestGap = 0; // since the step before, whichever phase it was
    };
    int order(const QString& phase)
    {
        const int at = int(names_.indexOf(phase));
        if (at >= 0)
            return at;
        names_.append(phase);
        return int(names_.size()) - 1;
    }

    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_;
    QStringList names_;
    QMap<int, Phase> phases_;
    QElapsedTimer clock_;
    qint64 last_ = -1;
    qint64 longest_ = -1;
    QString lastSaid_;
    QString longestBetween_;
};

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
        core::setSharedConnection(connection);
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gOptionsSeniorDiscount = 20;
        for (const core::ComponentSlot& slot : core::componentTable()) {
            if (slot.connectionStep == 0)
                continue;
            std::shared_ptr<hospital::Component> component =
                hospital::ComponentFactory::instance().create(QString::fromLatin1(slot.className));
            component->attach(connection);
            core::setComponentObject(QString::fromLatin1(slot.global), component);
        }
        SaidBoxes boxes;
        vb::setMessageBoxPresenter(&boxes);
        StepTimes steps;

        auto& list = ui::defaultForm<posted::frmListPosted>();
        list.IDNum.clear();
        list.load();
        list.window()->show();
        settle();
        vb::releaseFreedHeap();
        const long before = residentKiB();

        QElapsedTimer timer;
        timer.start();
        list.txtFind->setText(QStringLiteral("24000101"));
        list.cmdFind_Click();
        const qint64 filledMs = timer.elapsed();
        settle();
        const long shown = residentKiB();
        const int listed = int(list.lines().size());

        list.unload();
        settle();
        const long after = residentKiB();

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
