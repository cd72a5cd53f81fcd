#pragma once
// The sibling component objects the start-up creates, one global each, kept
// until the program ends.
#include "hospital/components/Component.h"

#include <QString>
#include <QVector>
#include <memory>

namespace hospital {
class clsCurrentUser;
class Patient;
class OPDPatient;
class PatientList;
class OPDList;
class OPDListPrevious;
class clsOptions;
class clsDrug;
class Dispensers;
class DispenserList;
class DrugPicker;
class clsChargeSlip;
class clsCompany;
class clsCompanyList;
class clsIssuedMedicines;
class clsDosage;
class clsDosageList;
class Doctor;
class clsDoctorList;
class CashDate;
class clsCashInvoice;
class CashNumbers;
} // namespace hospital

extern std::shared_ptr<hospital::clsCurrentUser> gCurrentUser;
extern std::shared_ptr<hospital::Patient> gPatient;
extern std::shared_ptr<hospital::OPDPatient> gOPDPatient;
extern std::shared_ptr<hospital::PatientList> gAdmissionList;
extern std::shared_ptr<hospital::OPDList> gOPDList;
extern std::shared_ptr<hospital::OPDListPrevious> gOPDListPrevious;
extern std::shared_ptr<hospital::clsOptions> gOptions;
extern std::shared_ptr<hospital::clsDrug> gDrug;
extern std::shared_ptr<hospital::Dispensers> gDispensers;
extern std::shared_ptr<hospital::DispenserList> gDispenserList;
// clsListDrugs, or clsListGeneric when the site lists drugs by generic name.
extern std::shared_ptr<hospital::DrugPicker> gListDrugs;
extern std::shared_ptr<hospital::clsChargeSlip> gChargeSlip;
extern std::shared_ptr<hospital::clsCompany> gCompany;
extern std::shared_ptr<hospital::clsCompanyList> gCompanyList;
extern std::shared_ptr<hospital::clsIssuedMedicines> gIssuedMedicines;
extern std::shared_ptr<hospital::clsDosage> gDosage;
extern std::shared_ptr<hospital::clsDosageList> gDosageList;
extern std::shared_ptr<hospital::Doctor> gDoctor;
extern std::shared_ptr<hospital::clsDoctorList> gDoctorList;
extern std::shared_ptr<hospital::CashDate> gCashDate;
extern std::shared_ptr<hospital::clsCashInvoice> gCashInvoice;
extern std::shared_ptr<hospital::CashNumbers> gCashNumbers;

namespace core {

// One row of the start-up's component table.
struct ComponentSlot {
    const char* global;    // "gDrug"
    const char* className; // "clsDrug"
    int connectionStep;    // 1..21; 0 for the current user, who owns the connection
};

// The table in creation order (creation numbers 1 to 21); the drug picker
// gListDrugs is created later, after the first site-settings load.
const QVector<ComponentSlot>& componentTable();

// The component object held in a global ("gDrug"); nullptr when it has not
// been created (or for gCurrentUser, which is no connectable component).
std::shared_ptr<hospital::Component> componentObject(const QString& global);
// Puts an object into its global. False when the global is unknown or the
// object is not of the global's class.
bool setComponentObject(const QString& global, std::shared_ptr<hospital::Component> object);

// The global connected at a step (1..21).
QString globalOfStep(int step);

// Lets go of every component object (program end, and between tests).
void releaseComponents();

} // namespace core
