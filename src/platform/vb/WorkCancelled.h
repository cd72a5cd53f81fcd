#pragma once
// Raised once the user cancelled long work or a wait on the database (the
// progress window's Cancel or Esc, ui/LongWork.h), wherever the work was: in
// a statement, on a page, at a row. It is no fault and no error: it derives
// from neither AppError nor std::exception, so that no handler's own error
// message names it ("... was not saved: ..."). What the work had begun
// unwinds (a transaction rolls back, a file is left as it was), the callers
// that catch it say nothing, and neither does the event boundary
// (ui/EventGuard.h): the window stays as it was before the command.

namespace vb {

class WorkCancelled final {
public:
    WorkCancelled();
};

} // namespace vb
