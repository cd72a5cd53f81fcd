#pragma once
// Charge-slip and credit-memo numbers: the tests whether a number is already
// on the stock card, and the per-user charge-slip counter of site KVT
// ("C" + six digits + "M").
#include <QString>
#include <functional>

// The site whose users each keep their own charge-slip counter.
inline const QString kPerUserSlipSite = QStringLiteral("KVT");

// True when the number (blanks trimmed) already has stock-card lines; at site
// KVT the validation procedure decides.
bool IsChargeSlipUsed(const QString& slip);
bool IsCreditMemoUsed(const QString& memo);
// The patient id under which the slip was posted; "" when it has no line.
QString GetIDNumBySlip(const QString& slip);
// The user's (gEmployeeCode) next per-user slip; C000001M without a counter row.
QString GetUserChargeSlipNumber();
// Advances the user's counter.
void UpdateUserChargeSlip();
// Takes the user's next free per-user slip and advances the counter past it
// in one step: the advance comes first and holds the user's counter row until
// the caller's transaction ends, so two sessions of one user never take one
// number. Numbers already on the stock card are skipped, within the bound of
// core::NextFreeNumber.
QString TakeUserChargeSlip();

namespace core {

// How many used numbers a save skips before it gives up.
inline constexpr int kMaxUsedNumbersSkipped = 1000;

// The number loop every posting follows: take the candidate, and while it is
// already used advance the counter and take it again. A posting runs it, its
// lines and the closing advance in one transaction of the shared connection,
// so that two workstations never post under one number. Gives up with
// vb::AppError after kMaxUsedNumbersSkipped used numbers (or when an advance
// yields the same number), naming the kind of number ("charge slip").
QString NextFreeNumber(const std::function<QString()>& current, const std::function<void()>& advance,
                       const std::function<bool(const QString&)>& isUsed, const QString& what);

// The per-user slip text for a counter value.
QString perUserSlipText(qint64 counter);

} // namespace core
