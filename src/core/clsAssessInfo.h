#pragma once
// The patient a cash purchase is priced for: found by number through the
// cash-assessment look-up, with the rows for the assessment's patient picker
// and the generic names of items.
#include "platform/db/Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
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
    // The items' generic names, in one statement for all of them; keyed by
    // the code trimmed and upper-cased, "" for an item without a generic.
    QHash<QString, QString> GetGenerics(const QStringList& itemIds);
};

// The shared instance, created on first use and kept until the program ends.
clsAssessInfo& gAssessInfo();

} // namespace core
