// The round trips of the program's main actions: for each, the statements it
// sends through the connection (the outermost: a procedure is one trip, its
// own statements the server's), and its time with every statement delayed by
// 1 ms and by 20 ms before it goes out, as a hospital's server a LAN or a slow
// link away would (db::RoundTripWatcher). The actions run on the demo
// hospital in a folder of its own, after the program's own log-in:
//   - the log-in to the main window (in a process of its own for each delay);
//   - the main window's In-Patient > All list, from the click to the paint;
//   - a minute of the main window's polling, its timers fired on a simulated
//     clock (each poll's statements);
//   - the ward request forms (in-patient, out-patient) and the unit dose form
//     opened with 1, 10 and 30 waiting lines, each saved (Save) and saved
//     and printed (Print/Save) with as many;
//   - the forms whose lines the pharmacist types (TypedForms.h: the manual
//     postings, the company mark-up, employee's medicines, the cash
//     assessment, the returns by credit memo, the credit advice of a cash
//     receipt) opened with their patient typed, and saved and printed with
//     1, 10 and 30 lines typed; the cash sale of a transcription opened with
//     1, 10 and 30 transcribed lines, each line's product picked, and
//     printed; the surcharge opened and assessed;
//   - a report of 10,000 lines read and laid out as the report viewer does.
// Goals: no read grows with the lines (the statements of 10 and of 30 lines
// differ only by the per-line calls a save makes); every opening within 0.3 s
// and every save within 1 s at 20 ms a statement; each poll within one
// statement. Each save is printed as statements = a + b x lines, b the calls
// asked a line and any more. Each action runs three times (no delay, 1 ms,
// 20 ms): an action that could not be done (its Save disabled) or a run whose
// statements differ from the first fails the bench (exit 1), a sentence each.
//
//   bench/bench_round_trips
//
// BENCH_SHOW=1 lists each action's statements by name (the verb and the
// tables or procedure, never a value) with how often each is sent;
// BENCH_SHOW=2 lists them as sent (their values are bound, never in the text);
// BENCH_ONLY=TEXT measures only the forms whose names hold the text;
// BENCH_README=README.md writes the README's table of the actions' statements
// and times from this run.
#include "Arguments.h"
#include "RoundTripTable.h"
#include "TypedForms.h"
#include "app/ProgramStartup.h"
#include "app/Startup.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/LoginDialog.h"
#include "hospital/db/HospitalData.h"
#include "hospital/db/HospitalDatabase.h"
#include "assessment/frmSurcharge.h"
#include "homemeds/frmCommEntryPres.h"
#include "platform/db/RoundTrips.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/StatementName.h"
#include "platform/report/Document.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "platform/vb/MsgBox.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/frmPostReturn.h"
#include "session/frmShift.h"
#include "shell/PendingWorkPolling.h"
#include "shell/frmPharma.h"
#include "support/UserInput.h"
#include "unitdose/frmUDEntry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTimerEvent>
#include <QTreeWidgetItem>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::benchItem;
using bench::benchItemName;
using bench::kInpatient;
using bench::kOutpatient;
using bench::kReturningPatient;
using bench::TypedForm;

constexpr int kDelaysMs[] = {1, 20};
constexpr int kLineCounts[] = {1, 10, 30};
constexpr char kLoginFlag[] = "--log-in-sample";

// Counts the round trips and waits before each as the network would.
class SlowNetwork final : public db::RoundTripWatcher {
public:
    void sending(const QString& statement) override
    {
        ++count;
        if (noting)
            sent << statement;
        if (delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    }
    void reset(int delay)
    {
        delayMs = delay;
        count = 0;
        sent.clear();
    }
    int delayMs = 0;
    int count = 0;
    bool noting = false;
    QStringList sent;
};

SlowNetwork network;

// A message box would wait for a person: the pharmacist answers Yes (or OK),
// as one who goes on, but No to a question asked again at once (a print
// tried again) and to the few whose Yes leaves the counter's road; the first words of each are kept to show.
class GoingOnBoxes final : public vb::MessageBoxPresenter {
public:
    int show(const QString& prompt, int buttons, const QString&) override
    {
        if (!said.contains(prompt.left(120)))
            said << prompt.left(120);
        const bool again = prompt == last_;
        last_ = prompt;
        const int kind = buttons & 7;
        if (kind == vb::vbYesNo || kind == vb::vbYesNoCancel)
            return again || answeredNo.contains(prompt) ? vb::vbNo : vb::vbYes;
        return vb::vbOK;
    }
    QStringList said;
    // Questions whose Yes takes another road than the pharmacist's at the
    // counter (an employee's purchase is not a fringe benefit).
    QStringList answeredNo{QStringLiteral("Is this a fringe benefit?")};

private:
    QString last_;
};

// Every print laid out and set aside, as a printer would take it.
class TakingPrinter final : public report::PrintSink {
public:
    QString print(const report::Document& document, const report::PrintJob&) override
    {
        ++jobs;
        pages += document.pageCount();
        return QStringLiteral("bench printer");
    }
    int jobs = 0;
    int pages = 0;
};

void runEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers the start-up's windows as the pharmacist does: the log-in with
// PH001's code and password, then the first shift.
class StartupAnswers : public QObject {
public:
    StartupAnswers()
    {
        poll_.setInterval(20);
        connect(&poll_, &QTimer::timeout, this, [this] { answer(); });
        poll_.start();
    }
    bool shiftChosen = false;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* login = qobject_cast<hospital::LoginDialog*>(modal)) {
            login->findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(QStringLiteral("PH001"));
            login->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("pharma1"));
            login->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return;
        }
        if (auto* window = qobject_cast<ui::FormWindow*>(modal))
            if (auto* shift = dynamic_cast<session::frmShift*>(&window->form())) {
                shift->optFirst->click();
                shift->cmdOk_Click();
                shiftChosen = true;
                poll_.stop();
            }
    }
    QTimer poll_;
};

// The program's start-up on the hospital, to its main window with the shift
// chosen. Returns the time it took in milliseconds, or -1.
double logIn(const QString& folder, const QString& locks)
{
    StartupAnswers answers;
    QElapsedTimer clock;
    clock.start();
    app::ProgramStartup services(locks, QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH").arg(folder));
    if (!app::Main(services))
        return -1;
    for (int waited = 0; !answers.shiftChosen && waited < 20000; waited += 5)
        runEventLoop(5);
    QCoreApplication::processEvents();
    return answers.shiftChosen ? clock.nsecsElapsed() / 1e6 : -1;
}

void prepareProgram()
{
    QApplication::setOrganizationName(QStringLiteral("Tolbrane"));
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    ui::prepareDesktop();
    hospital::registerProcedures();
}

// One log-in's sample, in a process of its own: "log-in STATEMENTS MS".
int logInSample(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    vb::settleHeap();
    ui::GuardedApplication app(argc, argv);
    prepareProgram();
    GoingOnBoxes boxes;
    vb::setMessageBoxPresenter(&boxes);
    ui::setUnclaimedModalHandler([](QDialog& window) { return window.exec(); });
    const int delay = bench::countArgument(argc, argv, 3, 0, "the delay", 0, 1000);
    QTemporaryDir locks;
    network.reset(delay);
    db::watchRoundTrips(&network);
    const double ms = logIn(QString::fromLocal8Bit(argv[2]), locks.path());
    db::watchRoundTrips(nullptr);
    std::printf("log-in %d %.1f\n", network.count, ms);
    std::fflush(stdout);
    std::_Exit(ms < 0 ? 1 : 0);
}

// ---- the hospital's waiting work -----------------------------------------

constexpr char kInpatientStation[] = "2F";
constexpr char kOutpatientStation[] = "OPD";
constexpr char kUnitDosePatient[] = "24000103";

// Thirty items in stock at every location the demo issues from.
void addItems(db::SqliteConnection& c)
{
    hospital::HospitalData h(hospital::runnerFor(c));
    for (int i = 1; i <= 30; ++i) {
        hospital::ItemRow item;
        item.itemId = benchItem(i);
        item.name = benchItemName(i);
        item.description = QStringLiteral("tablet");
        item.priceIn = 2.5 + i;
        item.priceOut = item.priceIn * 0.9;
        item.cost = item.priceIn * 0.4; // the list cost a mark-up starts from
        item.genericId = QString::number(bench::kBenchGenerics + i);
        h.generic(item.genericId, QStringLiteral("BENCH GENERIC %1").arg(i, 3, 10, QLatin1Char('0')));
        item.medicareType = i % 3 ? QStringLiteral("N") : QStringLiteral("M");
        item.antibioticClass = i % 6;
        for (const char* location : {"20", "109", "110"})
            item.stock.insert(QString::fromLatin1(location), 100000);
        h.item(item);
    }
}

// The patient's waiting ward requests, `lines` of them. Earlier ones still
// waiting are revoked, not deleted: the stock card's lines of a ward request
// are told from a take-home order's of the same number by the request's row.
void waitingRequests(db::SqliteConnection& c, const QString& patient, const QString& station, const QString& type,
                     int lines)
{
    c.sqlite(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'R' WHERE IDNum = ? AND "
                            "ifnull(trim(RecordStatus), '') = ''"),
             {patient});
    hospital::HospitalData h(hospital::runnerFor(c));
    for (int i = 1; i <= lines; ++i) {
        hospital::RequestRow r;
        r.idNum = patient;
        r.itemId = benchItem(i);
        r.quantity = 1 + i % 4;
        r.patientType = type;
        r.stationId = station;
        r.dosageId = QStringLiteral("TID");
        r.userId = QStringLiteral("NS001");
        r.requestDate = c.now().addSecs(-3600 + i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        r.doctorId = QStringLiteral("D001");
        h.request(r);
    }
}

// The patient's waiting take-home medicines, `lines` of them. Earlier ones
// are moved out of the patient's way, not deleted: a deleted request's
// number would be given again, and the form counts what the stock card
// issued to a number before.
void waitingHomeMedicines(db::SqliteConnection& c, int lines)
{
    c.sqlite(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET IdNum = 'BENCH-OLD' WHERE IdNum = ?"), {kInpatient});
    hospital::HospitalData h(hospital::runnerFor(c));
    for (int i = 1; i <= lines; ++i) {
        hospital::HomeMedicineRow r;
        r.idNum = QString::fromLatin1(kInpatient);
        r.itemId = benchItem(i);
        r.quantity = 1 + i % 4;
        r.stationId = QString::fromLatin1(kInpatientStation);
        r.dosageId = QStringLiteral("OD");
        r.userId = QStringLiteral("NS001");
        r.requestDate = c.now().addSecs(-3600 + i).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        r.doctorId = QStringLiteral("D001");
        h.homeMedicine(r);
    }
}

// A ward's announced return of `lines` items, each issued to the patient on
// one slip of the day (earlier ones taken away).
constexpr char kReturningHospNum[] = "H0001002";
constexpr char kWardMemo[] = "WCM-BENCH";
constexpr char kReturnedSlip[] = "RT00001";

void wardReturn(db::SqliteConnection& c, int lines)
{
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbPharmaCommunication WHERE IDNum = ?"), {kReturningPatient});
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbInvStockCard WHERE IdNum = ? AND (RefNum = ? OR "
                            "SummaryCode = 'PC')"),
             {kReturningPatient, kReturnedSlip});
    const QString issuedAt = c.now().addSecs(-7200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (int i = 1; i <= lines; ++i) {
        const double unit = 2.5 + i;
        c.sqlite(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                                "Quantity, Amount, UserID, LocationID, SourceKind) VALUES (?, ?, ?, ?, ?, 4, ?, "
                                "'PH001', '20', 1)"),
                 {kReturningHospNum, kReturningPatient, benchItem(i), issuedAt, kReturnedSlip, 4 * unit});
        c.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, "
                                "isPosted) VALUES (?, ?, '', ?, ?, ?, 'PC', ?, 4, 1, ?, 'NS001', 'not used', 0)"),
                 {kWardMemo, benchItem(i), issuedAt, kReturningHospNum, kReturningPatient, kReturnedSlip, unit});
    }
}

// The admission's open unit-dose orders, `lines` of them, on the ward's and
// the pharmacy's side.
void unitDoseOrders(db::SqliteConnection& c, int lines)
{
    const QString yesterday = c.now().addDays(-1).toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
    // Nothing issued today yet: an earlier measure's save is taken away.
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbInvStockCard WHERE IdNum = ? AND ItemID LIKE 'RT%'"),
             {kUnitDosePatient});
    for (const char* table : {"Station.tbNurseUnitDose", "Inventory.tbPharmaUnitDose"}) {
        c.sqlite(QStringLiteral("DELETE FROM %1 WHERE IdNum = ?").arg(QLatin1String(table)), {kUnitDosePatient});
        for (int i = 1; i <= lines; ++i)
            c.sqlite(QStringLiteral("INSERT INTO %1 (IdNum, ItemID, DosageID, Quantity, Amount, Remark, RecordStatus, "
                                    "OrderDate) VALUES (?, ?, 'TID', 1, ?, '', '', ?)")
                         .arg(QLatin1String(table)),
                     {kUnitDosePatient, benchItem(i), 2.5 + i, yesterday});
    }
}

// Ten thousand issued lines for the report, on the hospital's own database.
constexpr int kReportLines = 10000;

void reportLines(db::SqliteConnection& c)
{
    c.sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbBenchIssue (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10) COLLATE TSQL,"
        " TransDate DATETIME, ItemID VARCHAR(10) COLLATE TSQL, ItemName VARCHAR(60) COLLATE TSQL,"
        " Quantity FLOAT, Amount MONEY)"));
    c.sqlite(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                            "INSERT INTO Inventory.tbBenchIssue SELECT i, printf('W%02d', i % 24), "
                            "date('2024-01-01', '+' || (i % 180) || ' days') || ' 00:00:00', printf('G%05d', i % 997), "
                            "'Generated Drug ' || ((i * 7919) % 997), 1 + i % 30, "
                            "round((1 + i % 30) * (1.25 + (i % 200) / 4.0), 2) FROM n"),
             {kReportLines});
}

const char* const kReportTemplate = R"(
[report]
title = Issued Medicines
page = A4
margins = 10

[pageheader]
right 7: Page {=page} of {=pages}

[columns]
Date | TransDate | 16 | left | mm/dd/yyyy
Item | ItemID | 10 | left
Description | ItemName | 34 | left
Qty | Quantity | 8 | right | #,##0
Amount | Amount | 12 | right | #,##0.00

[group]
by = Ward
header = bold: Ward {$Ward}
footer = right italic: {count} line(s), {sum:Amount}

[summary]
bold: Total {sum:Amount} in {count} lines

[query]
Select Ward, TransDate, ItemID, ItemName, Quantity, Amount from Inventory..tbBenchIssue order by Ward, LineID
)";

// ---- the measures ----------------------------------------------------------

struct Measure {
    QString action;
    int lines = 0; // 0: none
    int statements = 0;
    double ms[3] = {0, 0, 0}; // at no delay, at 1 ms, at 20 ms
    double goalMs = 0;        // at 20 ms; 0: none
    bool done = true;         // false: the action could not be done, nothing was measured
    QStringList sent;
};

std::vector<Measure> measures;

// What the bench could not do or found unsteady, a sentence each: any makes
// it fail.
QStringList failures;

QString nameOf(const QString& statement);

// The statements of one run that another run did not send, by name:
// "+2 SELECT ..., -1 EXEC ...".
QString differenceByName(const QStringList& run, const QStringList& other)
{
    QMap<QString, int> by;
    for (const QString& s : run)
        ++by[nameOf(s)];
    for (const QString& s : other)
        --by[nameOf(s)];
    QStringList words;
    for (auto it = by.cbegin(); it != by.cend(); ++it)
        if (it.value() != 0)
            words << QStringLiteral("%1%2 %3").arg(it.value() > 0 ? QStringLiteral("+") : QString()).arg(it.value()).arg(it.key());
    return words.join(QStringLiteral(", "));
}

// `act` run once at each delay, `setup` (not counted) before each. `act`
// returns false where it could not do its action: nothing is measured then,
// and the bench fails. Every run must send the same statements.
Measure& measure(const QString& action, int lines, double goalMs, const std::function<void()>& setup,
                 const std::function<bool()>& act)
{
    Measure m;
    m.action = action;
    m.lines = lines;
    m.goalMs = goalMs;
    const int delays[] = {0, kDelaysMs[0], kDelaysMs[1]};
    const QString named = lines ? QStringLiteral("%1, %2 lines").arg(action).arg(lines) : action;
    for (int d = 0; d < 3 && m.done; ++d) {
        network.reset(0); // the setup goes at the server's own pace
        if (setup)
            setup();
        network.reset(delays[d]);
        network.noting = true;
        QElapsedTimer clock;
        clock.start();
        m.done = act();
        m.ms[d] = clock.nsecsElapsed() / 1e6;
        network.noting = false;
        if (d == 0) {
            m.statements = network.count;
            m.sent = network.sent;
        } else if (m.done && network.count != m.statements) {
            failures << QStringLiteral("%1 sent %2 statements with each delayed by %3 ms and %4 without delay "
                                       "(%5): a count must be the same every run.")
                            .arg(named)
                            .arg(network.count)
                            .arg(delays[d])
                            .arg(m.statements)
                            .arg(differenceByName(network.sent, m.sent));
        }
    }
    network.reset(0);
    measures.push_back(m);
    return measures.back();
}

// As above, for an action that is always done.
Measure& measure(const QString& action, int lines, double goalMs, const std::function<void()>& setup,
                 const std::function<void()>& act)
{
    return measure(action, lines, goalMs, setup, std::function<bool()>([&act] {
                       act();
                       return true;
                   }));
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void clickNode(shell::frmPharma& w, const QString& key)
{
    QTreeWidgetItem* node = w.treCategory->node(key);
    if (node->parent())
        node->parent()->setExpanded(true);
    w.treCategory->scrollToItem(node);
    QCoreApplication::processEvents();
    const QPoint at = w.treCategory->visualItemRect(node).center();
    sendMouse(w.treCategory->viewport(), QEvent::MouseButtonPress, at);
    sendMouse(w.treCategory->viewport(), QEvent::MouseButtonRelease, at);
    QCoreApplication::processEvents(); // painted
}

// Fires a timer now, as its own time-out would.
void fire(QTimer* timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

// The polling timers (intervals of a second or more) of the main window.
QList<QTimer*> pollingTimers(shell::frmPharma& w)
{
    QList<QTimer*> polls;
    for (QTimer* t : w.findChildren<QTimer*>())
        if (t->interval() >= 1000 && t->objectName() != QLatin1String("TimerAutoLock"))
            polls << t;
    return polls;
}

// A minute of the window's polling on a simulated clock: every polling timer
// that runs fires as often as it would. Notes the most statements a poll sent.
int pollForAMinute(shell::frmPharma& w, QMap<QString, int>* mostPerPoll)
{
    int polls = 0;
    for (qint64 now = 1000; now <= 60000; now += 1000)
        for (QTimer* t : pollingTimers(w))
            if (t->isActive() && now % t->interval() == 0) {
                const int before = network.count;
                fire(t);
                ++polls;
                if (mostPerPoll) {
                    int& most = (*mostPerPoll)[t->objectName()];
                    most = std::max(most, network.count - before);
                }
            }
    QCoreApplication::processEvents();
    return polls;
}

template <class Form>
Form& openForm(const std::function<void(Form&)>& set)
{
    auto& form = ui::defaultForm<Form>();
    set(form);
    form.load();
    form.show();
    QCoreApplication::processEvents(); // laid out and painted
    return form;
}

// The main window's polling, held still while the forms are measured: its
// timers stopped, to be started again for the minute of polling. Selecting a
// node of the main window starts its request polls again, which would then
// poll in the middle of a slow save.
shell::frmPharma* mainWindow = nullptr;
QList<QTimer*> heldPolls;

void holdPolling()
{
    if (!mainWindow)
        return;
    for (QTimer* t : mainWindow->findChildren<QTimer*>())
        if (t->isActive()) {
            if (!heldPolls.contains(t))
                heldPolls << t;
            t->stop();
        }
}

void closeForms()
{
    holdPolling();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<ui::FormWindow*>(w); form && form->hasForm() && w->isVisible())
            form->form().discard();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One work form of the bench: how its waiting lines are made and how the
// main window opens it.
struct WorkForm {
    QString name;
    std::function<void(int lines)> waiting;
    std::function<ui::Form&()> open;
    std::function<QPushButton*(ui::Form&)> save;
    std::function<QPushButton*(ui::Form&)> printSave;
};

using Ending = std::function<QPushButton*(ui::Form&)>;

// Each ending of a form (Save, Print/Save) pressed on the form `ready` opens
// with `lines` lines; `press` presses the button as the form's tests do.
void measureEndings(const QString& name, int lines, const Ending& save, const Ending& printSave,
                    const std::function<ui::Form&(const Ending&)>& ready,
                    const std::function<void(QPushButton*)>& press)
{
    const struct {
        const char* ending;
        Ending button;
    } endings[] = {{"Save", save}, {"Print/Save", printSave}};
    for (const auto& e : endings) {
        if (!e.button)
            continue;
        ui::Form* form = nullptr;
        const QString action = name + QStringLiteral(": ") + QLatin1String(e.ending);
        const Measure& m = measure(action, lines, 1000, [&] { form = &ready(e.button); }, std::function<bool()>([&] {
                                       QPushButton* button = e.button(*form);
                                       if (!button->isEnabled())
                                           return false;
                                       press(button);
                                       return true;
                                   }));
        if (!m.done)
            failures << QStringLiteral("%1, %2 lines: %3 was disabled when it was to be pressed, so nothing was "
                                       "measured.")
                            .arg(name)
                            .arg(lines)
                            .arg(QLatin1String(e.ending));
        closeForms();
    }
}

void measureForm(const WorkForm& f)
{
    for (const int lines : kLineCounts) {
        measure(f.name + QStringLiteral(": opening"), lines, 300, [&] { closeForms(); f.waiting(lines); },
                [&] { f.open(); });
        closeForms();
        measureEndings(
            f.name, lines, f.save, f.printSave,
            [&](const Ending& button) -> ui::Form& {
                closeForms();
                f.waiting(lines);
                ui::Form& form = f.open();
                // The form enables its buttons as its window settles, its
                // grid holding the focus: the window is made the active one,
                // as the pharmacist's click on it makes it.
                testsupport::activate(form.window());
                for (int waited = 0; !button(form)->isEnabled() && waited < 2000; waited += 10)
                    runEventLoop(10);
                return form;
            },
            [](QPushButton* button) {
                button->click();
                QCoreApplication::processEvents();
            });
    }
}

// ---- the forms whose lines the pharmacist types ---------------------------

void measureTypedForm(const TypedForm& f)
{
    const auto ready = [&](int lines) {
        closeForms();
        if (f.waiting)
            f.waiting(lines);
    };
    for (const int lines : kLineCounts) {
        if (!f.linesWait && lines > kLineCounts[0])
            break;
        const int shown = f.linesWait ? lines : 0;
        measure(f.name + QStringLiteral(": opening"), shown, 300, [&] { ready(shown); }, [&] { f.open(); });
        closeForms();
    }
    for (const int lines : kLineCounts)
        measureEndings(
            f.name, lines, f.save, f.printSave,
            [&](const Ending&) -> ui::Form& {
                ready(lines);
                ui::Form& form = f.open();
                for (int row = 1; row <= lines; ++row)
                    f.typeLine(form, row);
                if (f.beforeSave)
                    f.beforeSave(form);
                return form;
            },
            [](QPushButton* button) { testsupport::clickOn(button); });
}

// The surcharge form holds one figure, no lines: its opening, and ASSESS &
// PRINT of a price at a percent (it stores, shows its number and prints).
void measureSurcharge()
{
    const QString name = QStringLiteral("surcharge");
    measure(name + QStringLiteral(": opening"), 0, 300, closeForms,
            [] { testsupport::showForInput(ui::defaultForm<assessment::frmSurcharge>()); });
    assessment::frmSurcharge* form = nullptr;
    measure(name + QStringLiteral(": Assess & Print"), 0, 1000,
            [&] {
                closeForms();
                form = &ui::defaultForm<assessment::frmSurcharge>();
                testsupport::showForInput(*form);
                testsupport::clickOn(form->cmdNew);
                testsupport::typeKeys(QStringLiteral("250"));
                testsupport::pressEnter();
                testsupport::pickItem(form->cbPercent, QStringLiteral("10"));
            },
            [&] { testsupport::clickOn(form->cmdSave); });
    closeForms();
}

QString goalWord(const Measure& m)
{
    if (!m.done)
        return QStringLiteral("NOT DONE");
    if (m.goalMs <= 0)
        return QString();
    return m.ms[2] <= m.goalMs ? QStringLiteral("within %1 s").arg(m.goalMs / 1000)
                               : QStringLiteral("OVER %1 s").arg(m.goalMs / 1000);
}

// A statement as a database administrator would know it: the support log's
// name (verb and tables), a procedure called by its path alone named with
// EXEC, and a SELECT of no table shown whole.
QString nameOf(const QString& statement)
{
    const QString name = db::statementName(statement);
    const QString text = statement.simplified();
    if (!name.contains(QLatin1Char(' ')) && name != QLatin1String("BEGIN") && name != QLatin1String("COMMIT")
        && name != QLatin1String("ROLLBACK")) {
        if (name == QLatin1String("SELECT"))
            return text.left(60);
        return QStringLiteral("EXEC ") + text.section(QLatin1Char(' '), 0, 0);
    }
    return name;
}

// The statements of the same action with 10 and with 30 lines must not
// differ but for the per-line calls of a save.
void printGrowth()
{
    std::printf("\nstatements that grow with the lines (30 lines against 10, by name):\n");
    bool any = false;
    for (const Measure& m30 : measures) {
        if (m30.lines != 30)
            continue;
        for (const Measure& m10 : measures) {
            if (m10.action != m30.action || m10.lines != 10)
                continue;
            QMap<QString, int> by;
            for (const QString& s : m30.sent)
                ++by[nameOf(s)];
            for (const QString& s : m10.sent)
                --by[nameOf(s)];
            for (auto it = by.cbegin(); it != by.cend(); ++it)
                if (it.value() != 0) {
                    std::printf("  %s: %+d %s\n", qPrintable(m30.action), it.value(), qPrintable(it.key()));
                    any = true;
                }
        }
    }
    if (!any)
        std::printf("  none\n");
}

// The calls a save sends for each line because the hospital's rules ask them
// line by line: the drug component's stock-card line, the request, order and
// return marks whose row counts say the line was still waiting, the supervisor
// recorded on the line, and the procedures called for each line. Anything
// else a save sends a line (a print row, a read) is more than it needs.
bool isPerLineCall(const QString& name)
{
    static const QStringList calls{
        QStringLiteral("INSERT Inventory..tbInvStockCard"),
        QStringLiteral("UPDATE Station..tbNurseCommunicationFile"),
        QStringLiteral("UPDATE Station..tbNurseHomeMeds"),
        QStringLiteral("UPDATE INVENTORY..tbPharmaCommunication"),
        QStringLiteral("UPDATE Inventory..tbInvStockcard"),
        QStringLiteral("EXEC Inventory.dbo.Pharma_AppendCharge"),
        QStringLiteral("EXEC Inventory.dbo.Drug_AddStockCard"),
        QStringLiteral("EXEC Inventory..sp_Pharma_Insert_CompanyMeds"),
        QStringLiteral("EXEC Inventory.dbo.Pharma_GlobalAssess"),
        QStringLiteral("EXEC Billing..spCash_SaveCMAdvise"),
    };
    return calls.contains(name, Qt::CaseInsensitive);
}

// Each save as statements = a + b x lines, from its saves of 1 and 10 lines
// (one slip): b by name, the calls asked a line and any more; the 30 lines'
// count beside what the formula gives (a second slip's pass adds its own).
void printPerLine()
{
    std::printf("\nstatements a save sends, a + b x lines (b: the calls asked a line; more: any other statement a "
                "line):\n");
    for (const Measure& one : measures) {
        if (one.lines != 1 || one.action.endsWith(QLatin1String(": opening")) || !one.done)
            continue;
        const Measure* ten = nullptr;
        const Measure* thirty = nullptr;
        for (const Measure& m : measures) {
            if (m.action != one.action || !m.done)
                continue;
            if (m.lines == 10)
                ten = &m;
            else if (m.lines == 30)
                thirty = &m;
        }
        if (!ten)
            continue;
        QMap<QString, int> by;
        for (const QString& s : ten->sent)
            ++by[nameOf(s)];
        for (const QString& s : one.sent)
            --by[nameOf(s)];
        int calls = 0;
        QStringList more;
        for (auto it = by.cbegin(); it != by.cend(); ++it) {
            if (it.value() == 0)
                continue;
            if (isPerLineCall(it.key()) && it.value() % 9 == 0)
                calls += it.value() / 9;
            else
                more << QStringLiteral("%1 %2").arg(it.value() / 9.0, 0, 'g', 3).arg(it.key());
        }
        const double b = (ten->statements - one.statements) / 9.0;
        const double a = one.statements - b;
        QString line = QStringLiteral("  %1: %2 + %3 x lines (%4 asked a line").arg(one.action).arg(a).arg(b).arg(calls);
        line += more.isEmpty() ? QStringLiteral(")") : QStringLiteral("; MORE: %1)").arg(more.join(QStringLiteral(", ")));
        if (thirty)
            line += QStringLiteral("; 30 lines: %1, the formula %2").arg(thirty->statements).arg(a + 30 * b);
        std::printf("%s\n", qPrintable(line));
    }
}

// Each action's statements by name, or (texts) as sent, their values bound.
void printStatements(bool texts)
{
    for (const Measure& m : measures) {
        std::printf("\n%s%s: %d statements\n", qPrintable(m.action),
                    m.lines ? qPrintable(QStringLiteral(", %1 lines").arg(m.lines)) : "", m.statements);
        QMap<QString, int> by;
        QStringList order;
        for (const QString& s : m.sent) {
            const QString name = texts ? s.simplified() : nameOf(s);
            if (!by.contains(name))
                order << name;
            ++by[name];
        }
        for (const QString& name : order)
            std::printf("  %3d x %s\n", by[name], qPrintable(name));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::string(argv[1]) == kLoginFlag)
        return logInSample(argc, argv);
    if (argc > 1)
        bench::stopWith(QStringLiteral("usage: %1 (BENCH_SHOW=1 lists the statements)").arg(QString::fromLocal8Bit(argv[0])));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vb::settleLocalTimeZone();
    vb::settleHeap();
    ui::GuardedApplication app(argc, argv);
    prepareProgram();
    GoingOnBoxes boxes;
    vb::setMessageBoxPresenter(&boxes);
    // The start-up's windows run their own loop, answered as the pharmacist does.
    ui::setUnclaimedModalHandler([](QDialog& window) { return window.exec(); });
    TakingPrinter printer;
    report::setPrintSink(&printer);

    QTemporaryDir scratch(QDir::current().filePath(QStringLiteral("bench-round-trips-XXXXXX")));
    const QString folder = scratch.filePath(QStringLiteral("hospital"));
    {
        auto demo = hospital::createDemoDatabase(folder);
        addItems(*demo);
        hospital::gatherStatistics(*demo);
    }

    // The log-in: here without delay (the window the rest works in), then in
    // a process of its own for each delay.
    Measure login;
    login.action = QStringLiteral("log-in to the main window");
    network.noting = true;
    db::watchRoundTrips(&network);
    login.ms[0] = logIn(folder, scratch.filePath(QStringLiteral("locks")));
    if (login.ms[0] < 0 || !gMainForm)
        bench::stopWith(QStringLiteral("the program did not reach its main window"));
    login.statements = network.count;
    login.sent = network.sent;
    network.noting = false;
    for (int d = 0; d < 2; ++d) {
        QProcess sample;
        sample.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kLoginFlag), folder, QString::number(kDelaysMs[d])});
        sample.waitForFinished(120000);
        const QStringList said = QString::fromLocal8Bit(sample.readAllStandardOutput()).simplified().split(' ');
        login.ms[d + 1] = said.size() == 3 ? said[2].toDouble() : -1;
        if (login.ms[d + 1] < 0)
            failures << QStringLiteral("The log-in with each statement delayed by %1 ms did not reach the main window.")
                            .arg(kDelaysMs[d]);
        else if (said[1].toInt() != login.statements)
            failures << QStringLiteral("The log-in sent %1 statements with each delayed by %2 ms and %3 without "
                                       "delay: a count must be the same every run.")
                            .arg(said[1])
                            .arg(kDelaysMs[d])
                            .arg(login.statements);
    }
    measures.push_back(login);

    // From here on a window a form shows (a sign-in, the copies of a slip)
    // is taken as it opens, and named.
    QStringList windows;
    ui::setUnclaimedModalHandler([&windows](QDialog& window) {
        if (!windows.contains(window.objectName()))
            windows << window.objectName();
        QTimer::singleShot(0, &window, [&window] { window.accept(); });
        return window.exec();
    });
    // The slips print from the templates beside the sources (the program
    // looks beside itself, and the bench is not beside them).
    gReportPath = QStringLiteral(TOLBRANE_SOURCE_ROOT "/REPORTS");
    shell::frmPharma& w = *gMainForm;
    auto* c = dynamic_cast<db::SqliteConnection*>(core::sharedConnection().get());
    if (!c)
        bench::stopWith(QStringLiteral("the program's connection is not the embedded database"));
    // The polling stays still while the forms are measured.
    mainWindow = &w;
    holdPolling();

    measure(QStringLiteral("In-Patient > All list"), 0, 300,
            [&] {
                clickNode(w, QStringLiteral("_0"));
                holdPolling();
            },
            [&] { clickNode(w, QStringLiteral("_1.1")); });
    holdPolling();

    const QList<WorkForm> forms{
        {QStringLiteral("ward request (in-patient)"),
         [c](int lines) {
             waitingRequests(*c, QString::fromLatin1(kInpatient), QString::fromLatin1(kInpatientStation),
                             QStringLiteral("I"), lines);
         },
         []() -> ui::Form& {
             return openForm<requests::frmCommEntry>([](requests::frmCommEntry& f) {
                 f.RequestedStationID = QString::fromLatin1(kInpatientStation);
                 f.PatientID = QString::fromLatin1(kInpatient);
             });
         },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<requests::frmCommEntry&>(f).cmdSave; },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<requests::frmCommEntry&>(f).cmdPrintSave; }},
        {QStringLiteral("ward request (out-patient)"),
         [c](int lines) {
             waitingRequests(*c, QString::fromLatin1(kOutpatient), QString::fromLatin1(kOutpatientStation),
                             QStringLiteral("O"), lines);
         },
         []() -> ui::Form& {
             return openForm<requests::frmCommEntryOP>([](requests::frmCommEntryOP& f) {
                 f.StationName = QStringLiteral("OUT-PATIENT DEPT");
                 f.RequestedStationID = QString::fromLatin1(kOutpatientStation);
                 f.PatientID = QString::fromLatin1(kOutpatient);
             });
         },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<requests::frmCommEntryOP&>(f).cmdSave; },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<requests::frmCommEntryOP&>(f).cmdPrintSave; }},
        {QStringLiteral("take-home medicines"), [c](int lines) { waitingHomeMedicines(*c, lines); },
         []() -> ui::Form& {
             return openForm<homemeds::frmCommEntryPres>([](homemeds::frmCommEntryPres& f) {
                 f.isHomeMed = true;
                 f.RequestedStationID = QString::fromLatin1(kInpatientStation);
                 f.PatientID = QString::fromLatin1(kInpatient);
             });
         },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<homemeds::frmCommEntryPres&>(f).cmdSave; },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<homemeds::frmCommEntryPres&>(f).cmdPinrtPresSave; }},
        {QStringLiteral("ward return (in-patient)"), [c](int lines) { wardReturn(*c, lines); },
         []() -> ui::Form& {
             return openForm<returns::frmPostReturn>([](returns::frmPostReturn& f) {
                 f.IDNum = QString::fromLatin1(kReturningPatient);
                 f.HospNum = QString::fromLatin1(kReturningHospNum);
                 f.CMSlip = QString::fromLatin1(kWardMemo);
                 f.PatientName = QStringLiteral("BENCH PATIENT");
             });
         },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<returns::frmPostReturn&>(f).cmdSave; },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<returns::frmPostReturn&>(f).cmdPrintSave; }},
        {QStringLiteral("unit dose"), [c](int lines) { unitDoseOrders(*c, lines); },
         []() -> ui::Form& {
             return openForm<unitdose::frmUDEntry>(
                 [](unitdose::frmUDEntry& f) { f.PatientID = QString::fromLatin1(kUnitDosePatient); });
         },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<unitdose::frmUDEntry&>(f).cmdSave; },
         [](ui::Form& f) -> QPushButton* { return dynamic_cast<unitdose::frmUDEntry&>(f).cmdPrintSave; }},
    };
    // BENCH_ONLY=TEXT measures only the forms whose names hold it.
    const QString only = qEnvironmentVariable("BENCH_ONLY");
    for (const WorkForm& f : forms)
        if (f.name.contains(only))
            measureForm(f);
    closeForms();
    bench::pickersChooseByKeys();
    bench::receiptLinePickedByKeys();
    for (const TypedForm& f : bench::typedForms(c))
        if (f.name.contains(only))
            measureTypedForm(f);
    if (QStringLiteral("surcharge").contains(only))
        measureSurcharge();

    reportLines(*c);
    int reportPages = 0;
    measure(QStringLiteral("report (issued medicines)"), kReportLines, 0, {}, [&] {
        report::Report r(report::Template::parse(QString::fromLatin1(kReportTemplate)));
        r.run(*core::sharedConnection());
        reportPages = report::layout(r).pageCount();
    });

    // A minute of polling, its timers as the window left them at each run's
    // start: a poll that finds waiting requests stops its own timer until the
    // pharmacist looks, so a run left as the one before it ended polls less.
    QMap<QString, int> mostPerPoll;
    int polls = 0;
    measure(QStringLiteral("a minute of polling"), 0, 0,
            [&] {
                for (QTimer* t : heldPolls)
                    t->start();
                mostPerPoll.clear();
            },
            [&] { polls = pollForAMinute(w, &mostPerPoll); });
    for (QTimer* t : w.findChildren<QTimer*>())
        t->stop();
    db::watchRoundTrips(nullptr);

    std::printf("%-36s %5s %10s %10s %10s %10s  %s\n", "action", "lines", "statements", "no delay", "1 ms", "20 ms",
                "goal at 20 ms");
    for (const Measure& m : measures)
        std::printf("%-36s %5s %10d %8.0f ms %7.0f ms %7.0f ms  %s\n", qPrintable(m.action),
                    m.lines ? qPrintable(QString::number(m.lines)) : "", m.statements, m.ms[0], m.ms[1], m.ms[2],
                    qPrintable(goalWord(m)));
    std::printf("\npolls in the minute: %d; the most statements one poll sent (goal: at most 1):\n", polls);
    for (auto it = mostPerPoll.cbegin(); it != mostPerPoll.cend(); ++it)
        std::printf("  %-22s %d%s\n", qPrintable(it.key()), it.value(), it.value() > 1 ? "  OVER" : "");
    // The README's table, as measured here (BENCH_README=README.md writes it
    // there, between its marks).
    std::vector<bench::RoundTripRow> rows;
    for (const Measure& m : measures)
        rows.push_back({m.action == QLatin1String("a minute of polling")
                            ? QStringLiteral("a minute of polling (%1 polls)").arg(polls)
                            : m.action,
                        m.lines, m.statements, m.ms[1], m.ms[2]});
    const QString table = bench::roundTripTable(rows);
    std::printf("\n%s", qPrintable(table));
    if (const QString readme = qEnvironmentVariable("BENCH_README"); !readme.isEmpty()) {
        if (bench::writeRoundTripTable(readme, table))
            std::printf("the table written into %s\n", qPrintable(readme));
        else
            failures << QStringLiteral("%1 has no table marks to write the table between.").arg(readme);
    }
    printGrowth();
    printPerLine();
    if (qEnvironmentVariableIsSet("BENCH_SHOW"))
        printStatements(qEnvironmentVariable("BENCH_SHOW") == QLatin1String("2"));
    std::printf("\nthe report's pages %d; print jobs %d (%d pages); message boxes answered:", reportPages, printer.jobs,
                printer.pages);
    for (const QString& s : boxes.said)
        std::printf(" \"%s\"", qPrintable(s));
    std::printf("; windows accepted: %s\n", qPrintable(windows.join(QStringLiteral(", "))));
    for (const QString& f : failures)
        std::printf("FAILED: %s\n", qPrintable(f));
    std::fflush(stdout);
    scratch.remove(); // its destructor does not run past _Exit
    std::_Exit(failures.isEmpty() ? 0 : 1); // the program's end is not measured
}
