// Opening a cash sale: the cash sale form opened as the main window opens it
// for a patient whose transcription waits (window built, patient, waiting
// lines, prescription orders and free slip and invoice numbers loaded, then
// shown and painted by the event loop), on a hospital with 200,000
// stock-card lines and on one with ten times as many, and beside it the unit
// dose form opened for the same patient on the same hospital. The history is
// shaped as a real hospital's over the tables the opening and the save read:
// ward charges and cash sales on the stock card (each cash line with its
// slip, invoice and transcription), the cash slips used, cash assessments,
// credit advices and prescription orders. The hospitals are made in the
// working folder (BENCH_DIR when set), which must be on a disk: an opening
// that wrote and synced would not show on tmpfs. Prints each median and
// their ratios (goals <= 1.10), and the write transactions the openings
// committed (goal none).
//
//   bench/bench_cash_opening [stock-card lines]
//
// BENCH_SHOW=1 lists the statements of one opening on each hospital with the
// time each takes on raw SQLite.
#include "Arguments.h"
#include "FormOpening.h"
#include "cashsales/frmEntryCash.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/SqlRunner.h"
#include "platform/ui/EventGuard.h"
#include "unitdose/frmUDEntry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <sys/vfs.h>

namespace {

constexpr int kRuns = 45;
constexpr int kPatients = 10000;
constexpr int kItems = 500;
// The demo's patient whose transcription of three generics waits, in his room.
const QString kPatient = QStringLiteral("24000103");
const QString kRoom = QStringLiteral("ICU-1");
constexpr int kWaitingLines = 3;
// The history's cash slips are numbered on from here, past the demo's.
constexpr int kFirstSlip = 1001;

// A cash-sale line of the history: ?1 lines, ?2 patients, ?3 items, ?4 the
// first slip, ?5 the clock. Three lines a slip; every fifth slip sells
// supplies (a non-drug invoice), the others medicines; each line sells one
// transcribed generic of an admitted patient, over the past year.
const QString kCashLines = QStringLiteral(
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1), "
    "s(i, slip, p, whenText) AS (SELECT i, ?4 + (i - 1) / 3, 1 + ((?4 + (i - 1) / 3) * 7919) % ?2, "
    "datetime(?5, '-' || ((?1 - i) * 525600 / ?1) || ' minutes') FROM n), "
    "c AS (SELECT i, printf('PH%08d', slip) AS slip, CASE WHEN slip % 5 = 0 THEN 'SC' || (slip / 5) "
    "ELSE 'PH' || (slip - slip / 5) END AS invoice, printf('G%05d', 1 + (i * 104729) % ?3) AS item, "
    "printf('TH%08d', i) AS request, printf('9%07d', p) AS patient, "
    "CASE p % 4 WHEN 0 THEN '201' WHEN 1 THEN '202' WHEN 2 THEN '301' ELSE 'ICU-1' END AS room, "
    "1 + i % 10 AS quantity, whenText FROM s) ");

void addCashHistory(db::SqliteConnection& c, int lines)
{
    const hospital::SqlRunner sql = hospital::runnerFor(c);
    const QVariantList values{lines, kPatients, kItems, kFirstSlip, QStringLiteral("2024-12-31 09:00:00")};
    sql(kCashLines +
            "INSERT INTO Inventory.tbInvStockCard (RevenueID, HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
            "QtyIssued, Amount, UserID, Remarks, SummaryCode, UnitDoseCode, DoctorID, LocationID, TargetLocationID, "
            "RoomID, RequestNum, PatientType, SourceKind, DocumentKind, DiscountType, isDiscounted, CustomerName, "
            "InvoiceNum, CashReportDate, Shift, isSenior, CashReference, CustomerAddress, HostID, UnitPrice) "
            "SELECT 'PH', 'CASH', slip, item, whenText, slip, quantity, 0, quantity * 4.5, 'PH001', '', '*', 'D', "
            "'PH001', '20', '', 'OP', request, 'O', 0, 1, '', 0, 'PATIENT' || patient, invoice, "
            "strftime('%m/%d/%Y', whenText), 1 + i % 3, 0, '', '', 'PHARMA-01', 4.5 FROM c",
        values);
    sql(kCashLines + "INSERT INTO Inventory.tbPharmaCashStockCard (CISlip, ItemID, TransDate) "
                     "SELECT slip, item, whenText FROM c",
        values);
    sql(kCashLines +
            "INSERT INTO Inventory.tbInvTranscription (RequestNum, IdNum, RoomID, RevenueID, GenericID, Quantity, "
            "Dosage, Remarks, TransDate) SELECT request, patient, room, 'PH', CAST(1 + i % 40 AS TEXT), quantity, "
            "'OD', '', datetime(whenText, '-1 hours') FROM c",
        values);
    sql(kCashLines +
            "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
            "HospNum, DoctorID, UnitPrice, Discount, Rate, Shift, TransDate, ORNumber, ORDate) "
            "SELECT printf('AS%08d', i / 2), 'PATIENT' || patient, item, 'PH', quantity, quantity * 4.5, 'PH001', "
            "patient, 'CASH', 'D002', 4.5, 0, 0, CAST(1 + i % 3 AS TEXT), whenText, printf('OR%08d', i / 2), "
            "datetime(whenText, '+20 minutes') FROM c",
        values);
    sql(kCashLines +
            "INSERT INTO Billing.tbCashCreditAdvise (RevenueID, TransDate, ORNumber, AdviseNo, Payee, ItemID, "
            "UnitPrice, Quantity, Amount, UserID, RecordStatus) SELECT 'PH', datetime(whenText, '+1 days'), slip, "
            "'PH' || (i / 40), 'PATIENT' || patient, item, 4.5, 1, 4.5, 'PH001', 'P' FROM c WHERE i % 40 = 0",
        values);
    sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
            "INSERT OR IGNORE INTO Inventory.tbInvPrescriptionOrders (IdNum, Orders, UserID, OrderDate) "
            "SELECT printf('9%07d', i), 'As ordered by the attending physician.', 'PH001', ?2 FROM n"),
        {kPatients, values.last()});
    // The counters stand past the history's numbers, as a hospital's do.
    const qint64 lastSlip = kFirstSlip + (lines - 1) / 3;
    sql(QStringLiteral("INSERT OR REPLACE INTO Inventory.tbPharmaCounter (CounterName, NextNumber, Prefix, Suffix, "
                       "Digits) VALUES ('CashSlip', ?1, '', '', 0), ('CashDrugInvoice', ?2, '', '', 0), "
                       "('CashNonDrugInvoice', ?3, '', '', 0)"),
        {lastSlip + 1, lastSlip - lastSlip / 5 + 1, lastSlip / 5 + 1});
}

// The demo hospital in `folder` with `lines` stock-card lines of history: a
// quarter of them cash sales, the rest the wards' charges of a generated
// hospital of 10,000 admissions. The indexes are made after the rows (each
// sorted once, not kept up row by row), then the planner's statistics
// gathered, as the program's generated hospitals have them. The stock card's
// index by item and location stays: the generator's opening counts read the
// card by it, which without it would read the whole card once per item.
std::shared_ptr<bench::NotingConnection> hospitalWithHistory(const QString& folder, int lines)
{
    auto c = bench::emptyHospital(folder);
    const int timeout = c->commandTimeout();
    c->setCommandTimeout(0); // nobody waits on the filling
    hospital::loadDemoData(*c);
    for (const QString& name : db::TsqlTranslator::databases()) {
        const db::Recordset indexes = c->sqlite(
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                           "AND name <> 'ixStockCardItem'")
                .arg(name));
        for (const QVector<QVariant>& index : indexes.rows())
            c->sqlite(QStringLiteral("DROP INDEX \"%1\".\"%2\"").arg(name, index[0].toString()));
    }
    addCashHistory(*c, lines / 4);
    hospital::GenerateOptions o;
    o.patients = kPatients;
    o.items = kItems;
    o.requests = 0;
    o.stockCardLines = lines - lines / 4;
    hospital::generate(*c, o);
    hospital::createSchema(*c); // the indexes again
    hospital::gatherStatistics(*c);
    c->setCommandTimeout(timeout);
    return c;
}

// Where the hospitals are made: BENCH_DIR, else the working folder.
QString benchFolder()
{
    const QString dir = bench::folderFromEnvironment("BENCH_DIR", QDir::currentPath());
    return QDir(dir).filePath(QStringLiteral("bench-cash-opening-XXXXXX"));
}

// True when the folder is on a RAM file system, where nothing reaches a disk.
bool onTmpfs(const QString& folder)
{
    struct statfs fs{};
    constexpr long kTmpfsMagic = 0x01021994;
    return statfs(QFile::encodeName(folder).constData(), &fs) == 0 && long(fs.f_type) == kTmpfsMagic;
}

int noteCommit(void* commits)
{
    ++*static_cast<int*>(commits);
    return 0;
}

struct Hospital {
    QTemporaryDir folder{benchFolder()};
    std::shared_ptr<bench::NotingConnection> connection;
    std::shared_ptr<hospital::Patient> patient = std::make_shared<hospital::Patient>();
    std::shared_ptr<hospital::CashNumbers> numbers = std::make_shared<hospital::CashNumbers>();
    std::shared_ptr<hospital::CashDate> date = std::make_shared<hospital::CashDate>();
    std::shared_ptr<hospital::clsDrug> drug = std::make_shared<hospital::clsDrug>();
    int commits = 0; // write transactions committed while opening

    explicit Hospital(int lines)
    {
        QElapsedTimer clock;
        clock.start();
        connection = hospitalWithHistory(folder.path(), lines);
        std::fprintf(stderr, "a hospital with %d stock-card lines made in %.1f s\n", lines, clock.elapsed() / 1e3);
        patient->attach(connection);
        numbers->attach(connection);
        date->attach(connection);
        drug->attach(connection);
        sqlite3_commit_hook(connection->handle(), noteCommit, &commits);
    }
    ~Hospital() { sqlite3_commit_hook(connection->handle(), nullptr, nullptr); }

    // One opening as the main window makes it, until its first paint.
    bench::Opening open()
    {
        core::setSharedConnection(connection);
        gPatient = patient;
        gCashNumbers = numbers;
        gCashDate = date;
        auto& form = ui::defaultForm<cashsales::frmEntryCash>();
        form.RoomID = kRoom;
        form.IDNum = kPatient;
        form.EntrySaved = false;
        return bench::openOnce(form, *connection, [&form] {
            if (form.lines().size() != kWaitingLines)
                std::fprintf(stderr, "the form lists %zu lines, not %d\n", form.lines().size(), kWaitingLines);
        });
    }

    // The unit dose form opened for the same patient, as the main window opens it.
    bench::Opening openUnitDose()
    {
        core::setSharedConnection(connection);
        gPatient = patient;
        gDrug = drug;
        auto& form = ui::defaultForm<unitdose::frmUDEntry>();
        form.PatientID = kPatient;
        return bench::openOnce(form, *connection, [&form] {
            if (!form.patientLoaded())
                std::fprintf(stderr, "the unit dose form did not load the patient\n");
        });
    }

    // Lists the statements of one opening with their times on raw SQLite.
    void show(int lines)
    {
        sqlite3* raw = bench::rawConnection(folder.path(), *connection);
        {
            bench::Replay replay(raw, bench::noteStatements(*connection, [this] { open(); }));
            replay.run(); // prepared and cached once, as in the program
            std::fprintf(stderr, "the opening's %zu statements (%d as SQLite runs them) with %d stock-card lines:\n",
                         replay.size(), connection->sqliteRan, lines);
            replay.run(true);
        }
        sqlite3_close_v2(raw);
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::settleWindowBench();
    ui::GuardedApplication app(argc, argv); // the program's application object
    const int lines = bench::countArgument(argc, argv, 1, 200000, "the stock-card lines", 1, 10000000);
    gLocationID = QStringLiteral("20");

    Hospital small(lines);
    Hospital large(lines * 10);
    if (onTmpfs(small.folder.path()))
        std::fprintf(stderr, "warning: %s is on tmpfs; set BENCH_DIR to a folder on a disk\n",
                     qPrintable(small.folder.path()));
    small.open(); // the first openings prepare the statements
    large.open();
    small.openUnitDose();
    small.commits = large.commits = 0;
    if (qEnvironmentVariableIsSet("BENCH_SHOW")) {
        small.show(lines);
        large.show(lines * 10);
    }

    // Interleaved, so that a busy moment of the machine counts against both.
    std::vector<double> total, layer, totalLarge, layerLarge, unitDose, unitDoseLayer;
    int cashCommits = 0;
    for (int i = 0; i < kRuns; ++i) {
        const bench::Opening s = small.open();
        total.push_back(s.total());
        layer.push_back(s.layer);
        const bench::Opening l = large.open();
        totalLarge.push_back(l.total());
        layerLarge.push_back(l.layer);
        cashCommits = small.commits + large.commits;
        const bench::Opening u = small.openUnitDose();
        unitDose.push_back(u.total());
        unitDoseLayer.push_back(u.layer);
    }
    const int unitDoseCommits = small.commits + large.commits - cashCommits;
    const double open = bench::median(total), openLarge = bench::median(totalLarge);
    std::printf("opening a cash sale of %d waiting lines, until its first paint (medians of %d):\n", kWaitingLines,
                kRuns);
    std::printf("  with %d stock-card lines: %.0f us (in the data layer %.0f us)\n", lines, open, bench::median(layer));
    std::printf("  with %d stock-card lines: %.0f us (in the data layer %.0f us)\n", lines * 10, openLarge,
                bench::median(layerLarge));
    std::printf("ratio: ten times the history / the history %.2f (goal <= 1.10)\n", openLarge / open);
    const double unitDoseOpen = bench::median(unitDose);
    std::printf("opening the unit dose form for the same patient, with %d stock-card lines: %.0f us (in the data "
                "layer %.0f us)\n",
                lines, unitDoseOpen, bench::median(unitDoseLayer));
    std::printf("ratio: the cash sale / the unit dose %.2f (goal <= 1.10)\n", open / unitDoseOpen);
    std::printf("write transactions committed: by %d cash sale openings %d, by %d unit dose openings %d (goal 0)\n",
                kRuns * 2, cashCommits, kRuns, unitDoseCommits);
    core::setSharedConnection(nullptr);
    gPatient.reset();
    gCashNumbers.reset();
    gCashDate.reset();
    gDrug.reset();
    return 0;
}
