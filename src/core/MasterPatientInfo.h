#pragma once
// A patient of the master patient data, known by hospital number, with the
// company account the patient is charged to.
#include <QString>

namespace core {

class MasterPatientInfo {
public:
    // As last loaded; a search that finds nothing leaves them as they were.
    QString HospitalNumber;
    QString PatientName;
    QString Age;
    QString Sex;
    QString MasterAccountCode;

    // Loads the patient with this hospital number; true when found. Errors
    // are raised again with the source "MasterPatientInfo.Search".
    bool search(const QString& HospNum);

    // True when the admission's bill is closed (it has a billing date).
    bool isBilled(const QString& IdNum);
};

// The shared instance, created on first use.
MasterPatientInfo& gMasterPatientInfo();
// Lets the shared instance go (the main window's unload); the next use
// creates a new one.
void releaseMasterPatientInfo();

} // namespace core
