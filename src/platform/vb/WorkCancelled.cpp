#include "platform/vb/WorkCancelled.h"

namespace vb {

WorkCancelled::WorkCancelled() : AppError(err::UserInterrupt, QStringLiteral("The work was cancelled.")) {}

} // namespace vb
