/*
 * Keeps one process-wide shift reader; currentShift calls it when one is set and otherwise answers
 * 0.
 */
#include "session/PostingShift.h"

namespace session {

namespace {
std::function<int()>& source()
{
    static std::function<int()> reader;
    return reader;
}
} // namespace

int currentShift()
{
    return source() ? source()() : 0;
}

void setShiftSource(std::function<int()> reader)
{
    source() = std::move(reader);
}

} // namespace session
