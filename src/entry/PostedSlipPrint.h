#pragma once
// Printing a slip after its posting committed. A print that fails does not
// undo the posting: the pharmacist is told that the slip was posted but not
// printed, with the reason, and may try again at once or reprint it later
// from the posted-medicine list.
#include <QString>
#include <functional>

namespace entry {

// Runs `print` for the posted `slip`; true when it printed (at the first try
// or a retry the pharmacist asked for).
bool printPostedSlip(const QString& slip, const std::function<void()>& print);

} // namespace entry
