#pragma once
// The number a dispensing slip takes when its first line is posted, inside
// the posting's transaction: the user's own per-user slip at site KVT, else
// the drug component's dispensing counter. Either is taken and advanced in
// one step, numbers already on the stock card skipped.
#include <QString>

namespace entry {

QString takeChargeSlip();

} // namespace entry
