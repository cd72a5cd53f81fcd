#pragma once
// Raised once the user cancelled long work (the progress window's Cancel,
// ui/LongWork.h), wherever the work was: in a statement, on a page, at a row.
// It is no fault: nothing of the work is kept, and the callers that catch it
// say nothing.
#include "platform/vb/AppError.h"

namespace vb {

namespace err {
constexpr long UserInterrupt = 18; // the user stopped the work
}

class WorkCancelled : public AppError {
public:
    WorkCancelled();
};

} // namespace vb
