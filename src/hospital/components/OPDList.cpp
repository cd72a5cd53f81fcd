/*
 * Backs the two out-patient pickers. findVisits searches tbOutPatient by OPD-number prefix, exact
 * hospital number or name, and returns at most 300 rows, newest first. OPDList::ShowList runs the
 * picker over those visits and returns the chosen OPD number. OPDListPrevious::find adds up to 300
 * master-file records and merges both sets into one recordset with a Source column.
 * OPDListPrevious::ShowList then records in master_ whether the pick came from the master file.
 */
#include "hospital/components/ComponentSql.h"
#include "hospital/components/OPDList.h"

#include "hospital/components/PatientSql.h"
#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"

namespace hospital {

namespace {

db::Recordset findVisits(db::Connection& db, const QString& text, const QString& idHeading)
{
    // An empty search passes the ? = '' test, so the picker can open on the latest 300 visits
    // unfiltered.
    const QString typed = text.trimmed();
    const QString like = db::likeBeginsWith(typed);
    // The three args fill %1 to %3 in order, so idHeading names the first column and one query
    // serves both pickers. The four values fill the markers in order: the empty test, the
    // OPD-number prefix, the exact hospital number, and the one marker inside the name condition.
    return db.execute(QStringLiteral("Select top 300 o.IDNum [%3], o.HospNum [Hospital #], %1 [Patient Name], "
                                     "o.AdmDate [Visit Date] "
                                     "From Patient_Data..tbOutPatient o "
                                     "Left Join Patient_Data..tbMaster m On m.HospNum = o.HospNum "
                                     "Where (? = '' Or o.IDNum Like ? Or o.HospNum = ? Or %2) "
                                     "Order By o.AdmDate Desc, o.IDNum Desc")
                          .arg(sql::personName(QStringLiteral("m")), QLatin1String(patientsql::kNameLike), idHeading),
                      {typed, like, typed, like});
}

QList<PickerColumn> visitColumns(const QString& idField)
{
    // The first column follows idField, so it matches the heading findVisits was given.
    return {{idField, idField, 90},
            {QStringLiteral("Hospital #"), QStringLiteral("Hospital #"), 90},
            {QStringLiteral("Patient Name"), QStringLiteral("Patient Name"), 240},
            {QStringLiteral("Visit Date"), QStringLiteral("Visit Date"), 140}};
}

const QString kPrompt = QStringLiteral("OPD no., hospital no. or name (LAST, FIRST):");

} // namespace

db::Recordset OPDList::find(const QString& text)
{
    return findVisits(connection(), text, QStringLiteral("OPD #"));
}

QString OPDList::ShowList(const QString& text)
{
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmOPDListPicker");
    spec.searchLength = patientsql::kNameLength;
    spec.title = QStringLiteral("Out-Patients");
    spec.prompt = kPrompt;
    spec.columns = visitColumns(QStringLiteral("OPD #"));
    spec.keyField = QStringLiteral("OPD #");
    spec.search = [this](const QString& typed) { return find(typed); };
    return runPicker(spec, text.trimmed()).key;
}

db::Recordset OPDListPrevious::find(const QString& text)
{
    db::Connection& db = connection();
    const db::Recordset visits = findVisits(db, text, QStringLiteral("ID"));
    const QString typed = text.trimmed();
    const QString like = db::likeBeginsWith(typed);
    // The values fill the empty test, the hospital-number prefix and the one marker in the name
    // condition, in that order.
    const db::Recordset masters = db.execute(
        QStringLiteral("Select top 300 m.HospNum [ID], m.HospNum [Hospital #], %1 [Patient Name] "
                       "From Patient_Data..tbMaster m "
                       "Where (? = '' Or m.HospNum Like ? Or %2) "
                       "Order By m.LastName, m.FirstName, m.HospNum")
            .arg(sql::personName(QStringLiteral("m")), QLatin1String(patientsql::kNameLike)),
        {typed, like, like});

    // Visits come first, then master records. A patient can appear twice, once with an OPD number
    // as ID and once with a hospital number. Master rows have no visit date.
    QVector<QVector<QVariant>> rows;
    for (const auto& row : visits.rows())
        rows.push_back({row.value(0), row.value(1), row.value(2), row.value(3), registeredSource()});
    for (const auto& row : masters.rows())
        rows.push_back({row.value(0), row.value(1), row.value(2), QVariant(), masterSource()});
    return db::Recordset({QStringLiteral("ID"), QStringLiteral("Hospital #"), QStringLiteral("Patient Name"),
                          QStringLiteral("Visit Date"), QStringLiteral("Source")},
                         rows);
}

QString OPDListPrevious::ShowList(const QString& text)
{
    // master_ is reset before the picker opens, so a throw or a cancel leaves it false.
    master_ = false;
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmOPDListPreviousPicker");
    spec.searchLength = patientsql::kNameLength;
    spec.title = QStringLiteral("Out-Patients and Patient Records");
    spec.prompt = kPrompt;
    spec.columns = visitColumns(QStringLiteral("ID"));
    spec.columns.push_back({QStringLiteral("Source"), QStringLiteral("Source"), 90});
    spec.keyField = QStringLiteral("ID");
    spec.search = [this](const QString& typed) { return find(typed); };
    const PickerResult picked = runPicker(spec, text.trimmed());
    // master_ is true only when a row was chosen, its key is not empty, and its Source is Master.
    master_ = picked.chosen && !picked.key.isEmpty()
              && picked.record.value(QStringLiteral("Source")).toString() == masterSource();
    return picked.key;
}

} // namespace hospital
