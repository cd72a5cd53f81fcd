#pragma once
// Lists an admission's unit-dose orders as the form's lines: each order's
// item looked up through the drug component, filtered by drug type, marked
// when the item was already issued to the patient today; discontinued orders
// and orders whose item is unknown are left out.
#include "unitdose/UnitDoseRules.h"

#include <QString>

namespace unitdose {

// The drug-type filter: "O" lists the oral items (for unit dose only), ""
// every item.
inline const QString kUnitDoseOnly = QStringLiteral("O");
inline const QString kAllTypes = QString();

struct UnitDoseList {
    UnitDoseLines lines;
    // An order of the listed kind exists (also when it was discontinued):
    // the grid takes the editor.
    bool listFound = false;
    // The admission has orders at all (the previous issues are read then).
    bool anyOrder = false;
};

// Errors of the components or the database are raised to the caller.
UnitDoseList listUnitDoseOrders(const QString& patientId, const QString& filter);

} // namespace unitdose
