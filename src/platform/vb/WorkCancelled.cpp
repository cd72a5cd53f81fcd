#include "platform/vb/WorkCancelled.h"

namespace vb {

WorkCancelled::WorkCancelled() = default;

} // namespace vb
