#pragma once
// The procedures, registered by area.

namespace hospital::proc {

void registerPrintProcedures();        // print tables and the cash stock-card writer
void registerCounterProcedures();      // slip and out-patient numbers
void registerPatientProcedures();      // admission and visit checks, accounts, plans
void registerItemProcedures();         // item prices, classes, card discounts
void registerLookupProcedures();       // master patient, cash patients, generics
void registerRequestListProcedures();  // ward request queues, lists, discharge notices
void registerAccessProcedures();       // sign-in, rights, shifts, settings, Rx marks
void registerCashListProcedures();     // cash assessment lists, reprint, revoke
void registerWardProcedures();         // ward request entry
void registerIncomeSummaryProcedures(); // income-summary work table of the reports
void registerHomeMedicineProcedures(); // take-home requests, ward credit memos, package requests
void registerPostedProcedures();       // posted lists' reprints, patient category, stock card
void registerCompanyProcedures();      // company medicines, employee accounts and registration
void registerUnitDoseProcedures();     // closing unit-dose orders, ward and pharmacy side
void registerAssessmentProcedures();   // cash assessment: mark-up groups, HMO marks, discount types
void registerAssessmentSaveProcedures(); // cash assessment: stored lines
void registerCashSaleProcedures();     // transcriptions sold for cash, the item snapshot
void registerCardProcedures();         // discount cards: look-up and registration
void registerLockProcedures();         // the server's application locks (sp_getapplock)

} // namespace hospital::proc
