// Every date box of every window the program opens, as the window sweep
// opens them at every demo site: each is the program's date box, and a date
// it does not take (an impossible day, a month past 12, a two-digit year, a
// date before 01/01/1753, a date past the box's latest) is refused however
// the box is left and before any command of its window runs: Tab, Shift+Tab,
// a click on another box, Enter, each button's access key (a Print or a
// Close that skips the boxes' own checks too), the window's menu.
// The date is typed as a pharmacist types it (the box reached by its
// caption's access key, Home, the digits). Refused means: one message naming
// the date as typed, the box showing the date it had and keeping the focus,
// and the command not run (no window opened or closed, no statement sent,
// nothing else said). A whole date typed is the date taken and the date each
// command uses. A date pasted is taken whole, as MM/dd/yyyy or yyyy-MM-dd, or
// refused with one message naming what was pasted; never another date. The
// support log writes each refusal naming the box, never what was typed or
// pasted (a password pasted into the wrong box is refused as a date).
#include "WindowSweep.h"

#include "platform/db/RecordingConnection.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "reports/frmView.h"
#include "shell/PendingWorkPolling.h"
#include "support/ScratchSupportLog.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSet>
#include <QTimer>

namespace {

using namespace windowsweep;

QString boxName(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A date no box takes, as typed after Home, what the box shows of it, and
// how its refusal begins.
struct Refused {
    const char* keys;
    const char* said;
    bool pastLatest = false; // tried where the box has a latest date
};
const Refused kRefused[] = {
    {"02302027", "02/30/2027 is not a date: February 2027 has 28 days."},
    {"13012026", "13/01/2026 is not a date: a month is 01 to 12."},
    {"010526", "01/05/26 is not a date this box takes: type the year in four digits."},
    {"12311752", "12/31/1752 is before the earliest date this box takes (01/01/1753)."},
    {"12319999", "12/31/9999 is past the latest date this box takes", true},
};

// The main window's polling timers held while a command runs: a tick that
// falls inside the command (a slow machine makes that likely over a long
// sweep) sends statements of its own, which are not the command's.
class PollingHeld {
public:
    explicit PollingHeld(shell::frmPharma* main)
    {
        if (!main)
            return;
        for (QTimer* t : main->polling().findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->isActive()) {
                t->stop();
                held_ << t;
            }
    }
    ~PollingHeld()
    {
        for (const QPointer<QTimer>& t : held_)
            if (t)
                t->start();
    }
    PollingHeld(const PollingHeld&) = delete;
    PollingHeld& operator=(const PollingHeld&) = delete;

private:
    QList<QPointer<QTimer>> held_;
};

// A way out of the box: it leaves it, or runs a command of its window.
struct Way {
    QString what;
    std::function<void()> act;
    bool runsCommand = false;
};

// A date set from code that the sweep never types: a command that sent it
// used a date that was not typed.
const QDate kUntypedDate(1999, 1, 2);

bool carries(const db::RecordedStatement& s, const QDate& day)
{
    const QStringList forms{day.toString(Qt::ISODate), day.toString(QStringLiteral("MM/dd/yyyy")),
                            day.toString(QStringLiteral("M/d/yyyy"))};
    for (const QVariant& v : s.params) {
        const QString text = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date().toString(Qt::ISODate)
                             : v.metaType().id() == QMetaType::QDate   ? v.toDate().toString(Qt::ISODate)
                                                                       : v.toString();
        for (const QString& form : forms)
            if (text.contains(form))
                return true;
    }
    return false;
}

// Every report a command asks for stops before it reads its rows.
class StopEveryReport : public ui::ProgressPresenter {
public:
    StopEveryReport() : previous_(ui::setProgressPresenter(this)) {}
    ~StopEveryReport() override { ui::setProgressPresenter(previous_); }
    void begin(const QString&) override {}
    bool advance(const ui::WorkStep&, qint64) override { return false; }
    void end() override {}

private:
    ui::ProgressPresenter* previous_;
};

class EveryDateBox : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        const QString name = nameOf(w);
        checked << name;
        if (firing_) {
            opened << name; // a command that should not have run opened it
            return;
        }
        if (running_)
            return; // a command run on a date taken opened it
        QList<QPointer<ui::DatePicker>> pickers;
        for (QDateEdit* box : w.findChildren<QDateEdit*>()) {
            if (box->window() != &w || !box->isVisible() || !box->isEnabled())
                continue;
            auto* picker = qobject_cast<ui::DatePicker*>(box);
            EXPECT_NE(picker, nullptr) << (name + u':' + boxName(box)).toStdString() << " is not the program's date box";
            if (picker)
                pickers << picker;
        }
        const QPointer<QWidget> window(&w);
        QList<QPointer<ui::DatePicker>> reached;
        for (const QPointer<ui::DatePicker>& picker : pickers) {
            if (!window || !picker)
                return;
            const QString where = site() + u':' + name + u':' + boxName(picker);
            met << where;
            if (tried.contains(where))
                continue;
            // A box another box's check keeps the focus from (a location to
            // choose first) is tried where the sweep meets it filled in.
            testsupport::activate(&w);
            if (!reach(w, *picker))
                continue;
            tried << where;
            reached << picker;
            for (const Refused& date : kRefused) {
                if (date.pastLatest && picker->maxDate() >= QDate(9999, 12, 31))
                    continue;
                for (const Way& way : waysOut(w, *picker)) {
                    tryRefused(w, *picker, date, way, where);
                    if (!window || !picker)
                        return;
                }
            }
        }
        for (const QPointer<ui::DatePicker>& picker : reached) {
            if (!window || !picker)
                return;
            tryPasted(w, *picker, site() + u':' + name + u':' + boxName(picker));
        }
        // Last, as the commands may close the window: a whole date typed is
        // the date taken and the date the commands use.
        for (const QPointer<ui::DatePicker>& picker : reached) {
            if (!window || !picker || !window->isVisible())
                return;
            for (const Way& way : waysOut(w, *picker)) {
                if (!way.runsCommand)
                    continue;
                tryTaken(w, *picker, way, site() + u':' + name + u':' + boxName(picker));
                if (!window || !picker || !window->isVisible())
                    return;
            }
        }
    }

    // The ways out of the box: Tab, Shift+Tab, a click on another box, and
    // the commands of its window (each button's access key that checks the
    // boxes, Enter, the menu bar).
    static QList<Way> waysOut(QWidget& w, ui::DatePicker& picker)
    {
        QList<Way> ways{{QStringLiteral("Tab"), [] { testsupport::pressTab(); }},
                        {QStringLiteral("Shift+Tab"), [] { testsupport::pressBacktab(); }}};
        if (QWidget* other = anotherBox(w, picker))
            ways << Way{QStringLiteral("a click on ") + boxName(other), [other = QPointer<QWidget>(other)] {
                            if (other)
                                testsupport::clickOn(other);
                            if (QApplication::activePopupWidget()) // a combo's list a click opened
                                testsupport::pressEscape();
                        }};
        QList<QChar> keys;
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (b->window() != &w || !b->isVisible() || !b->isEnabled())
                continue;
            const QChar key = accessKeyOf(b->text());
            if (!key.isNull() && !keys.contains(key)) {
                keys << key;
                ways << Way{QStringLiteral("Alt+") + key, [key] { testsupport::pressAccelerator(key); }, true};
            }
        }
        ways << Way{QStringLiteral("Enter"), [] { testsupport::pressEnter(); }, true};
        for (QMenuBar* bar : w.findChildren<QMenuBar*>())
            if (bar->window() == &w && bar->isVisible() && !bar->actions().isEmpty())
                ways << Way{QStringLiteral("the menu bar"), [bar = QPointer<QMenuBar>(bar)] {
                                if (bar)
                                    testsupport::clickAt(bar, bar->actionGeometry(bar->actions().first()).center());
                                testsupport::closeMenusByKeys();
                            }, true};
        return ways;
    }

    // Another box of the window a click moves the focus to, checking the box
    // left: a text box, a list to pick from, another date box.
    static QWidget* anotherBox(QWidget& w, ui::DatePicker& picker)
    {
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c == &picker || c->window() != &w || !c->isVisible() || !c->isEnabled() || !ui::causesValidation(c)
                || !(c->focusPolicy() & Qt::ClickFocus) || picker.isAncestorOf(c))
                continue;
            if (qobject_cast<QLineEdit*>(c) && c->parentWidget() && qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
                continue; // the box inside another date box: that box is clicked
            if (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractSpinBox*>(c))
                return c;
        }
        return nullptr;
    }

    // The box reached as a pharmacist reaches it: its caption's access key,
    // else a click on it. False when the focus did not go there.
    static bool reach(QWidget& w, ui::DatePicker& picker)
    {
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->buddy() == &picker && label->isVisible() && !accessKeyOf(label->text()).isNull()) {
                testsupport::pressAccelerator(accessKeyOf(label->text()));
                if (testsupport::focusedWidget() == &picker)
                    return true;
            }
        testsupport::clickOn(&picker);
        return testsupport::focusedWidget() == &picker;
    }

    // The log's lines since `from` name the box refusing and hold nothing of
    // what it refused.
    void expectLoggedWithout(qsizetype from, const QString& box, const QString& refused)
    {
        QStringList written;
        for (const auto& [priority, line] : log.journal().mid(from))
            written << line;
        EXPECT_FALSE(written.filter(QStringLiteral("[typed in %1]").arg(box)).isEmpty())
            << "the refusal is not in the log naming the box: " << written.join(u'|').toStdString();
        EXPECT_TRUE(written.filter(refused, Qt::CaseInsensitive).isEmpty())
            << "the log holds what was typed: " << written.join(u'|').toStdString();
    }

    static db::RecordingConnection* recording()
    {
        return dynamic_cast<db::RecordingConnection*>(core::sharedConnection().get());
    }

    int statementsSent() const { return recording() ? int(recording()->recorded().size()) : 0; }

    // Types a date the box does not take, then leaves it the way given:
    // refused, and nothing run.
    void tryRefused(QWidget& w, ui::DatePicker& picker, const Refused& date, const Way& way, const QString& where)
    {
        SCOPED_TRACE((where + u' ' + QString::fromLatin1(date.keys) + u' ' + way.what).toStdString());
        const QPointer<QWidget> window(&w);
        const QPointer<ui::DatePicker> box(&picker);
        testsupport::activate(&w);
        ASSERT_TRUE(reach(w, picker)) << "the box cannot be reached again; the focus is on "
                                      << (testsupport::focusedWidget() ? boxName(testsupport::focusedWidget()).toStdString()
                                                                       : "nothing");
        const QDate kept = picker.value().date();
        testsupport::pressKey(Qt::Key_Home);
        testsupport::typeKeys(QString::fromLatin1(date.keys));

        const qsizetype said = declining.prompts.size();
        const qsizetype logged = log.journal().size();
        const int modalsEnded = ui::modalShowsEnded();
        int sent = 0;
        {
            const PollingHeld held(MainWindowFixture::window.get());
            sent = statementsSent();
            firing_ = true;
            way.act();
            firing_ = false;
            sent = statementsSent() - sent;
        }

        const QStringList prompts = declining.prompts.mid(said);
        ASSERT_TRUE(window && window->isVisible()) << "the way out closed the window";
        ASSERT_TRUE(box);
        const bool owed = prompts.isEmpty() && !way.runsCommand && testsupport::focusedWidget()
                          && !ui::causesValidation(testsupport::focusedWidget());
        if (!owed) { // Tab onto Close leaves the check owed, the date shown as typed
            ASSERT_EQ(prompts.size(), 1) << prompts.join(u'|').toStdString();
            EXPECT_TRUE(prompts[0].startsWith(QString::fromLatin1(date.said))) << prompts[0].toStdString();
            EXPECT_EQ(testsupport::focusedWidget(), box.data());
            EXPECT_EQ(picker.text(), picker.value().date().toString(QStringLiteral("MM/dd/yyyy")));
            expectLoggedWithout(logged, boxName(&picker), QString::fromLatin1(date.said).section(u' ', 0, 0));
        }
        EXPECT_TRUE(opened.isEmpty()) << "the command opened " << opened.join(u',').toStdString();
        opened.clear();
        EXPECT_EQ(ui::modalShowsEnded(), modalsEnded) << "a window opened and closed";
        EXPECT_EQ(sent, 0) << "the command sent statements";
        EXPECT_EQ(picker.value().date(), kept) << picker.text().toStdString();
        if (owed)
            picker.setValue(kept); // back to the date it had, for the next try
    }

    // Dates pasted into the box: a date it takes, pasted in either form a
    // pharmacist copies (02/03/2026, 2026-02-03, with a one-digit month and
    // day too), shows as that date; a text that is no date, and a date past
    // the box's latest, are refused with one message naming what was pasted,
    // and the box keeps its date.
    void tryPasted(QWidget& w, ui::DatePicker& picker, const QString& where)
    {
        const QPointer<ui::DatePicker> box(&picker);
        const QDate kept = picker.value().date();
        // Days whose month and day read apart (the 3rd of February is never
        // the 2nd of March), in the box's range.
        QList<QDate> days;
        for (int back = 1; back <= 400 && days.size() < 2; ++back) {
            const QDate d = kept.addDays(-back);
            if (d >= picker.minDate() && d.day() <= 12 && d.day() != d.month())
                days << d;
        }
        struct Paste {
            QString text;
            QDate taken; // invalid: refused
        };
        QList<Paste> pastes;
        if (days.size() == 2)
            pastes << Paste{days[0].toString(Qt::ISODate), days[0]}
                   << Paste{days[1].toString(QStringLiteral("M/d/yyyy")), days[1]};
        pastes << Paste{QStringLiteral("2026-02-3x"), {}} << Paste{QStringLiteral("Feb 3, 2026"), {}}
               << Paste{QStringLiteral("pharma1"), {}};
        if (picker.maxDate() < QDate(9999, 12, 31))
            pastes << Paste{picker.maxDate().addDays(1).toString(Qt::ISODate), {}};
        for (const Paste& p : pastes) {
            SCOPED_TRACE((where + QStringLiteral(" pasted ") + p.text).toStdString());
            testsupport::activate(&w);
            ASSERT_TRUE(reach(w, picker));
            const QDate before = picker.value().date();
            const QString shown = picker.text();
            QApplication::clipboard()->setText(p.text);
            const qsizetype said = declining.prompts.size();
            const qsizetype logged = log.journal().size();
            testsupport::pressKey(Qt::Key_V, Qt::ControlModifier);
            const QStringList prompts = declining.prompts.mid(said);
            if (p.taken.isValid()) {
                // Shown whole, the date the box steps and takes from (left,
                // it is taken as a date typed is).
                EXPECT_TRUE(prompts.isEmpty()) << prompts.join(u'|').toStdString();
                EXPECT_EQ(picker.text(), p.taken.toString(QStringLiteral("MM/dd/yyyy")));
                EXPECT_EQ(picker.date(), p.taken);
            } else {
                ASSERT_EQ(prompts.size(), 1) << prompts.join(u'|').toStdString();
                EXPECT_TRUE(prompts[0].contains(p.text)) << prompts[0].toStdString();
                EXPECT_EQ(picker.text(), shown);
                EXPECT_EQ(picker.value().date(), before);
                expectLoggedWithout(logged, boxName(&picker), p.text);
            }
        }
        if (box && box->value().date() != kept)
            box->setValue(QDateTime(kept, box->value().time()));
    }

    // The box set from code to a date never typed, then its own date typed
    // and a command of its window run: the date typed is taken, and the
    // command uses it, never the one it replaced (what it sends, what it
    // asks the report viewer for; the report itself is stopped before it
    // reads, as its own tests read reports).
    void tryTaken(QWidget& w, ui::DatePicker& picker, const Way& way, const QString& where)
    {
        SCOPED_TRACE((where + QStringLiteral(" a whole date, ") + way.what).toStdString());
        const QPointer<ui::DatePicker> box(&picker);
        testsupport::activate(&w);
        ASSERT_TRUE(reach(w, picker));
        const QDate typed = picker.value().date();
        picker.setValue(QDateTime(kUntypedDate, picker.value().time()));
        if (picker.value().date() != kUntypedDate)
            return; // a box whose range does not reach it
        testsupport::pressKey(Qt::Key_Home);
        testsupport::typeKeys(typed.toString(QStringLiteral("MMddyyyy")));
        auto& view = ui::defaultForm<reports::frmView>();
        view.ReportDate = {};
        view.StartDate.clear();
        view.EndDate.clear();
        const int sent = statementsSent();
        running_ = true;
        {
            StopEveryReport stopped;
            way.act();
        }
        running_ = false;
        if (box) {
            EXPECT_EQ(box->value().date(), typed) << box->text().toStdString();
        }
        db::RecordedStatement asked; // what the command asked the viewer for
        asked.params = {view.ReportDate, view.StartDate, view.EndDate};
        QVector<db::RecordedStatement> used{asked};
        if (recording())
            used += recording()->recorded().mid(sent);
        bool usedTyped = false;
        for (const db::RecordedStatement& s : used) {
            EXPECT_FALSE(carries(s, kUntypedDate)) << "used a date that was not typed: " << s.sql.toStdString();
            usedTyped = usedTyped || carries(s, typed);
        }
        if (usedTyped)
            sentTypedDate << where.section(u':', 1);
        if (box && box->value().date() != typed)
            box->setValue(typed);
    }

    QString site() const { return sweptSite.isEmpty() ? QStringLiteral("(default)") : sweptSite; }

    ScratchSupportLog log{64 * 1024 * 1024};
    bool firing_ = false;
    bool running_ = false;
    QStringList opened;
    QSet<QString> met;           // "site:window:box" of every date box met
    QSet<QString> tried;         // those tried, each once at each site
    QSet<QString> sentTypedDate; // "window:box" of the boxes whose typed date a command sent
};

TEST_F(EveryDateBox, ADateIsTakenAsTypedOrRefusedBeforeAnyCommandOfItsWindowRuns)
{
    sweepSites();
    sweepOtherWindows();
    const QStringList all(met.cbegin(), met.cend());
    EXPECT_TRUE(tried.contains(QStringLiteral("(default):frmReports:dpReportDate"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(tried.contains(QStringLiteral("TROQ:frmReportFilter:dpStartDate"))) << all.join(u' ').toStdString();
    EXPECT_TRUE(tried.contains(QStringLiteral("(other windows):frmCardMaster:dteExpiryDate")))
        << all.join(u' ').toStdString();
    // A box another box's check keeps the focus from where the sweep meets
    // it (the stock card's dates before its location is chosen, at a site
    // whose workstation has none) is tried where the sweep meets it filled in.
    QSet<QString> triedSomewhere;
    for (const QString& where : tried)
        triedSomewhere << where.section(u':', 1);
    for (const QString& where : met)
        EXPECT_TRUE(tried.contains(where) || triedSomewhere.contains(where.section(u':', 1)))
            << where.toStdString() << " was never reached";
    // The report a command prepared read the date typed.
    EXPECT_TRUE(sentTypedDate.contains(QStringLiteral("frmReports:dpReportDate")))
        << QStringList(sentTypedDate.cbegin(), sentTypedDate.cend()).join(u' ').toStdString();
}

} // namespace
