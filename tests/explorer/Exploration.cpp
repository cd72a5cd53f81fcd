#include "Exploration.h"

#include <QtGlobal>

namespace explorer {

namespace {

// The fixed budget of ./test.sh: measured to stay within its share of the
// test run on a two-core machine, from a seed at which it finds every planted
// fault of tests/explorer/plants (docs/development.md: the sequence explorer).
constexpr std::uint64_t kFixedSeed = 139;
constexpr int kFixedWalks = 4;
constexpr int kSteps = 30;

} // namespace

Exploration Exploration::fromEnvironment()
{
    Exploration e;
    bool given = false;
    e.seed = qEnvironmentVariable("TOLBRANE_EXPLORE_SEED").toULongLong(&given);
    if (!given)
        e.seed = kFixedSeed;
    e.minutes = qEnvironmentVariable("TOLBRANE_EXPLORE_MINUTES").toDouble();
    e.siteGiven = qEnvironmentVariableIsSet("TOLBRANE_EXPLORE_SITE");
    e.site = qEnvironmentVariable("TOLBRANE_EXPLORE_SITE");
    if (e.site == QLatin1String("default"))
        e.site.clear();
    e.form = qEnvironmentVariable("TOLBRANE_EXPLORE_FORM");
    bool walksGiven = false;
    e.walks = qEnvironmentVariableIntValue("TOLBRANE_EXPLORE_WALKS", &walksGiven);
    if (!walksGiven)
        e.walks = kFixedWalks;
    bool stepsGiven = false;
    e.steps = qEnvironmentVariableIntValue("TOLBRANE_EXPLORE_STEPS", &stepsGiven);
    if (!stepsGiven)
        e.steps = kSteps;
    e.shrink = qEnvironmentVariable("TOLBRANE_EXPLORE_SHRINK") == QLatin1String("1");
    if (const double minutes = qEnvironmentVariable("TOLBRANE_EXPLORE_SHRINK_MINUTES").toDouble(); minutes > 0)
        e.shrinkMinutes = minutes;
    return e;
}

int roundTripMs()
{
    return qMax(0, qEnvironmentVariableIntValue("TOLBRANE_EXPLORE_ROUND_TRIP_MS"));
}

std::uint64_t seedFor(std::uint64_t round, const QString& site, const QString& form)
{
    // FNV-1a: the same on every run, unlike the process-seeded qHash.
    std::uint64_t h = 14695981039346656037ull ^ round;
    for (QChar c : site + QLatin1Char('/') + form) {
        h ^= c.unicode();
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace explorer
