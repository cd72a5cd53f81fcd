#pragma once
// Questions and updates about single requested items, for the unit-dose list
// and the ward request forms.
#include <QString>
#include <exception>

namespace core {

// True when the item was issued to the patient on the server's today. Errors
// are raised again with the source "mdlMain.IssuedUnitDose".
bool IssuedUnitDose(const QString& idNum, const QString& itemId);

// Cancels one requested item (kind 0 ward request, 1 home medicine; sent only
// at site ZQ). A database error shows its description under the title
// "Message" and gives false: the caller marks the line cancelled only on true.
bool CancelNursingRequest(const QString& idNum, const QString& department, const QString& itemId,
                          const QString& employeeCode, int kind);
// The same call, its database error raised to the caller (a caller inside a
// transaction rolls back before it shows anything).
void SendCancelNursingRequest(const QString& idNum, const QString& department, const QString& itemId,
                              const QString& employeeCode, int kind);
// The text CancelNursingRequest shows for a failed call.
QString cancelFailure(const std::exception& error);

} // namespace core
