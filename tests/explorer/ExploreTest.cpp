// The sequence explorer: every work form the main window opens, walked by
// seeded random sequences of a pharmacist's keys, answers and another
// workstation's changes, the invariants read after every step
// (Invariants.h). A walk that breaks one is shrunk to the shortest sequence
// that still does and printed with its seed, as a regression test to paste
// (Walk.h). The faults known on this code and not yet mended are listed in
// ExpectedFinds.h: they are reported, and the fixed budget holds that each
// is still found.
#include "ExpectedFinds.h"
#include "Exploration.h"
#include "Walk.h"

#include "hospital/db/DemoSites.h"

#include <QElapsedTimer>
#include <iostream>
#include <rapidcheck.h>

namespace explorer {

namespace {

struct Find {
    QString where;      // the form and site
    std::uint64_t round = 0;
    QString report;     // the fault and the walk as a test
};

QString siteName(const QString& site)
{
    return site.isEmpty() ? QStringLiteral("the default site") : site;
}

class Explore : public Walks {
protected:
    // The work forms of the sites, each command's form walked at one of the
    // sites whose main window opens it, taken in turn from the round.
    QList<std::pair<QString, slate::WorkForm>> formsAtSites(const QStringList& sites, std::uint64_t round)
    {
        QHash<QString, QList<std::pair<QString, slate::WorkForm>>> where;
        QStringList commands;
        for (const QString& site : sites)
            for (const slate::WorkForm& form : workFormsAt(site)) {
                if (!exploration.form.isEmpty() && form.form != exploration.form)
                    continue;
                const QString key = form.command + QLatin1Char(' ') + form.form;
                if (!where.contains(key))
                    commands << key;
                where[key] << std::pair{site, form};
            }
        QList<std::pair<QString, slate::WorkForm>> walked;
        for (qsizetype i = 0; i < commands.size(); ++i) {
            const auto& at = where[commands[i]];
            walked << at[qsizetype((round + std::uint64_t(i)) % std::uint64_t(at.size()))];
        }
        return walked;
    }

    // The walks of one form at one site: the fault one met, shrunk, if any;
    // the known faults met are noted on the way.
    std::optional<Find> exploreForm(const QString& site, const slate::WorkForm& form, std::uint64_t round)
    {
        const QString where = QStringLiteral("%1 (%2) at %3").arg(form.form, form.command, siteName(site));
        rc::detail::TestParams params;
        params.seed = seedFor(round, site, form.command + QLatin1Char(' ') + form.form);
        params.maxSuccess = exploration.walks;
        params.maxSize = 100;
        params.disableShrinking = !exploration.shrink;
        // Shrinking keeps to the rule the walk first broke: a shorter walk
        // that breaks another is another find.
        QString rule;
        // Each candidate walk costs a site's opening: past its minutes the
        // shortest walk so far is the one reported.
        QElapsedTimer shrinking;
        QString shortest;
        const auto property = [&] {
            if (!rule.isEmpty() && shrinking.elapsed() > exploration.shrinkMinutes * 60000)
                return;
            const bool customer = *rc::gen::weightedElement<bool>({{3, true}, {1, false}});
            const std::vector<Step> drawn = *steps(exploration.steps);
            const Walked walked = walk(site, form, customer, drawn);
            for (const auto& [fault, lines] : walked.known)
                noteKnown(form.form, fault, where, round, asRegressionTest(site, form, lines));
            if (walked.fault.isEmpty() || (!rule.isEmpty() && walked.fault.section(u':', 0, 0) != rule))
                return;
            if (rule.isEmpty())
                shrinking.start();
            rule = walked.fault.section(u':', 0, 0);
            // Each failing walk is the shortest so far: the report is the
            // last (the walk shrinking ends on may be past its minutes).
            shortest = walked.fault + QStringLiteral("\n") + asRegressionTest(site, form, walked.lines);
            throw rc::detail::CaseResult(rc::detail::CaseResult::Type::Failure, shortest.toStdString());
        };
        rc::detail::TestMetadata metadata;
        metadata.id = where.toStdString();
        const rc::detail::TestResult result = rc::detail::checkTestable(property, metadata, params);
        rc::detail::FailureResult failure;
        if (!result.match(failure))
            return std::nullopt;
        return Find{where, round, shortest};
    }

    void noteKnown(const QString& form, const QString& fault, const QString& where, std::uint64_t round,
                   const QString& test)
    {
        const ExpectedFind* expected = expectedFindOf(form, fault);
        if (!expected || knownFound.contains(QLatin1String(expected->name)))
            return;
        knownFound.insert(QLatin1String(expected->name));
        std::cerr << "KNOWN FAULT (" << expected->name << ") on " << where.toStdString() << ", round " << round
                  << ":\n" << fault.toStdString() << "\n" << test.toStdString() << "\n";
    }

    QList<Find> exploreRound(std::uint64_t round, int part, int parts)
    {
        QStringList sites;
        const QStringList& all = hospital::demoSiteCodes();
        if (exploration.siteGiven)
            sites << exploration.site;
        else
            for (qsizetype i = part; i < all.size(); i += parts)
                sites << all[(qsizetype(round) + i) % all.size()];
        QList<Find> found;
        for (const auto& [site, form] : formsAtSites(sites, round)) {
            QElapsedTimer clock;
            clock.start();
            if (std::optional<Find> find = exploreForm(site, form, round))
                found << *find;
            if (!exploration.fixedBudget())
                std::cerr << "walked " << form.form.toStdString() << " (" << form.command.toStdString() << ") at "
                          << siteName(site).toStdString() << " in " << clock.elapsed() << " ms\n";
        }
        return found;
    }

    void explore(int part, int parts)
    {
        QElapsedTimer clock;
        clock.start();
        std::uint64_t round = exploration.seed;
        do {
            for (const Find& f : exploreRound(round++, part, parts))
                ADD_FAILURE() << "the explorer found a fault on " << f.where.toStdString() << " in round " << f.round
                              << " (scripts/explore.sh --seed " << f.round << " replays it):\n"
                              << f.report.toStdString();
        } while (clock.elapsed() < exploration.minutes * 60000);
        if (!exploration.fixedBudget() || exploration.siteGiven || !exploration.form.isEmpty())
            return;
        for (const ExpectedFind& e : kExpectedFinds) {
            if ((part == 0 ? e.foundByFirstPart : e.foundBySecondPart) && !knownFaultFails(e)) {
                EXPECT_TRUE(knownFound.contains(QLatin1String(e.name)))
                    << "the known fault \"" << e.name << "\" was not found: if it is mended, take it out of "
                       "tests/explorer/ExpectedFinds.h";
            }
        }
    }

    const Exploration exploration = Exploration::fromEnvironment();
    QSet<QString> knownFound;
};

// Two parts, so that they run side by side.
class ExploreFirstPart : public Explore {};
class ExploreSecondPart : public Explore {};

TEST_F(ExploreFirstPart, NoSequenceBreaksAnInvariant)
{
    explore(0, 2);
}

TEST_F(ExploreSecondPart, NoSequenceBreaksAnInvariant)
{
    explore(1, 2);
}

} // namespace

} // namespace explorer
