#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "platform/vb/Text.h"
#include "posted/PostedLine.h"

namespace posted {

ListedPatient listedAdmission(const hospital::PatientInfo& i)
{
    ListedPatient p;
    p.id = vb::trim(i.AdmissionNumber);
    p.hospitalNumber = i.HospitalNumber;
    p.name = i.PatientName;
    p.doctor = i.Doctor;
    p.stationId = i.StationID;
    p.station = i.Station;
    p.roomNumber = i.RoomNumber;
    p.room = i.Room;
    p.age = i.Age;
    p.sex = i.Sex;
    return p;
}

ListedPatient listedVisit(const hospital::OPDPatientInfo& i)
{
    ListedPatient p;
    p.outPatient = true;
    p.id = vb::trim(i.OPDNumber);
    p.hospitalNumber = i.HospitalNumber;
    p.name = i.PatientName;
    p.doctor = i.Doctor;
    p.age = i.Age;
    p.sex = i.Sex;
    p.accountNumber = i.AccountNumber;
    p.accountName = i.AccountName;
    return p;
}

} // namespace posted
