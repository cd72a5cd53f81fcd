#pragma once
// The company account an employee's purchase is charged to: a fringe-benefit
// account ("FB", always chosen from the picker) or the employee's ordinary
// account ("Y", the typed one when it exists, else the picker). The account
// comes with the credit figures the purchase is checked against; they are
// read afresh at every look-up, so a form never shows one account's limit
// beside another account.
#include "posting/ManualLine.h"

#include <QString>
#include <optional>

namespace company {

inline const QString kFringeBenefitKind = QStringLiteral("FB");
inline const QString kOrdinaryAccountKind = QStringLiteral("Y");

// The account's credit limit and the medicine charges already on it.
struct CreditFigures {
    double limit = 0;
    double charges = 0;
};

struct EmployeeAccount {
    enum class Outcome {
        NothingChosen, // the picker was cancelled
        NotFound,      // "Account code does not exist." was shown
        Found,
    };
    Outcome outcome = Outcome::NothingChosen;
    QString code;
    QString company;
    QString dateEmployed;
    // Read for a fringe-benefit account, and for an ordinary one where the
    // form shows the credit figures; none otherwise.
    std::optional<CreditFigures> credit;

    bool found() const { return outcome == Outcome::Found; }
};

// fringeBenefit: the purchase is a fringe benefit (kind "FB", else "Y");
// creditShown: the form shows the credit figures (site KVT).
EmployeeAccount lookUpEmployeeAccount(const QString& typed, bool fringeBenefit, bool creditShown);

// The account's credit figures, read now.
CreditFigures creditFiguresOf(const QString& account);
// Whether a purchase of `net` still fits the account's credit as it stands
// now: nothing when it does, else the refusal. The form asks at Save, and
// each slip's posting asks again inside its transaction, where a charge
// another workstation put on the account since counts.
std::optional<QString> creditLimitRefusal(const QString& account, double net);
// The same for the complete lines of a purchase not posted yet.
std::optional<QString> creditLimitRefusal(const QString& account, const posting::ManualLines& lines);

// A credit figure as the form shows it: at least two integer digits and two
// decimals (5 shows as "05.00").
QString creditText(double amount);

} // namespace company
