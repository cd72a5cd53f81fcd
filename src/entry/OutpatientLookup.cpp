#include "entry/OutpatientLookup.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "core/MasterPatientInfo.h"
#include "core/SiteSettings.h"
#include "dialogs/frmDeletePassword.h"
#include "entry/EntryQueries.h"
#include "hospital/components/OPDList.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace entry {

namespace {

using Outcome = OutpatientLookup::Outcome;

const QString kOutpatientMessageTitle = QStringLiteral("MESSAGE");

void refuseLateCharges(const QString& id)
{
    vb::MsgBox(notOpenForLateCharges(id, true), vb::vbInformation, kOutpatientMessageTitle);
}

ChargedAccount::VisitRule visitRule(OutpatientLookupRules::Billing billing)
{
    switch (billing) {
    case OutpatientLookupRules::Billing::CompanyAccountOverride:
        return ChargedAccount::VisitRule::CompanyAccountOverride;
    case OutpatientLookupRules::Billing::NotDischargedOrLateCharges:
        return ChargedAccount::VisitRule::NotDischargedOrLateCharges;
    default:
        return ChargedAccount::VisitRule::OpenOrLateCharges;
    }
}

bool chargedToCompany(const hospital::OPDPatientInfo& visit)
{
    return visit.AccountNumber != visit.HospitalNumber;
}

// The billing state of a found visit; Visit when it may be charged.
Outcome billingState(const QString& id, const hospital::OPDPatientInfo& visit, const OutpatientLookupRules& rules,
                     QString& supervisorId)
{
    if (rules.billing == OutpatientLookupRules::Billing::None)
        return Outcome::Visit;
    switch (visitBilling(id, visitRule(rules.billing), chargedToCompany(visit))) {
    case VisitBilling::Open:
        return Outcome::Visit;
    case VisitBilling::Closed:
        refuseLateCharges(id);
        return rules.billing == OutpatientLookupRules::Billing::CompanyAccountOverride ? Outcome::Refused
                                                                                        : Outcome::RefusedAndCleared;
    case VisitBilling::NeedsSupervisor:
        break;
    }
    auto& supervisor = ui::defaultForm<dialogs::frmDeletePassword>();
    supervisor.showModal();
    if (!supervisor.OKCharge) {
        vb::MsgBox(kBillClosed, vb::vbInformation, kOutpatientMessageTitle);
        return Outcome::RefusedAndCleared;
    }
    supervisorId = supervisor.VerifyID;
    return Outcome::Visit;
}

} // namespace

OutpatientLookup lookUpOutpatient(const QString& typed, const OutpatientLookupRules& rules)
{
    OutpatientLookup result;
    QString code = typed;
    // The master-record answer counts only for a pick made here, never for
    // another form's last pick.
    bool pickedMaster = false;
    if (!gOPDPatient->search(typed)) {
        const bool withMaster = rules.picker == OutpatientLookupRules::Picker::WithMasterRecords
            || (rules.picker == OutpatientLookupRules::Picker::BySite && core::atSite({"DALVO", "KVT"}));
        if (withMaster) {
            code = gOPDListPrevious->ShowList(typed);
            pickedMaster = !code.isEmpty() && gOPDListPrevious->MasterOrRegistered();
        } else {
            code = gOPDList->ShowList(typed);
        }
        if (code.isEmpty() && rules.whenNothingPicked)
            code = rules.whenNothingPicked(typed);
    }
    if (code.isEmpty())
        return result;

    if (pickedMaster) {
        auto& master = core::gMasterPatientInfo();
        if (!master.search(code))
            return result;
        if (rules.refuseEmployeeAccounts && core::IsEmployeeAccount(vb::trim(master.MasterAccountCode))) {
            vb::MsgBox(QStringLiteral("Pls. post medicine to employee`s entry."), vb::vbInformation,
                       QStringLiteral("Message"));
            result.outcome = Outcome::EmployeeAccount;
            return result;
        }
        result.master = {master.HospitalNumber, master.PatientName, master.Sex, master.Age, master.MasterAccountCode};
        result.outcome = Outcome::MasterRecord;
        return result;
    }

    if (!gOPDPatient->search(code)) {
        vb::MsgBox(QStringLiteral("Hospital Number not found."), vb::vbExclamation);
        result.outcome = Outcome::NotFound;
        return result;
    }
    const hospital::OPDPatientInfo visit = gOPDPatient->Info();
    result.outcome = billingState(code, visit, rules, result.supervisorId);
    if (result.outcome == Outcome::Visit) {
        result.visit = visit;
        if (rules.billing != OutpatientLookupRules::Billing::None)
            result.account = visitAccount(code, visitRule(rules.billing), chargedToCompany(visit),
                                          !result.supervisorId.isEmpty());
    }
    return result;
}

} // namespace entry
