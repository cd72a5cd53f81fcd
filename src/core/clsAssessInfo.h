#pragma once
// The patient a cash purchase is priced for: found by number through the
// cash-assessment look-up, with the rows for the assessment's patient picker
// and the generic name of an item.
#include "platform/db/Recordset.h"

#include <QString>
#include <optional>

namespace core {

class clsAssessInfo {
public:
    // The patient found last; a look-up that finds nothing leaves them.
    QString IDnumber;
    QString HospNumber;
    QString LastName;
    QString FirstName;
    QString MiddleName;

    // The options go to the look-up procedure unchanged (the assessment
    // passes 3 in-patient, 4 out-patient or 0, and 2 for one patient).
    bool PatientInformationFound(int Option1, int Option2, const QString& Search);
    // The matching patients, or nothing when there are none.
    std::optional<db::Recordset> PatientList(int Option1, int Option2, const QString& Search);
    // The matching cash transactions, or nothing when there are none.
    std::optional<db::Recordset> PatientListCashReturn(const QString& Search);
    // The item's generic name, "" when it has none.
    QString GetGeneric(const QString& ItemID);
};

// The shared instance, created on first use and kept until the program ends.
clsAssessInfo& gAssessInfo();

} // namespace core
