#include "support/CountedAssertions.h"

#include <atomic>

namespace testsupport {

namespace {

// An assertion may be evaluated on a thread the body started.
std::atomic<long long> gCounted{0};
std::atomic<bool> gBodyRunning{false};
std::atomic<int> gPaused{0};

} // namespace

int countAssertion() noexcept
{
    if (gBodyRunning.load() && gPaused.load() == 0)
        ++gCounted;
    return 0;
}

long long assertionsCounted() noexcept
{
    return gCounted.load();
}

void beginCountingAssertions() noexcept
{
    gCounted = 0;
    gBodyRunning = false;
    gPaused = 0;
}

namespace counting {

void bodyBegins() noexcept
{
    gBodyRunning = true;
}

void bodyEnds() noexcept
{
    gBodyRunning = false;
}

void pause() noexcept
{
    ++gPaused;
}

void resume() noexcept
{
    --gPaused;
}

} // namespace counting

} // namespace testsupport
