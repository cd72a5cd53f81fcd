#pragma once
// What the report dialogs look up: the dangerous drugs of the PDEA report
// (the database's own dangerous-drug SELECT, extended only with bound
// values), and the stock locations and drug classifications that the
// location dialog lists.
#include "platform/db/Recordset.h"

#include <QString>
#include <QVector>
#include <optional>

namespace reports {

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

// The entries of the location and classification lists: each a name, 100
// blanks and the id, in the field "Location" or "Classification".
db::Recordset LocationEntries();
db::Recordset DrugClassificationEntries();

} // namespace reports
