/*
 * Finds admissions for the picker and opens it over them. ShowList builds a picker spec with five
 * shown columns keyed on the admission number. Its search callback calls find with the same mode
 * for each text typed, so the list is read again from the database as the user types. find returns
 * at most 300 rows, in last name, then first name order, with the newest admission of a patient
 * first.
 */
#include "hospital/components/ComponentSql.h"
#include "hospital/components/PatientList.h"

#include "hospital/components/PatientSql.h"
#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"

namespace hospital {

db::Recordset PatientList::find(const QString& text, std::optional<int> mode)
{
    const QString typed = text.trimmed();
    // The typed text with a begins-with wildcard, used for the admission number and for the name.
    const QString like = db::likeBeginsWith(typed);
    // The patients admitted now are found by their open admissions. With the
    // discharged ones the search runs over every admission the hospital ever
    // had: it walks the patients in name order instead (a cross join keeps
    // that order) and stops at the list's length.
    const bool withDischarged = mode == kWithDischarged;
    // Both clauses end in a Where condition and a trailing space, so the statement's own And
    // conditions can follow either one.
    const QString from = withDischarged
        ? QStringLiteral("From Patient_Data..tbMaster m Cross Join Patient_Data..tbPatient p "
                         "Left Join Build_File..tbCoStation s On s.StationID = p.StationID "
                         "Where p.HospNum = m.HospNum ")
        : QStringLiteral("From Patient_Data..tbPatient p "
                         "Left Join Patient_Data..tbMaster m On m.HospNum = p.HospNum "
                         "Left Join Build_File..tbCoStation s On s.StationID = p.StationID "
                         "Where p.DcrDate Is Null ");
    // The four bound values follow the placeholders in order: typed for the empty test, like for
    // the start of the admission number, typed for an exact hospital number, and like for the
    // name. An empty box therefore lists the first 300 by name.
    return connection().execute(
        QStringLiteral("Select top 300 p.IdNum [Admission #], p.HospNum [Hospital #], %1 [Patient Name], "
                       "isnull(s.Station, '') [Station], isnull(p.RoomID, '') [Room], p.AdmDate [Admitted], "
                       "p.DcrDate [Discharged] %3"
                       "And (? = '' Or p.IdNum Like ? Or p.HospNum = ? Or %2) "
                       "Order By m.LastName, m.FirstName, p.AdmDate Desc")
            .arg(sql::personName(QStringLiteral("m")), QLatin1String(patientsql::kNameLike), from),
        {typed, like, typed, like});
}

QString PatientList::ShowList(const QString& text, std::optional<int> mode)
{
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmPatientListPicker");
    // Keeps the box within the longest "LAST, FIRST" text that the name search can match.
    spec.searchLength = patientsql::kNameLength;
    spec.title = QStringLiteral("Admitted Patients");
    spec.prompt = QStringLiteral("Admission no., hospital no. or name (LAST, FIRST):");
    spec.columns = {{QStringLiteral("Admission #"), QStringLiteral("Admission #"), 90},
                    {QStringLiteral("Hospital #"), QStringLiteral("Hospital #"), 90},
                    {QStringLiteral("Patient Name"), QStringLiteral("Patient Name"), 240},
                    {QStringLiteral("Station"), QStringLiteral("Station"), 120},
                    {QStringLiteral("Room"), QStringLiteral("Room"), 60}};
    spec.keyField = QStringLiteral("Admission #");
    // The lambda keeps this and mode, so each search the dialog runs goes through find with the
    // mode ShowList was given.
    spec.search = [this, mode](const QString& typed) { return find(typed, mode); };
    return runPicker(spec, text.trimmed()).key;
}

} // namespace hospital
