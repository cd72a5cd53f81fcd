#pragma once
// The clock long work reads its time from (ui/LongWork.h), for as long as it
// lives: each reading is `stepMs` later than the one before, so that a test
// sees the progress window come after a second of work without waiting.
#include "platform/ui/LongWork.h"

namespace testsupport {

class SteppingClock {
public:
    explicit SteppingClock(qint64 stepMs)
        : previous_(ui::setWorkClock([this, stepMs] { return now_ += stepMs; }))
    {
    }
    ~SteppingClock() { ui::setWorkClock(std::move(previous_)); }
    SteppingClock(const SteppingClock&) = delete;
    SteppingClock& operator=(const SteppingClock&) = delete;

private:
    qint64 now_ = 0;
    ui::WorkClock previous_;
};

} // namespace testsupport
