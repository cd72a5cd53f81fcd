#pragma once
// Questions the work forms ask the billing side before they charge or credit
// an account. Each runs one query on the shared connection; the callers decide
// what to refuse, ask or allow.
#include <QString>

namespace core {

// False only when the procedure answers with OK = 0 (cash basis only).
// Errors are raised again with the source "mdlMain.OkeyCharge".
bool OkeyCharge(const QString& idNum);
// True when the procedure answers with a row. Source "mdlMain.OkeyChargeOPD".
bool OkeyChargeOPD(const QString& idNum);
// True when the bill was closed on the server's today. A failed server-date
// read raises (it must not pass as "not closed").
bool IsBillClosedToday(const QString& idNum);
// True when the admission's bill was closed (a billing date other than
// 01/01/1900), on whatever day.
bool IsBillClosed(const QString& idNum);
bool IsPatientCleared(const QString& idNum);
bool IsOPDRegisteredToday(const QString& idNum);
bool HasOPDLateCharges(const QString& idNum);
// True when the patient has no discharge date or is open for late charges.
bool IsOpenForLateCharges(const QString& idNum);
// True when the account's class is exactly "S".
bool IsEmployeeAccount(const QString& accountNum);
// True when the admission has a discharge date other than 01/01/1900.
bool IsDischarged(const QString& idNum);
// True when the ward gave the pharmacy its discharge notice of the admission.
bool HasDischargeNotice(const QString& idNum);

} // namespace core
