#include "company/EmployeePatientLookup.h"

#include "company/clsEmployeeReg.h"
#include "company/frmEmployeeList.h"

namespace company {

entry::OutpatientLookup findEmployeePatient(const QString& typed)
{
    entry::OutpatientLookupRules rules;
    rules.picker = entry::OutpatientLookupRules::Picker::WithMasterRecords;
    rules.billing = entry::OutpatientLookupRules::Billing::None;
    rules.refuseEmployeeAccounts = false;
    rules.whenNothingPicked = [](const QString& text) {
        auto& list = ui::defaultForm<frmEmployeeList>();
        list.search = text;
        list.showModal();
        return employeeRegistration().OPD_ID;
    };
    return entry::lookUpOutpatient(typed, rules);
}

} // namespace company
