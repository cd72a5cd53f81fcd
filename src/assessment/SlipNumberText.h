#pragma once
// The number of a pre-printed assessment slip as the pharmacist types it:
// "123", "PH123" or "PH00000123" all name slip PH00000123.
#include <QString>
#include <optional>

namespace assessment {

// "PH" and the last eight digits of the number, zero-filled; none when what
// is left without "PH" is not a whole number of digits.
std::optional<QString> slipNumberFromText(const QString& typed);

// The counter's value for a slip: 123 for PH00000123.
qint64 slipCounterValue(const QString& slip);

} // namespace assessment
