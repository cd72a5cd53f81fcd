#pragma once
// The out-patient component: one visit at a time (the current record).
#include "hospital/components/Component.h"

#include <QString>

namespace hospital {

// What search found for one visit; forms keep a copy taken at look-up.
struct OPDPatientInfo {
    QString OPDNumber;
    QString HospitalNumber;
    QString PatientName;
    QString Sex;
    QString Age;
    QString DoctorCode;
    QString Doctor;
    QString AccountNumber;
    QString AccountName;
    // The visit's own senior-citizen status, for forms that must not ask the
    // in-patient component about an out-patient.
    bool SeniorCitizen = false;
};

class OPDPatient : public Component {
public:
    // Finds the visit with out-patient number id, or else the latest visit
    // of the hospital number id. False (nothing found, or an empty id) leaves
    // the previous record in place.
    bool search(const QString& id);
    const OPDPatientInfo& Info() const { return info_; }

    QString OPDNumber() const { return info_.OPDNumber; }
    QString HospitalNumber() const { return info_.HospitalNumber; }
    QString PatientName() const { return info_.PatientName; }
    QString Sex() const { return info_.Sex; }
    QString Age() const { return info_.Age; }
    QString DoctorCode() const { return info_.DoctorCode; }
    QString Doctor() const { return info_.Doctor; }
    QString AccountNumber() const { return info_.AccountNumber; }
    QString AccountName() const { return info_.AccountName; }
    bool SeniorCitizen() const { return info_.SeniorCitizen; }

private:
    bool load(const QString& where, const QString& id);

    OPDPatientInfo info_;
};

} // namespace hospital
