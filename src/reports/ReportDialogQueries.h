#pragma once
// The statements of the report dialogs: the item classifications, stock
// locations and drug classifications their lists offer, the dangerous drugs
// of the PDEA report (the database's own dangerous-drug SELECT, extended only
// with bound values), the income summary's rebuilding, and the captions of
// the shifts.
#include "platform/db/Recordset.h"
#include "reports/ReportDialogRules.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace reports {

// The active item classifications of the consumption report, in id order,
// each entry the name, 100 blanks and the id (the id is taken back from the
// entry's last 100 characters). Raises vb::AppError when they cannot be read.
QStringList ClassificationEntries();

// The entries of the location dialog's lists: each a name, 100 blanks and
// the id, in the field "Location" or "Classification".
db::Recordset LocationEntries();
db::Recordset DrugClassificationEntries();

struct DangerousDrug {
    QString itemId;
    QString itemName;
    QString itemDesc;
};

// The dangerous drugs a search text names: every one for a blank text, the
// one of that code for a numeric text, those whose name holds the text
// otherwise; by name. Raises vb::AppError when the database gives no
// dangerous-drug SELECT.
QVector<DangerousDrug> FindDangerousDrugs(const QString& text);
// The dangerous drug of that code, if it is one.
std::optional<DangerousDrug> DangerousDrugByCode(const QString& code);

// Sends the site's income-summary statements in order, each load with the
// two dates ("mm/dd/yyyy"). Raises vb::AppError at the first that fails; the
// statements sent before it stay done.
void RebuildIncomeSummary(const IncomeSummaryChain& chain, const QString& startDate, const QString& endDate);

// The captions of the first, second and third shift; nothing when the
// captions table has no row. A NULL caption reads as "".
std::optional<std::array<QString, 3>> ShiftCaptions();

} // namespace reports
