/*
 * Builds the rules the return forms hand to the admission and out-patient look-ups: no e-cart
 * offer, no cash-basis check, no patients-med notice, late charges billed first, and visits only.
 */
#include "returns/ReturnLookupRules.h"

namespace returns {

entry::AdmissionLookupRules returnAdmissionRules()
{
    entry::AdmissionLookupRules rules;
    rules.offerECart = false;
    rules.checkCashBasis = false;
    rules.tellPatientsMed = false;
    rules.billingOrder = entry::AdmissionLookupRules::BillingOrder::LateChargesFirst;
    return rules;
}

entry::OutpatientLookupRules returnVisitRules()
{
    entry::OutpatientLookupRules rules;
    rules.picker = entry::OutpatientLookupRules::Picker::VisitsOnly;
    rules.billing = entry::OutpatientLookupRules::Billing::NotDischargedOrLateCharges;
    return rules;
}

} // namespace returns
