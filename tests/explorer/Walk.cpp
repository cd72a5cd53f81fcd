#include "Walk.h"

#include "Answers.h"
#include "ExpectedFinds.h"
#include "Exploration.h"
#include "Hands.h"
#include "Invariants.h"
#include "Meanwhile.h"
#include "World.h"
#include "WorldInvariants.h"

#include "support/PrintSink.h"
#include "support/SlowLink.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QPointer>
#include <QScopeGuard>
#include <gtest/gtest-spi.h>
#include <iostream>
#include <optional>

namespace explorer {

using namespace testsupport;

namespace {

const QLatin1String kCustomer("customer");
const QLatin1String kOpenedAgain("# the form opened again");

QString quotedForCpp(const QString& line)
{
    QString q = line;
    q.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The window manager gives the activation back to the form once the windows
// it showed have closed.
void activeAgain(QWidget& window)
{
    if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget() && !window.isActiveWindow())
        activate(&window);
}

} // namespace

void Walks::TearDown()
{
    MainWindowFixture::TearDown();
}

QList<slate::WorkForm> Walks::workFormsAt(const QString& site)
{
    openSite(site);
    const QList<slate::WorkForm> forms = slate::everyWorkFormOf(*window);
    closeSite();
    return forms;
}

Walked Walks::walk(const QString& site, const slate::WorkForm& form, bool customer, const std::vector<Step>& steps)
{
    QList<Move> moves;
    if (customer)
        moves << Move{nullptr, kCustomer};
    for (const Step& step : steps)
        moves << Move{&step};
    return run(site, form, moves);
}

std::string Walks::replay(const QString& site, const QString& command, const QString& form, const QStringList& lines)
{
    QList<Move> moves;
    for (const QString& line : lines) {
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("  ")) && !moves.isEmpty())
            moves.last().answers << line.trimmed();
        else
            moves << Move{nullptr, line};
    }
    const Walked walked = run(site, {command, form, {}}, moves);
    for (const auto& [fault, lines] : walked.known)
        std::cerr << "known fault, not mended yet: " << fault.toStdString() << "\n";
    if (walked.fault.isEmpty())
        return {};
    return (walked.fault + QStringLiteral("\nwalked:\n") + walked.lines.join(u'\n')).toStdString();
}

Walked Walks::run(const QString& site, const slate::WorkForm& work, const QList<Move>& moves)
{
    Walked walked;
    // A check of the test program's that fails on the way is the walk's
    // fault, written down with the walk, rather than a failure no walk names.
    ::testing::TestPartResultArray failures;
    const ::testing::ScopedFakeTestPartResultReporter checks(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    const auto checkFailed = [&] {
        if (!walked.fault.isEmpty() || failures.size() == 0)
            return;
        QString what = QString::fromUtf8(failures.GetTestPartResult(0).summary()).trimmed();
        if (what.startsWith(QLatin1String("Failed\n")))
            what.remove(0, 7);
        what = what.section(QLatin1String("\nGoogle Test trace:"), 0, 0);
        walked.fault = fault(rule::kChecked, what);
    };
    std::optional<SlowLink> link;
    if (const int ms = roundTripMs(); ms > 0)
        link.emplace(ms, SlowLink::Between::RunsReal);
    openSite(site);
    {
        const RecordingPrintSink printer;
        Answers answers;
        // What the command shows before the form, and what the form shows.
        const ModalDriver outside = answers.answeringWindows();
        Meanwhile meanwhile(*hospital_);
        // The server's clock goes on a second a step, so that the books can
        // tell what a colleague changed before a save from what came after.
        World world(*hospital_, *MainWindowFixture::window);
        const Words words = Words::of(*hospital_);
        Invariants invariants(*hospital_, *sent_, answers, meanwhile);
        WorldInvariants aroundTheCounter(*hospital_, *MainWindowFixture::window);
        QSet<const char*> metKnown;
        qsizetype next = 0;
        const slate::FormFiller* filler = slate::fillerOf(work.form);
        const auto session = [&](ui::Form& form) {
            const ModalDriver inside = answers.answeringWindows();
            const QPointer<QWidget> window = form.window();
            invariants.opened(*window, filler ? filler->keptForTheLastDocument : QStringList());
            aroundTheCounter.opened(*window);
            // A question over the form, not over a window it opened.
            answers.onGoingOn([&] {
                const QWidget* modal = QApplication::activeModalWidget();
                if (window && window->isVisible() && (!modal || modal == window))
                    invariants.answeredOver(*window);
            });
            const auto unhook = qScopeGuard([&] { answers.onGoingOn({}); });
            while (next < moves.size()) {
                const Move& move = moves[next++];
                activeAgain(*window);
                QString action = move.written;
                if (move.drawn) {
                    const Act act = move.drawn->act;
                    action = act == Act::Meanwhile                     ? meanwhile.change(move.drawn->what, *window)
                             : act == Act::Clock || act == Act::Sitting ? world.change(*move.drawn)
                                                                        : actionFor(*move.drawn, *window, words);
                    answers.drawFrom(move.drawn->answers);
                } else {
                    answers.giveBack(move.answers);
                }
                if (action.isEmpty() || (action == kCustomer && (!filler || filler->notSwept || next != 1)))
                    continue;
                world.setClocksAt(next);
                invariants.before(*window);
                aroundTheCounter.before(*window);
                walked.lines << action;
                if (action == kCustomer) {
                    // As the new-slate sweep enters it, its boxes stated there.
                    vb::MessageBoxPresenter* mine = vb::setMessageBoxPresenter(&boxes);
                    slate::Customer customer{boxes, site, slate::Ending::Save};
                    filler->fill(form, customer);
                    boxes.clear();
                    vb::setMessageBoxPresenter(mine);
                } else if (action.startsWith(QLatin1String("meanwhile "))) {
                    meanwhile.make(action);
                } else if (World::isWorldLine(action)) {
                    world.make(action, next);
                } else {
                    perform(action, *window, [&] { invariants.beforeLeaving(window.data()); });
                }
                for (const QString& answer : answers.takeLines())
                    walked.lines << QStringLiteral("  ") + answer;
                const bool open = form.isLoaded() && window && window->isVisible();
                walked.fault = invariants.after(action, open ? window.data() : nullptr);
                if (walked.fault.isEmpty())
                    walked.fault = aroundTheCounter.after(action, open ? window.data() : nullptr);
                if (walked.fault.isEmpty() && waitShown())
                    walked.fault = fault(rule::kWaitStayed, action);
                const ExpectedFind* expected = expectedFindOf(work.form, walked.fault);
                if (expected && !knownFaultFails(*expected)) {
                    // Noted once, and walked past.
                    const QString known = std::exchange(walked.fault, {});
                    if (!metKnown.contains(expected->name))
                        walked.known << std::pair{known, walked.lines};
                    metKnown.insert(expected->name);
                    invariants.forgive();
                }
                checkFailed();
                if (!walked.fault.isEmpty() || !open)
                    return;
            }
        };
        // Where the form's clearing chooses otherwise than its opening, a save
        // leaves it as an opening brought to the clearing's choice.
        if (filler && filler->asCleared)
            slate::inWorkForm(*window, work, [&](ui::Form& form) {
                filler->asCleared(form);
                invariants.clearedAs(slate::formState(*form.window()));
            });
        while (next < moves.size() && walked.fault.isEmpty()) {
            const qsizetype from = next;
            if (from > 0)
                walked.lines << kOpenedAgain;
            if (!slate::inWorkForm(*window, work, session) || next == from) {
                walked.lines << (from > 0 ? QStringLiteral("# it did not open") : QStringLiteral("# the form did not open"));
                break;
            }
        }
        // What the walk left for the end of a test to say: statements, the
        // books, the columns (a known fault's trace in the books aside).
        for (const QString& finding : sent_->takeFindings())
            if (walked.fault.isEmpty() && !invariants.known(finding))
                walked.fault = fault(rule::kSession, finding);
    }
    closeSite();
    checkFailed();
    if (qEnvironmentVariableIsSet("EXPLORE_DUMP"))
        qDebug().noquote() << walked.lines.join(u'\n');
    return walked;
}

QString asRegressionTest(const QString& site, const slate::WorkForm& form, const QStringList& lines)
{
    QStringList out;
    out << QStringLiteral("    EXPECT_EQ(replay(%1, %2, %3, {")
               .arg(quotedForCpp(site), quotedForCpp(form.command), quotedForCpp(form.form));
    for (const QString& line : lines)
        out << QStringLiteral("        %1,").arg(quotedForCpp(line));
    out << QStringLiteral("    }), \"\");");
    return out.join(u'\n');
}

} // namespace explorer
