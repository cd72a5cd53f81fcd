// The drug component and its neighbours, registered by class name.
#include "hospital/components/CashComponents.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/clsChargeSlip.h"
#include "hospital/components/clsCompany.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"

namespace hospital {

void registerDrugComponentClasses(ComponentFactory& factory)
{
    factory.add<clsDrug>(QStringLiteral("clsDrug"));
    factory.add<Doctor>(QStringLiteral("Doctor"));
    factory.add<clsDoctorList>(QStringLiteral("clsDoctorList"));
    factory.add<clsDosage>(QStringLiteral("clsDosage"));
    factory.add<clsDosageList>(QStringLiteral("clsDosageList"));
    factory.add<clsCompany>(QStringLiteral("clsCompany"));
    factory.add<clsCompanyList>(QStringLiteral("clsCompanyList"));
    factory.add<clsChargeSlip>(QStringLiteral("clsChargeSlip"));
    factory.add<clsIssuedMedicines>(QStringLiteral("clsIssuedMedicines"));
    factory.add<CashDate>(QStringLiteral("CashDate"));
    factory.add<clsCashInvoice>(QStringLiteral("clsCashInvoice"));
    factory.add<CashNumbers>(QStringLiteral("CashNumbers"));
}

} // namespace hospital
