#pragma once
// The company account an out-patient posting is charged to: the typed
// account, or the company picker when it is not found; an employee's account
// (class "S") is refused, since employees are charged through their own form.
// Whether the account pays out-patient prices comes with it.
#include <QString>

namespace entry {

struct AccountLookup {
    enum class Outcome {
        NothingChosen,   // the picker was cancelled
        NotFound,        // "Account code does not exist."
        EmployeeAccount, // "Pls. post medicine to employee`s entry."
        Found,
    };
    Outcome outcome = Outcome::NothingChosen;
    QString code;
    QString name;
    bool outPrice = false; // the account's patients pay the out-patient selling price

    bool found() const { return outcome == Outcome::Found; }
};

AccountLookup lookUpAccount(const QString& typed);

} // namespace entry
