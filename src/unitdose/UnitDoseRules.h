#pragma once
// The rules of the unit-dose list: which lines are blank, complete, ready to
// save or set aside, the total charges, the first incomplete line, and the
// amount of a quantity. Pure functions of the lines.
#include "hospital/components/DrugItem.h"
#include "unitdose/UnitDoseLine.h"

#include <QString>
#include <vector>

namespace unitdose {

using UnitDoseLines = std::vector<UnitDoseLine>;

// Every shown cell but the line number is empty.
bool isBlank(const UnitDoseLine& line);
// What a save takes: a discontinued line (its order is closed), or an open
// line with an item, a dosage and a quantity above 0.
bool canSaveLine(const UnitDoseLine& line);
// At least one line can be saved.
bool canSave(const UnitDoseLines& lines);
// Whether closing the form loses work: a line a save would take that is
// not a dose issued today left as it was listed (listed: the lines as the
// list was read) - a dose still to issue, a line the pharmacist changed, an
// order discontinued.
bool closingLosesWork(const UnitDoseLines& lines, const UnitDoseLines& listed);
// Whether reading the list again (the other drug type chosen) loses work: a
// line not posted that the pharmacist changed since the list was read (a
// code, dosage, quantity or remark entered, a line by-passed or
// discontinued). The orders left as listed are read again as they stand.
bool listingAgainLosesWork(const UnitDoseLines& lines, const UnitDoseLines& listed);
// Every line is set aside ("XXX" or by-passed); false for an empty list.
bool allByPassed(const UnitDoseLines& lines);
// The amounts of the lines not marked "XXX", "###0.00".
QString totalCharges(const UnitDoseLines& lines);
// The number of the first open line without a quantity, an amount or a
// dosage; 0 when every line is complete. An empty list shows one blank
// line, which is incomplete.
int firstIncompleteLine(const UnitDoseLines& lines);
// A quantity's amount at the line's unit price, as the grid computes it.
double amountOf(const UnitDoseLine& line, double quantity);
// What one unit of an item is charged on a unit-dose line: its in-patient
// selling price.
double unitDosePrice(const hospital::DrugItem& item);
// The pattern of an amount the form computes.
inline const QString kComputedAmount = QStringLiteral("######.00");
// The pattern of an order's amount as listed.
inline const QString kListedAmount = QStringLiteral("######0.00");

// The item is already on another line (codes compared trimmed).
bool isOnAnotherLine(const UnitDoseLines& lines, int index, const QString& code);

} // namespace unitdose
