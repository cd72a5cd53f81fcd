/*
 * Loads the in-patient record and builds the pharmacy's patient lists. LoadInfo reads one
 * admission from tbPatient, with its master, doctor, station and company rows, into info_, and
 * adds the room class through admissionRoomClass. LoadCommunication lists patients with pending
 * pharmacy requests from the nurse communication file, one row per patient and Rx mark.
 * ListUnitDosePatients lists undischarged admissions that have unit-dose entries whose status is
 * not R. Both lists use kRxCell for their Station column and orderBy for sorting.
 */
#include "hospital/components/ComponentSql.h"
#include "hospital/components/Patient.h"

#include "hospital/components/AdmissionRoom.h"
#include "hospital/components/PatientSql.h"
#include "hospital/components/RecordValues.h"
#include "hospital/components/WardRequestLists.h"
#include "platform/db/LikePattern.h"

namespace hospital {

namespace {

// The Rx mark cell: the marker before the text it is rebuilt from.
const char* const kRxCell =
    "case when isnull(x.isRx, 0) = 1 then '(RX) ' else '' end + isnull(s.Station, '')";


// A sorted value of 2 orders by patient name, and any other value keeps the caller's date order.
// For example, sorted 1 in LoadCommunication orders by min(r.RequestDate), r.IDNum.
QString orderBy(int sorted, const QString& firstDate)
{
    return sorted == 2 ? QStringLiteral("m.LastName, m.FirstName, m.MiddleName") : firstDate;
}

} // namespace

bool Patient::LoadInfo(const QString& patientId)
{
    const QString id = patientId.trimmed();
    // An empty id returns false before any query and leaves info_ as it was.
    if (id.isEmpty())
        return false;
    db::Recordset rs = connection().execute(
        QStringLiteral(
            "Select p.IdNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, m.BirthDate, "
            "m.SeniorCitizenID, p.DoctorID, d.LastName DoctorLastName, d.FirstName DoctorFirstName, "
            "d.MiddleName DoctorMiddleName, p.StationID, s.Station, p.RoomID, c.Company, "
            "p.BillingDate, p.PharmaSeniorDiscounted, getdate() ServerDate "
            "From Patient_Data..tbPatient p "
            "Left Join Patient_Data..tbMaster m On m.HospNum = p.HospNum "
            "Left Join Build_File..tbcodoctor d On d.doctorid = p.DoctorID "
            "Left Join Build_File..tbCoStation s On s.StationID = p.StationID "
            "Left Join Build_File..tbCoCompany c On c.AccountNum = p.AccountNum "
            "Where p.IdNum = ?"),
        {id});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    using namespace values;
    PatientInfo info;
    info.AdmissionNumber = text(rs, QStringLiteral("IdNum"));
    info.HospitalNumber = text(rs, QStringLiteral("HospNum"));
    info.PatientName = personName(text(rs, QStringLiteral("LastName")), text(rs, QStringLiteral("FirstName")),
                                  text(rs, QStringLiteral("MiddleName")));
    info.DoctorID = text(rs, QStringLiteral("DoctorID"));
    info.Doctor = personName(text(rs, QStringLiteral("DoctorLastName")), text(rs, QStringLiteral("DoctorFirstName")),
                             text(rs, QStringLiteral("DoctorMiddleName")));
    info.StationID = text(rs, QStringLiteral("StationID"));
    info.Station = text(rs, QStringLiteral("Station"));
    info.RoomNumber = text(rs, QStringLiteral("RoomID"));
    // The room class comes from a second query on the same connection, keyed by the admission
    // number just read.
    info.Room = admissionRoomClass(connection(), info.AdmissionNumber);
    info.Company = text(rs, QStringLiteral("Company"));
    info.Sex = text(rs, QStringLiteral("Sex"));
    info.Age = ageText(dateTime(rs, QStringLiteral("BirthDate")), dateTime(rs, QStringLiteral("ServerDate")));
    const QDateTime billed = dateTime(rs, QStringLiteral("BillingDate"));
    // A valid billing date is shown as MM/dd/yyyy, and an admission without one shows
    // openBillDate() instead.
    info.Billed = billed.isValid() ? billed.toString(QStringLiteral("MM/dd/yyyy")) : openBillDate();
    // The patient counts as senior through either the admission's discount flag or any
    // senior-citizen ID on the master record.
    info.SeniorCitizen = flag(rs, QStringLiteral("PharmaSeniorDiscounted"))
                         || !text(rs, QStringLiteral("SeniorCitizenID")).isEmpty();
    info_ = info;
    return true;
}

db::Recordset Patient::LoadCommunication(const QString& station, const QString& search, int option, int sorted,
                                         const QString& kind)
{
    // Kind "O", in any case and with surrounding spaces, selects out-patient requests; any other
    // value, including empty, selects in-patients.
    const bool outPatients = kind.trimmed().compare(QLatin1String("O"), Qt::CaseInsensitive) == 0;
    const QString kinds = wardlists::shows(outPatients ? wardlists::List::OutPatient : wardlists::List::InPatient,
                                           QStringLiteral("r"), wardlists::serverHospitalInfo());
    // The five args fill %1 to %5 in order: name, Rx cell, kind filter, ordering, pending
    // condition. Group By folds a patient's requests into one row, with the earliest request date
    // and a STAT star when any of them is stat.
    const QString sql = QStringLiteral(
        "Select m.HospNum [Hospital #], r.IDNum [Patient #], %1 [Patient Name], %2 [Station], "
        "isnull(s.Station, '') [Station Name], r.StationID [Station ID], min(r.RequestDate) [Request Date], "
        "case when max(case when r.isStat = 1 then 1 else 0 end) = 1 then '*' else '' end [STAT] "
        "From Station..tbNurseCommunicationFile r "
        "Left Join Patient_Data..tbPatient p On p.IdNum = r.IDNum "
        "Left Join Patient_Data..tbOutPatient o On o.IDNum = r.IDNum "
        "Left Join Patient_Data..tbMaster m On m.HospNum = isnull(p.HospNum, o.HospNum) "
        "Left Join Build_File..tbCoStation s On s.StationID = r.StationID "
        "Left Join Inventory..tbPharmaRxMark x On x.IdNum = r.IDNum "
        "Where r.RevenueID = 'PH' And %5 And %3 "
        "And (? <> 1 Or r.StationID = ?) "
        "And (? = '' Or r.IDNum = ? Or m.LastName Like ?) "
        "Group By m.HospNum, r.IDNum, m.LastName, m.FirstName, m.MiddleName, x.isRx, s.Station, r.StationID "
        "Order By %4")
        .arg(sql::personName(QStringLiteral("m")), QLatin1String(kRxCell), kinds,
             orderBy(sorted, QStringLiteral("min(r.RequestDate), r.IDNum")), sql::pending(QStringLiteral("r")));
    const QString find = search.trimmed();
    // The markers take, in order: option and station, with the station filter applied only when
    // option is 1; then the search text for the empty test, the exact patient number and the
    // last-name prefix.
    return connection().execute(sql, {option, station.trimmed(), find, find, db::likeBeginsWith(find)});
}

db::Recordset Patient::ListUnitDosePatients(const QString& stationId, int option, int sorted)
{
    // Only admissions with no DcrDate are listed. Option 2 limits the list to stationId, and any
    // other option lists every station.
    const QString sql = QStringLiteral(
        "Select m.HospNum [Hospital #], p.IdNum [Admission #], %1 [Patient Name], %2 [Station], "
        "isnull(s.Station, '') [Station Name], p.StationID [Station ID], p.RoomID [Room] "
        "From Patient_Data..tbPatient p "
        "Left Join Patient_Data..tbMaster m On m.HospNum = p.HospNum "
        "Left Join Build_File..tbCoStation s On s.StationID = p.StationID "
        "Left Join Inventory..tbPharmaRxMark x On x.IdNum = p.IdNum "
        "Where p.DcrDate Is Null And Exists (Select 1 From Station..tbNurseUnitDose u "
        "Where u.IdNum = p.IdNum And isnull(ltrim(rtrim(u.RecordStatus)), '') <> 'R') "
        "And (? <> 2 Or p.StationID = ?) "
        "Order By %3")
        .arg(sql::personName(QStringLiteral("m")), QLatin1String(kRxCell),
             orderBy(sorted, QStringLiteral("p.AdmDate, p.IdNum")));
    // The values fill the option test and the station comparison, in that order.
    return connection().execute(sql, {option, stationId.trimmed()});
}

} // namespace hospital
