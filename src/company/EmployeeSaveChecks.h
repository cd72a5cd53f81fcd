#pragma once
// The checks an employee purchase passes before anything is posted: the
// credit limit of the account and the lines with a zero quantity or amount.
#include <QString>
#include <QVector>

namespace company {

inline const QString kCreditLimitExceeded = QStringLiteral(
    "The Total Medicine Charges (incurred for the current year) + Total Amount of Current Transaction already "
    "exceeds the Total Credit Limit of the Employee Account.");
inline const QString kZeroValueEntries =
    QStringLiteral("Please check the quantity or amount of the entered items. Some entries have zero value!");
inline const QString kInvalidAccountNumber = QStringLiteral("Invalid Account Number!");

// Save and Print check the limit alike: wherever the setting asks for it,
// and always at site KVT.
bool creditLimitApplies(const QString& site, bool employeeCreditLimitSetting);

// The purchase fits only when the limit is strictly above the charges so far
// plus this purchase's net (compared in cents); no limit on file (0) fits no
// purchase with a positive net.
bool withinCreditLimit(double creditLimit, double chargesSoFar, double netAmount);

// A line as the zero-value rule sees it: lines without an item are ignored.
struct ZeroCheckLine {
    QString itemCode;
    double quantity = 0;
    QString amountText;     // the amount as shown; empty counts as zero
};
bool hasZeroEntry(const QVector<ZeroCheckLine>& lines);

} // namespace company
