#include "entry/AdmissionLookup.h"

#include "core/BillingChecks.h"
#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "dialogs/frmDeletePassword.h"
#include "entry/EntryQueries.h"
#include "hospital/components/PatientList.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

namespace entry {

namespace {

const QString kMessage = QStringLiteral("MESSAGE");

void refuse(const QString& text)
{
    vb::MsgBox(text, vb::vbInformation, kMessage);
}

bool eCartOffered(const AdmissionLookupRules& rules)
{
    return rules.offerECart && core::GetSwitch(core::SwitchECart, core::kPharmaSwitchTable);
}

QString cashBasisText(const hospital::PatientInfo& p)
{
    return p.PatientName + QStringLiteral(" ( with Admission # ") + p.AdmissionNumber + QStringLiteral(" ) ");
}

} // namespace

AdmissionLookup lookUpAdmission(const QString& typed, const AdmissionLookupRules& rules)
{
    AdmissionLookup result;
    result.text = typed;
    if (!vb::isNumeric(result.text))
        result.text = gAdmissionList->ShowList(result.text);
    if (result.text.isEmpty())
        return result;

    if (!gPatient->LoadInfo(vb::trim(result.text))) {
        vb::MsgBox(QStringLiteral("Patient number not found!"), vb::vbInformation);
        result.outcome = AdmissionLookup::Outcome::NotFound;
        return result;
    }
    const hospital::PatientInfo patient = gPatient->Info();
    result.outcome = AdmissionLookup::Outcome::Refused;

    auto closedToday = [&] {
        if (!core::IsBillClosedToday(patient.AdmissionNumber))
            return false;
        refuse(kBillClosedToday);
        return true;
    };
    auto lateChargesRefused = [&] {
        const QString id = vb::trim(result.text);
        const bool closed = rules.billingOrder == AdmissionLookupRules::BillingOrder::LateChargesFirst
            ? core::IsDischarged(id) && !core::IsOpenForLateCharges(id)
            : !core::IsOpenForLateCharges(id);
        if (!closed)
            return false;
        refuse(notOpenForLateCharges(id, false));
        return true;
    };
    if (rules.billingOrder == AdmissionLookupRules::BillingOrder::LateChargesFirst
            ? lateChargesRefused() || closedToday()
            : closedToday() || lateChargesRefused())
        return result;

    bool accepted = false;
    if (patient.Billed != hospital::Patient::openBillDate()) {
        auto& supervisor = ui::defaultForm<dialogs::frmDeletePassword>();
        supervisor.showModal();
        if (supervisor.OKCharge) {
            result.supervisorId = supervisor.VerifyID;
            accepted = true;
        } else if (!eCartOffered(rules)) {
            refuse(kBillClosed);
            return result;
        } else if (vb::MsgBox(QStringLiteral("Patient bill is closed. Would you like to proceed?"), vb::vbYesNo,
                              kMessage) == vb::vbYes) {
            result.useECartLocation = true;
            accepted = true;
        } else {
            return result;
        }
    } else if (core::IsPatientCleared(patient.AdmissionNumber)) {
        refuse(kAlreadyCleared);
        return result;
    } else if (!rules.checkCashBasis || core::OkeyCharge(vb::trim(result.text))) {
        accepted = true;
    } else if (eCartOffered(rules)) {
        if (vb::MsgBox(cashBasisText(patient) + QStringLiteral("is for cash basis only. Would you like to proceed?"),
                       vb::vbYesNo, kMessage) != vb::vbYes)
            return result;
        result.useECartLocation = true;
        accepted = true;
    } else {
        vb::MsgBox(cashBasisText(patient) + QStringLiteral("is for cash basis only. Please verify with the billing "
                                                           "section."),
                   vb::vbCritical, QStringLiteral("WARNING"));
    }

    if (rules.tellPatientsMed && isPatientsMed(patient.AdmissionNumber))
        vb::MsgBox(QStringLiteral("This patient is tagged under patients med."), vb::vbInformation,
                   QStringLiteral("Message"));
    if (!accepted) {
        result.outcome = AdmissionLookup::Outcome::RefusedAndCleared;
        return result;
    }
    result.outcome = AdmissionLookup::Outcome::Accepted;
    result.patient = patient;
    const bool closedBillApproved = patient.Billed != hospital::Patient::openBillDate();
    result.account = admissionAccount(patient.AdmissionNumber, true, closedBillApproved);
    result.account.lateChargesWhenDischarged =
        rules.billingOrder == AdmissionLookupRules::BillingOrder::LateChargesFirst;
    // What the look-up refused on an open bill, the save refuses too.
    result.account.notCleared = !closedBillApproved;
    result.account.notCashBasis = !closedBillApproved && rules.checkCashBasis && !result.useECartLocation;
    return result;
}

} // namespace entry
