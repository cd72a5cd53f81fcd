#pragma once
// The charge slip of a posted out-patient slip: the slip's print rows
// rewritten from its own posted lines (entry/ChargePrintRefill.h), then the
// form's template printed with the slip's header. The out-patient manual
// posting form and the employee form print it, each with its own template,
// header and print rows.
#include "entry/ChargePrintRefill.h"
#include "entry/OutpatientLookup.h"

#include <QString>
#include <functional>

namespace hospital {
struct DrugItem;
}

namespace entry {

// The description of an item on a printed out-patient slip line: generic
// name, description and the drug name in brackets for an item with a
// generic name; otherwise, and always at site KVT, drug name and description.
QString printedLineDescription(const hospital::DrugItem& item);

struct OutpatientChargeSlip {
    QString templateName;   // in the report folder
    AcceptedOutpatient patient; // its id: the OPD number the lines were posted under
    QString room;
    QString station;
    QString account;        // "(" code ")" name
    std::function<int()> copies; // asked once the rows are written; none: one copy
    ChargePrintSource rows; // how the print rows are read back and written
};

// Prints the posted slip; raises vb::AppError when no posted line of it can
// be read back (a slip printed empty, or with another job's rows, would
// mislead), and then prints nothing.
void printOutpatientChargeSlip(const OutpatientChargeSlip& slip, const QString& slipNumber);

} // namespace entry
