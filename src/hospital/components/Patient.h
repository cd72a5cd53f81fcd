#pragma once
// The in-patient component: one admission at a time (the current record),
// and the request and unit-dose patient lists of the main window.
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

// What LoadInfo found for one admission. Forms keep a copy taken at look-up,
// so a later look-up in the component does not change what they post.
struct PatientInfo {
    QString AdmissionNumber;
    QString HospitalNumber;
    QString PatientName;
    QString DoctorID;   // attending doctor's code
    QString Doctor;     // and name
    QString StationID;
    QString Station;
    QString RoomNumber;
    QString Room;       // room class
    QString Company;    // company of the admission's account
    QString Age;        // whole years
    QString Sex;
    QString Billed;     // billing date "MM/dd/yyyy"; "01/01/1900" while the bill is open
    bool SeniorCitizen = false;
};

class Patient : public Component {
public:
    static QString openBillDate() { return QStringLiteral("01/01/1900"); }

    // Loads the admission patientId. False (nothing found, or an empty id)
    // leaves the previous record in place.
    bool LoadInfo(const QString& patientId);
    const PatientInfo& Info() const { return info_; }

    QString AdmissionNumber() const { return info_.AdmissionNumber; }
    QString HospitalNumber() const { return info_.HospitalNumber; }
    QString PatientName() const { return info_.PatientName; }
    QString DoctorID() const { return info_.DoctorID; }
    QString Doctor() const { return info_.Doctor; }
    QString StationID() const { return info_.StationID; }
    QString Station() const { return info_.Station; }
    QString RoomNumber() const { return info_.RoomNumber; }
    QString Room() const { return info_.Room; }
    QString Company() const { return info_.Company; }
    QString Age() const { return info_.Age; }
    QString Sex() const { return info_.Sex; }
    QString Billed() const { return info_.Billed; }
    bool SeniorCitizen() const { return info_.SeniorCitizen; }

    // Patients with pending pharmacy ward requests, one row per patient and
    // requesting station. option 2: every station, 1: only station; sorted
    // 2: by name, otherwise first request first; kind "I" in-patients, "O"
    // out-patients (and emergency ones when the hospital does not list them
    // apart). Columns: 0 hospital no., 1 patient id, 2 name, 3 Rx mark cell
    // ("(RX) " + column 4 when marked), 4 station name, 5 station id,
    // 6 first request date, 7 "*" for a STAT request.
    db::Recordset LoadCommunication(const QString& station, const QString& search, int option, int sorted,
                                    const QString& kind);

    // Admitted patients with unit-dose orders running. option 1: every
    // station, 2: only stationId; sorted as above. Columns: 0 hospital no.,
    // 1 admission no., 2 name, 3 Rx mark cell, 4 station name, 5 station id,
    // 6 room.
    db::Recordset ListUnitDosePatients(const QString& stationId, int option, int sorted);

private:
    PatientInfo info_;
};

} // namespace hospital
