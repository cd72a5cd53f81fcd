#pragma once
// Printing a slip after its posting committed. A print that fails does not
// undo the posting: the pharmacist is told that the slip was posted but not
// printed, with the reason, and may try again at once or reprint it later
// from the posted-medicine list. The message names the caller's `document`
// ("Receipt", "Credit advice", ...); a charge slip unless told otherwise.
#include <QString>
#include <functional>

namespace entry {

// Runs `print` for the posted `slip`; true when it printed (at the first try
// or a retry the pharmacist asked for).
bool printPostedSlip(const QString& slip, const std::function<void()>& print,
                     const QString& document = QStringLiteral("Charge slip"));

// The same question for a slip whose print already failed with `reason`: a
// form that prints while it posts several slips asks once all are posted.
bool reprintFailedSlip(const QString& slip, const QString& reason, const std::function<void()>& print,
                       const QString& document = QStringLiteral("Charge slip"));

} // namespace entry
