/*
 * Loads one out-patient visit into info_ for the OPDPatient getters. search tries the id first as
 * an OPD number and then as a hospital number. load fills a fresh OPDPatientInfo from the newest
 * matching visit, joined with the master, doctor and company tables, and replaces info_ only when
 * a row was found.
 */
#include "hospital/components/OPDPatient.h"

#include "hospital/components/RecordValues.h"

namespace hospital {

bool OPDPatient::search(const QString& id)
{
    const QString key = id.trimmed();
    if (key.isEmpty())
        return false;
    // The || short-circuits, so the hospital-number query runs only when no visit has that OPD
    // number.
    return load(QStringLiteral("o.IDNum = ?"), key) || load(QStringLiteral("o.HospNum = ?"), key);
}

bool OPDPatient::load(const QString& where, const QString& id)
{
    // where is pasted into the SQL text and id travels as a parameter; search passes only its two
    // fixed conditions. top 1 with the AdmDate Desc ordering picks the latest visit when a
    // hospital number has several.
    db::Recordset rs = connection().execute(
        QStringLiteral(
            "Select top 1 o.IDNum, o.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, "
            "m.SeniorCitizenID, o.DoctorID, d.LastName DoctorLastName, d.FirstName DoctorFirstName, "
            "d.MiddleName DoctorMiddleName, o.AccountNum, c.Company, o.PharmaSeniorDiscounted, getdate() ServerDate "
            "From Patient_Data..tbOutPatient o "
            "Left Join Patient_Data..tbMaster m On m.HospNum = o.HospNum "
            "Left Join Build_File..tbcodoctor d On d.doctorid = o.DoctorID "
            "Left Join Build_File..tbCoCompany c On c.AccountNum = o.AccountNum "
            "Where %1 Order By o.AdmDate Desc, o.IDNum Desc")
            .arg(where),
        {id});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    using namespace values;
    OPDPatientInfo info;
    info.OPDNumber = text(rs, QStringLiteral("IDNum"));
    info.HospitalNumber = text(rs, QStringLiteral("HospNum"));
    info.PatientName = personName(text(rs, QStringLiteral("LastName")), text(rs, QStringLiteral("FirstName")),
                                  text(rs, QStringLiteral("MiddleName")));
    info.Sex = text(rs, QStringLiteral("Sex"));
    // Age is measured against the server's date rather than the workstation's clock.
    info.Age = ageText(dateTime(rs, QStringLiteral("BirthDate")), dateTime(rs, QStringLiteral("ServerDate")));
    info.DoctorCode = text(rs, QStringLiteral("DoctorID"));
    info.Doctor = personName(text(rs, QStringLiteral("DoctorLastName")), text(rs, QStringLiteral("DoctorFirstName")),
                             text(rs, QStringLiteral("DoctorMiddleName")));
    info.AccountNumber = text(rs, QStringLiteral("AccountNum"));
    info.AccountName = text(rs, QStringLiteral("Company"));
    // The visit counts as senior through either its own discount flag or any senior-citizen ID on
    // the master record.
    info.SeniorCitizen = flag(rs, QStringLiteral("PharmaSeniorDiscounted"))
                         || !text(rs, QStringLiteral("SeniorCitizenID")).isEmpty();
    // info_ is assigned only at the end, so a look-up that finds nothing leaves the previous visit
    // in place.
    info_ = info;
    return true;
}

} // namespace hospital
