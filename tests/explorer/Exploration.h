#pragma once
// How long and where the explorer walks. ./test.sh runs the fixed budget:
// every work form of the main window, each at a site of the demo taken in
// turn, a few walks each from a fixed seed. scripts/explore.sh runs longer
// and elsewhere, through the environment:
//   TOLBRANE_EXPLORE_MINUTES  walk for this long, a new seed each round
//   TOLBRANE_EXPLORE_SEED     the first seed (the fixed one otherwise)
//   TOLBRANE_EXPLORE_SITE     only this site ("default" for the default site)
//   TOLBRANE_EXPLORE_FORM     only this form (its name, e.g. frmEntry)
//   TOLBRANE_EXPLORE_WALKS    walks of each form at each site a round
//   TOLBRANE_EXPLORE_STEPS    steps of a walk, on average
//   TOLBRANE_EXPLORE_SHRINK_MINUTES  the longest a failing walk is shrunk (3)
//   TOLBRANE_EXPLORE_ROUND_TRIP_MS   walk as over a distant server's link:
//                                    each statement a round trip of this
//                                    many milliseconds on the work's clock
// With TOLBRANE_EXPLORE_SHRINK=1 (scripts/explore.sh's default) a failing
// walk is shrunk to its shortest sequence; the fixed budget reports it as it
// was, with its round.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace explorer {

struct Exploration {
    std::uint64_t seed = 0;
    double minutes = 0; // 0: one round
    QString site;       // empty: every site in turn
    bool siteGiven = false;
    QString form;
    int walks = 0;
    int steps = 0;      // per walk, on average
    bool shrink = true;
    double shrinkMinutes = 3; // the longest a failing walk is shrunk

    static Exploration fromEnvironment();
    bool fixedBudget() const { return minutes <= 0; }
};

// The milliseconds a statement's round trip takes in a walk
// (TOLBRANE_EXPLORE_ROUND_TRIP_MS); 0: none, the embedded database's own.
int roundTripMs();

// A seed of its own for each form and site of a round.
std::uint64_t seedFor(std::uint64_t round, const QString& site, const QString& form);

} // namespace explorer
