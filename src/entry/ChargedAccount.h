#pragma once
// The account a save charges, and the billing checks its form's look-up
// made of it. Billing may close a bill, or a visit to late charges, while a
// form is open: every save asks the same checks again inside its
// transaction (the slip passes do, entry/SlipPosting.h) and is refused with
// the message a fresh look-up would give, nothing written. A closed bill or
// a visit's late charges that a supervisor (or the emergency cart) approved
// at the look-up stay approved for the save.
#include <QString>
#include <optional>

namespace entry {

// The look-ups' refusals, word for word.
inline const QString kBillClosedToday =
    QStringLiteral("Patient's bill has been closed today.  Please verify with Billing section.");
inline const QString kBillClosed = QStringLiteral("Patient bill is closed.  You are not allowed to enter charges.");
inline const QString kAlreadyCleared =
    QStringLiteral("The Patient is already cleared.  Please verify with Billing section.");
// An admission for cash basis only, as a save finds it.
QString cashBasisOnly(const QString& id);
// An admission the ward has given its discharge notice, as a save finds it.
QString withDischargeNotice(const QString& id);
// An admission (visit false) or a visit not open for late charges, named:
// the look-up that refuses it clears its box, and a save names what it was
// refused for.
QString notOpenForLateCharges(const QString& id, bool visit);

struct ChargedAccount {
    enum class Kind {
        None,      // nothing is checked (a cash sale, an employee's purchase)
        Admission, // an in-patient's bill
        Visit,     // an out-patient's visit
    };
    // How a visit's look-up decides.
    enum class VisitRule {
        OpenOrLateCharges,          // chargeable, or open for late charges
        CompanyAccountOverride,     // a company account not registered today needs late charges and a supervisor
        NotDischargedOrLateCharges, // a discharged visit only while open for late charges (a return)
    };
    Kind kind = Kind::None;
    QString id;
    // An admission: a discharged account must be open for late charges.
    bool lateCharges = false;
    // The return forms' reading of it: only an account with a discharge date
    // is asked, before whether the bill was closed today.
    bool lateChargesWhenDischarged = false;
    // The look-up accepted a closed bill, or a visit's late charges, with a
    // supervisor's sign-in or the emergency cart.
    bool approved = false;
    VisitRule visitRule = VisitRule::OpenOrLateCharges;
    bool companyAccount = false; // a visit charged to a company's account
    // An admission whose opening refused a patient already cleared for
    // discharge, or one for cash basis only: the save asks again.
    bool notCleared = false;
    bool notCashBasis = false;
    // An admission whose list opened only without the ward's discharge notice.
    bool noDischargeNotice = false;
};

ChargedAccount admissionAccount(const QString& id, bool lateCharges, bool approved = false);
ChargedAccount visitAccount(const QString& id, ChargedAccount::VisitRule rule, bool companyAccount,
                            bool approved = false);

// What a visit's billing asks of a charge now.
enum class VisitBilling { Open, NeedsSupervisor, Closed };
VisitBilling visitBilling(const QString& id, ChargedAccount::VisitRule rule, bool companyAccount);

// The refusal a fresh look-up gives the account as it stands now; nothing
// when it may be charged.
std::optional<QString> chargeRefusal(const ChargedAccount& account);

} // namespace entry
