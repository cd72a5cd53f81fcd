#pragma once
// The documents the saves lock (db::SaveTransaction), one kind a document:
// every save that writes to one document names it the same way, so that two
// workstations saving it take turns whichever windows they save from.
#include "platform/db/SaveTransaction.h"

namespace hospital {

// A patient's account (admission or visit number): the charges, returns,
// cancels and the discharge clearance of the patient; their gates (the bill,
// the visit, the clearance, the pending requests, what is left to return)
// are all the patient's.
db::DocumentKey patientAccountKey(const QString& patientId);
// An employee's or company's account, whose credit a purchase spends.
db::DocumentKey companyAccountKey(const QString& account);
// A cash receipt (its OR or slip number): its replacement and credit advice.
db::DocumentKey receiptKey(const QString& receipt);
// A cash assessment (its reference number), or a slip number in hand.
db::DocumentKey assessmentKey(const QString& refNumber);
// A take-home package request.
db::DocumentKey packageKey(const QString& request);

} // namespace hospital
