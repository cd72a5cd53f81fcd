#pragma once
// Questions and updates about single requested items, for the unit-dose list
// and the ward request forms.
#include <QString>
#include <exception>

namespace core {

// True when the item was issued to the patient on the server's today. Errors
// are raised again with the source "mdlMain.IssuedUnitDose".
bool IssuedUnitDose(const QString& idNum, const QString& itemId);

// Cancels the patient's requested item (kind 0 ward request, 1 home medicine;
// sent only at site ZQ). A database error is raised to the caller, who rolls
// back before anything is shown.
void SendCancelNursingRequest(const QString& idNum, const QString& department, const QString& itemId,
                              const QString& employeeCode, int kind);
// What a failed cancel call tells the pharmacist: the database's own words.
QString cancelFailure(const std::exception& error);

} // namespace core
