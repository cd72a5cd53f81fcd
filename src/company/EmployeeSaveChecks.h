#pragma once
// The credit-limit check an employee purchase passes before anything is
// posted, and the refusals of the account checks.
#include <QString>

namespace company {

inline const QString kCreditLimitExceeded = QStringLiteral(
    "The Total Medicine Charges (incurred for the current year) + Total Amount of Current Transaction already "
    "exceeds the Total Credit Limit of the Employee Account.");
inline const QString kInvalidAccountNumber = QStringLiteral("Invalid Account Number!");

// Save and Print check the limit alike: wherever the setting asks for it,
// and always at site KVT.
bool creditLimitApplies(const QString& site, bool employeeCreditLimitSetting);

// The purchase fits only when the limit is strictly above the charges so far
// plus this purchase's net (compared in cents); no limit on file (0) fits no
// purchase with a positive net.
bool withinCreditLimit(double creditLimit, double chargesSoFar, double netAmount);

} // namespace company
