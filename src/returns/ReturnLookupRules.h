#pragma once
// How the return forms find the patient whose charges come back: a discharged
// account only while it is open for late charges, no cash-basis question and
// no patients-med tag. The save asks the account found the same again
// (ReturnPostingRequest::account).
#include "entry/AdmissionLookup.h"
#include "entry/OutpatientLookup.h"

namespace returns {

entry::AdmissionLookupRules returnAdmissionRules();
entry::OutpatientLookupRules returnVisitRules();

} // namespace returns
