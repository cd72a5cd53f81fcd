// The component classes the factory knows by name.
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/Dispensers.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsListDrugs.h"
#include "hospital/components/clsOptions.h"
#include "hospital/components/clsStation.h"

namespace hospital {

// Registers each class under its own name with a creator that default-constructs it, and lookups
// ignore case. Registering again replaces the same creators, so a second call leaves the factory
// as it was. The drug classes are added last, so one of them registered under a name used here
// would replace that entry.
void registerComponentClasses(ComponentFactory& factory)
{
    factory.add<Patient>(QStringLiteral("Patient"));
    factory.add<OPDPatient>(QStringLiteral("OPDPatient"));
    factory.add<PatientList>(QStringLiteral("PatientList"));
    factory.add<OPDList>(QStringLiteral("OPDList"));
    factory.add<OPDListPrevious>(QStringLiteral("OPDListPrevious"));
    factory.add<clsOptions>(QStringLiteral("clsOptions"));
    factory.add<clsStation>(QStringLiteral("clsStation"));
    factory.add<Dispensers>(QStringLiteral("Dispensers"));
    factory.add<DispenserList>(QStringLiteral("DispenserList"));
    factory.add<clsListDrugs>(QStringLiteral("clsListDrugs"));
    factory.add<clsListGeneric>(QStringLiteral("clsListGeneric"));
    registerDrugComponentClasses(factory);
}

} // namespace hospital
