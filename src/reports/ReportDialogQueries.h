#pragma once
// The statements of the report dialogs: the item classifications of the
// consumption report, the income summary's rebuilding, and the captions of
// the shifts.
#include "reports/ReportDialogRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace reports {

// The active item classifications, in id order, each entry the name, 100
// blanks and the id (the id is taken back from the entry's last 100
// characters). Raises vb::AppError when they cannot be read.
QStringList ClassificationEntries();

// Sends the site's income-summary statements in order, each load with the
// two dates ("mm/dd/yyyy"). Raises vb::AppError at the first that fails; the
// statements sent before it stay done.
void RebuildIncomeSummary(const IncomeSummaryChain& chain, const QString& startDate, const QString& endDate);

// The captions of the first, second and third shift; nothing when the
// captions table has no row. A NULL caption reads as "".
std::optional<std::array<QString, 3>> ShiftCaptions();

} // namespace reports
