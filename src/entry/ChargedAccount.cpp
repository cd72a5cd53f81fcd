#include "entry/ChargedAccount.h"

#include "entry/EntryQueries.h"

#include "core/BillingChecks.h"

namespace entry {

QString cashBasisOnly(const QString& id)
{
    return QStringLiteral("The patient ( with Admission # %1 ) is for cash basis only. Please verify with the "
                          "billing section.")
        .arg(id);
}

QString withDischargeNotice(const QString& id)
{
    return QStringLiteral("The patient ( with Admission # %1 ) is with discharge notice. Please verify with the "
                          "billing section.")
        .arg(id);
}

QString notOpenForLateCharges(const QString& id, bool visit)
{
    return QStringLiteral("The Patient's account ( with %1 # %2 ) is not open for Late Charges. Kindly coordinate "
                          "with the PARS Section!")
        .arg(visit ? QStringLiteral("OPD") : QStringLiteral("Admission"), id.trimmed());
}

ChargedAccount admissionAccount(const QString& id, bool lateCharges, bool approved)
{
    ChargedAccount account;
    account.kind = ChargedAccount::Kind::Admission;
    account.id = id.trimmed();
    account.lateCharges = lateCharges;
    account.approved = approved;
    return account;
}

ChargedAccount visitAccount(const QString& id, ChargedAccount::VisitRule rule, bool companyAccount, bool approved)
{
    ChargedAccount account;
    account.kind = ChargedAccount::Kind::Visit;
    account.id = id.trimmed();
    account.visitRule = rule;
    account.companyAccount = companyAccount;
    account.approved = approved;
    return account;
}

VisitBilling visitBilling(const QString& id, ChargedAccount::VisitRule rule, bool companyAccount)
{
    if (rule == ChargedAccount::VisitRule::NotDischargedOrLateCharges)
        return !isOPDDischarged(id) || core::HasOPDLateCharges(id) ? VisitBilling::Open : VisitBilling::Closed;
    if (core::OkeyChargeOPD(id))
        return VisitBilling::Open;
    if (rule == ChargedAccount::VisitRule::OpenOrLateCharges)
        return core::HasOPDLateCharges(id) ? VisitBilling::Open : VisitBilling::Closed;
    if (!companyAccount || core::IsOPDRegisteredToday(id))
        return VisitBilling::Open;
    return core::HasOPDLateCharges(id) ? VisitBilling::NeedsSupervisor : VisitBilling::Closed;
}

std::optional<QString> chargeRefusal(const ChargedAccount& a)
{
    switch (a.kind) {
    case ChargedAccount::Kind::None:
        return std::nullopt;
    case ChargedAccount::Kind::Admission:
        if (a.lateCharges && a.lateChargesWhenDischarged && core::IsDischarged(a.id)
            && !core::IsOpenForLateCharges(a.id))
            return notOpenForLateCharges(a.id, false);
        if (core::IsBillClosedToday(a.id))
            return kBillClosedToday;
        if (a.lateCharges && !a.lateChargesWhenDischarged && !core::IsOpenForLateCharges(a.id))
            return notOpenForLateCharges(a.id, false);
        if (!a.approved && core::IsBillClosed(a.id))
            return kBillClosed;
        if (a.notCleared && core::IsPatientCleared(a.id))
            return kAlreadyCleared;
        if (a.notCashBasis && !core::OkeyCharge(a.id))
            return cashBasisOnly(a.id);
        if (a.noDischargeNotice && core::HasDischargeNotice(a.id))
            return withDischargeNotice(a.id);
        return std::nullopt;
    case ChargedAccount::Kind::Visit:
        switch (visitBilling(a.id, a.visitRule, a.companyAccount)) {
        case VisitBilling::Open:
            return std::nullopt;
        case VisitBilling::NeedsSupervisor:
            return a.approved ? std::nullopt : std::optional<QString>(kBillClosed);
        case VisitBilling::Closed:
            return notOpenForLateCharges(a.id, true);
        }
    }
    return std::nullopt;
}

} // namespace entry
