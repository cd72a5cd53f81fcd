#pragma once
// Numbered feature switches: rows of Inventory..tbPharmaSwitch and
// Inventory..tbInvSwitch. Read at every use, never cached.
#include <QString>

namespace core {

// The two switch tables.
inline const QString kPharmaSwitchTable = QStringLiteral("tbPharmaSwitch");
inline const QString kInvSwitchTable = QStringLiteral("tbInvSwitch");

// The keys in use (all in tbPharmaSwitch but SwitchSearchDrugByAdmission;
// the cash assessment reads SwitchDangerousDrugCheck from either table).
inline const QString SwitchECart = QStringLiteral("1");
inline const QString SwitchCriticalStockAlert = QStringLiteral("7");
inline const QString SwitchExpiringDrugAlert = QStringLiteral("8");
inline const QString SwitchBlockInsufficientStock = QStringLiteral("9");
inline const QString SwitchMdrpPricing = QStringLiteral("12");
inline const QString SwitchAssessmentDiscountType = QStringLiteral("13");
inline const QString SwitchHidePeedyAgent = QStringLiteral("14");
inline const QString SwitchSearchDrugByAdmission = QStringLiteral("89");
inline const QString SwitchDangerousDrugCheck = QStringLiteral("93");

// True when the key's row exists and its value is not 0 (NULL counts as 0).
// The table must be one of the two switch tables: it is part of the
// statement's text, so anything else is refused (vb::AppError 5).
bool GetSwitch(const QString& key, const QString& table);

} // namespace core
