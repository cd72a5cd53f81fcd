// Every long list of the program (each list the code reads behind a progress
// window of its own, ui::LongWork: the posted lists, the stock card, the
// pickers) answers Esc at its next step in every phase of its work, and in
// every phase that goes over its lines takes a step at least every 2,000
// lines: Esc is answered within 2,000 lines' work, which bench_posted_list
// times. Stopped, a list shows what it showed before, without a word; closed,
// a posted list lets go of its lines. The sweep reads the lists from the
// code: a new long work, or a new posted list, fails here until it is
// driven. The work's clock moves a fixed step each time it is read: nothing
// waits on real time.
#include "ProgramSources.h"

#include "core/QueryHelpers.h"
#include "hospital/components/PickerDialog.h"
#include "posted/frmListPosted.h"
#include "posted/frmListPostedCash.h"
#include "posted/frmListPostedOP.h"
#include "reports/frmStockCard.h"
#include "shell/MainWindowFixture.h"
#include "support/PostedHistory.h"
#include "support/SteppingClock.h"

#include <QProgressDialog>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

constexpr qint64 kMostLinesBetweenSteps = 2000;
constexpr int kLines = 5000;

// Each step of the work by its phase, the first word it says ("Reading",
// "Taking", "Fitting", ...), and Esc pressed at the first step of a phase
// once the progress window shows.
class PhaseSteps : public ui::ProgressPresenter {
public:
    struct Step {
        QString phase;
        qint64 done = 0;
        qint64 total = 0;
    };

    PhaseSteps() : window_(ui::makeProgressWindow()), previous_(ui::setProgressPresenter(this)) {}
    ~PhaseSteps() override { ui::setProgressPresenter(previous_); }

    void begin(const QString& what) override { window_->begin(what); }
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        const QString phase = step.detail.section(u' ', 0, 0);
        steps.append({phase, step.done, step.total});
        if (escaped)
            ++stepsAfterEsc;
        const bool goOn = window_->advance(step, elapsedMs);
        if (!escaped && phase == escapeAt && qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
            testsupport::pressEscape();
            escaped = true;
        }
        return goOn;
    }
    void end() override { window_->end(); }

    QList<Step> steps;
    QString escapeAt;
    bool escaped = false;
    int stepsAfterEsc = 0;

private:
    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_;
};

// A long list: what it shows before its long reading, how that reading is
// started, what it shows (to see that a stopped reading left it alone), and
// the phases its work goes over the lines in.
struct LongList {
    QString name;
    std::function<void()> showShort;
    std::function<void()> readLong;
    std::function<QString()> shown;
    QStringList phasesOverLines;
    std::function<void()> close;
    // What a stopped reading leaves shown: what was shown before, unless the
    // list shows nothing rather than what no longer matches its search.
    std::function<QString(const QString& before)> stopped = [](const QString& before) { return before; };
};

class LongLists : public MainWindowFixture {
protected:
    void SetUp() override
    {
        load();
        testsupport::setUpPostedHistory(*hospital_);
        gInventoryRights = QStringLiteral("A");
        gStockCardLocationID = QStringLiteral("21");
        gOptionsSeniorDiscount = 20;
        // Years of history: the in-patient's losartan issue, the
        // out-patient's metformin issue and the in-patient's paid purchase,
        // again and again.
        sql(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
                " Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, "
                " SummaryCode, PatientType, SourceKind, IssuerID, VerifyID, HostID, UnitPrice, AccountNum) "
                "SELECT s.HospNum, s.IdNum, s.ItemID, s.TransDate, printf('%07d', 10000 + n.i), s.Quantity, 0, "
                " s.Amount, s.UserID, s.DosageID, s.DoctorID, s.LocationID, s.TargetLocationID, s.RoomID, s.Shift, "
                " s.RevenueID, s.SummaryCode, s.PatientType, s.SourceKind, s.IssuerID, s.VerifyID, s.HostID, "
                " s.UnitPrice, s.AccountNum "
                "FROM n, Inventory.tbInvStockCard s WHERE s.RefNum IN ('0000903', '0000904') "
                " AND s.ItemID IN ('LOS50', 'MET500') AND s.DocumentKind IS NULL AND s.Quantity > 0"),
            {kLines});
        sql(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, "
                " IdNum, HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, TransDate, ORNumber, ORDate, "
                " Remarks) "
                "SELECT printf('PH%08d', 10000 + n.i), a.Name, a.ItemID, a.RevenueID, a.Quantity, a.Amount, a.userid, "
                " a.IdNum, a.HospNum, a.DoctorID, a.UnitPrice, a.Discount, a.Rate, a.DiscountName, a.TransDate, "
                " a.ORNumber, a.ORDate, a.Remarks "
                "FROM n, Billing.tbCashAssessment a WHERE a.RefNum = 'PH00000903' AND a.ItemID = 'OME20'"),
            {kLines});
        showWindowForInput();
    }

    template <class F>
    F& openList(const QString& id = {})
    {
        auto& form = ui::defaultForm<F>();
        form.IDNum = id;
        form.load();
        form.window()->show();
        testsupport::activate(form.window());
        return form;
    }

    template <class F>
    LongList postedList(const QString& name, const QString& shortId, const QString& longId, int type = 0)
    {
        LongList l;
        l.name = name;
        l.showShort = [=, this] {
            auto& f = openList<F>();
            if (type > 0)
                testsupport::clickOn(f.optType[type]);
            testsupport::retype(f.txtFind, shortId);
            testsupport::pressEnter();
        };
        l.readLong = [=] {
            auto& f = ui::defaultForm<F>();
            testsupport::retype(f.txtFind, longId);
            testsupport::pressEnter();
        };
        l.shown = [] {
            auto& f = ui::defaultForm<F>();
            return f.lblPatInfo[1]->text() + QStringLiteral(" rows %1").arg(f.flexMSHList->rows());
        };
        l.phasesOverLines = {QStringLiteral("Taking"), QStringLiteral("Fitting")};
        l.close = [] {
            auto& f = ui::defaultForm<F>();
            testsupport::clickOn(f.cmdClose);
            EXPECT_FALSE(f.isLoaded());
            EXPECT_TRUE(f.lines().isEmpty()) << "the closed list holds its lines";
            EXPECT_FALSE(f.patient().has_value());
        };
        return l;
    }

    LongList stockCard()
    {
        auto period = [](QDate from) {
            auto& card = ui::defaultForm<reports::frmStockCard>();
            card.txtStartDate->setValue(from);
            card.txtEndDate->setValue(QDate(2024, 7, 3));
            testsupport::clickOn(card.cmdOK);
        };
        LongList l;
        l.name = QStringLiteral("frmStockCard");
        l.showShort = [=, this] {
            auto& card = ui::defaultForm<reports::frmStockCard>();
            card.load();
            card.window()->show();
            testsupport::activate(card.window());
            card.cboLocation->setEditText(QStringLiteral("Main Pharmacy"));
            card.cboLocation_Validate();
            card.txtProdCode->setText(QStringLiteral("LOS50"));
            card.txtProdCode_Validate();
            period(QDate(2024, 7, 3));
        };
        l.readLong = [=] { period(QDate(2024, 6, 1)); };
        l.shown = [] {
            auto& card = ui::defaultForm<reports::frmStockCard>();
            return QStringLiteral("rows %1").arg(card.grdStock->recordset()->rowCount());
        };
        l.phasesOverLines = {QStringLiteral("Taking"), QStringLiteral("Aligning")};
        l.close = [] { testsupport::clickOn(ui::defaultForm<reports::frmStockCard>().cmdClose); };
        return l;
    }

    // The pickers are one dialog, each with its own search.
    LongList picker()
    {
        auto dialog = std::make_shared<std::unique_ptr<hospital::PickerDialog>>();
        LongList l;
        l.name = QStringLiteral("PickerDialog");
        l.showShort = [dialog] {
            hospital::PickerSpec spec;
            spec.objectName = QStringLiteral("frmSlipLines");
            spec.columns = {{QStringLiteral("RefNum"), QStringLiteral("Ref. #"), 100},
                            {QStringLiteral("ItemID"), QStringLiteral("Item"), 100},
                            {QStringLiteral("Amount"), QStringLiteral("Amount"), 100}};
            spec.figures = {{QStringLiteral("Amount"), QStringLiteral("#,##0.00")}};
            spec.keyField = QStringLiteral("RefNum");
            spec.search = [](const QString& text) {
                return core::query::run(QStringLiteral("Select RefNum, ItemID, Amount From Inventory..tbInvStockCard "
                                                       "Where ItemID Like ? Order By RefNum"),
                                        {text + u'%'});
            };
            *dialog = std::make_unique<hospital::PickerDialog>(spec);
            (*dialog)->show();
            testsupport::activate(dialog->get());
            (*dialog)->setSearchText(QStringLiteral("OME"));
        };
        // What is typed reaches the box at once, as a paste.
        l.readLong = [dialog] { (*dialog)->setSearchText(QStringLiteral("LOS")); };
        l.shown = [dialog] { return QStringLiteral("rows %1").arg((*dialog)->resultCount()); };
        l.phasesOverLines = {QStringLiteral("Listing")};
        l.close = [dialog] { dialog->reset(); };
        l.stopped = [](const QString&) { return QStringLiteral("rows 0"); };
        return l;
    }

    // Runs a list's long reading; with a phase, Esc is pressed at its first
    // step once the window shows.
    QList<PhaseSteps::Step> run(const LongList& list, const QString& escapeAt = {})
    {
        list.showShort();
        const QString before = list.shown();
        const testsupport::SteppingClock clock(100);
        PhaseSteps steps;
        steps.escapeAt = escapeAt;
        list.readLong();
        if (!escapeAt.isEmpty()) {
            EXPECT_TRUE(steps.escaped) << "no step of the phase once the window showed";
            EXPECT_EQ(steps.stepsAfterEsc, 1) << "Esc is answered at the next step";
            EXPECT_EQ(list.shown(), list.stopped(before)) << "the stopped reading changed the list";
        } else {
            EXPECT_NE(list.shown(), before);
        }
        EXPECT_EQ(qobject_cast<QProgressDialog*>(QApplication::activeModalWidget()), nullptr)
            << "the progress window stayed";
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        boxes.clear();
        return steps.steps;
    }

    QList<LongList> lists()
    {
        return {
            postedList<posted::frmListPosted>(QStringLiteral("frmListPosted"), QStringLiteral("24000103"),
                                              QStringLiteral("24000101")),
            postedList<posted::frmListPostedOP>(QStringLiteral("frmListPostedOP"), QStringLiteral("1002A"),
                                                QStringLiteral("1001A")),
            postedList<posted::frmListPostedCash>(QStringLiteral("frmListPostedCash"), QStringLiteral("24000101"),
                                                  QStringLiteral("24000102"), 1),
            stockCard(),
            picker(),
        };
    }
};

// The long works of the code, by their first words, and the lists the posted
// list's window is made into.
TEST_F(LongLists, TheSweepDrivesEveryLongWorkAndEveryPostedListOfTheCode)
{
    const QRegularExpression longWork(QStringLiteral(R"(\bui::LongWork\s+\w+\s*\(\s*QStringLiteral\("([^"%]*))"));
    const QRegularExpression postedList(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+PostedList\b)"));
    const QMap<QString, QString> driven{
        {QStringLiteral("Reading the medicines posted to "), QStringLiteral("the posted lists")},
        {QStringLiteral("Reading the stock card of "), QStringLiteral("frmStockCard")},
        {QStringLiteral("Searching"), QStringLiteral("the pickers")},
        // A report's phases (its rows read and sorted, its pages laid out and
        // written) are stepped through by the report tests.
        {QStringLiteral("Preparing the report"), QString()},
    };
    QStringList works;
    QStringList postedLists;
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        for (auto m = longWork.globalMatch(source.text); m.hasNext();)
            works << m.next().captured(1);
        for (auto m = postedList.globalMatch(source.text); m.hasNext();)
            postedLists << m.next().captured(1);
    }
    works.removeDuplicates();
    for (const QString& work : works)
        EXPECT_TRUE(driven.contains(work)) << "long work not swept: " << work.toStdString();
    for (const QString& work : driven.keys())
        EXPECT_TRUE(works.contains(work)) << "no longer in the code: " << work.toStdString();
    QStringList swept;
    for (const LongList& list : lists())
        swept << list.name;
    postedLists.sort();
    for (const QString& name : postedLists)
        EXPECT_TRUE(swept.contains(name)) << "posted list not swept: " << name.toStdString();
    EXPECT_EQ(postedLists.size(), 3) << postedLists.join(' ').toStdString();
}

TEST_F(LongLists, EveryPhaseOverTheLinesStepsAtLeastEvery2000Lines)
{
    for (const LongList& list : lists()) {
        SCOPED_TRACE(list.name.toStdString());
        const QList<PhaseSteps::Step> steps = run(list);
        EXPECT_TRUE(std::any_of(steps.begin(), steps.end(),
                                [](const PhaseSteps::Step& s) { return s.phase == QLatin1String("Reading"); }))
            << "the reading says nothing";
        for (const QString& phase : list.phasesOverLines) {
            SCOPED_TRACE(phase.toStdString());
            qint64 done = 0;
            qint64 total = -1;
            for (const PhaseSteps::Step& s : steps) {
                if (s.phase != phase)
                    continue;
                EXPECT_LE(s.done - done, kMostLinesBetweenSteps) << "at " << s.done << " of " << s.total;
                done = s.done;
                total = s.total;
            }
            ASSERT_GE(total, kLines) << "the phase took no steps";
            EXPECT_LE(total - done, kMostLinesBetweenSteps) << "the last step at " << done << " of " << total;
        }
        list.close();
    }
}

TEST_F(LongLists, EscInEveryPhaseStopsTheListAtItsNextStepKeepingWhatItShowed)
{
    for (const LongList& list : lists()) {
        for (const QString& phase : QStringList{QStringLiteral("Reading")} + list.phasesOverLines) {
            SCOPED_TRACE((list.name + u' ' + phase).toStdString());
            run(list, phase);
            list.close();
        }
    }
}

} // namespace
