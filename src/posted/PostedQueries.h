#pragma once
// The posted-medicine lists' statements: the patient's posted lines and paid
// cash purchases, the patient's flags and senior-citizen card, the category
// for the drug profile, and the posted lines of a slip to reprint. Values
// always go in as bound parameters.
#include "posted/PostedLine.h"
#include "posted/SlipLines.h"

#include <optional>

namespace posted {

// The patient's issued, returned and adjusted lines (admission or
// out-patient number), from the drug component.
PostedLines ListPostedDrugs(const QString& idNum);
// The pharmacy lines of the patient's paid cash assessments, by id and name
// exactly as the patient component gives them, oldest first.
PostedLines GetCashPurchases(const QString& idNum, const QString& name);

// The flags as stored; nothing when the patient has no row (NULL reads false).
std::optional<bool> AdmissionSeniorFlag(const QString& admission);
std::optional<bool> VisitSeniorFlag(const QString& opdNumber);
std::optional<bool> PatientsMedFlag(const QString& admission);
void StoreAdmissionSeniorFlag(const QString& admission, bool on);
void StoreVisitSeniorFlag(const QString& opdNumber, bool on);
// A patient without a row for the flag is not given one.
void StorePatientsMedFlag(const QString& admission, bool on);
void StoreSeniorCard(const QString& hospitalNumber, const QString& seniorCitizenId, const QString& bookletNumber);

// Nothing when the admission is unknown.
std::optional<PatientCategory> GetPharmaPatientsCategory(const QString& admission);

// An in-patient reprint first deletes every print row of the patient's slip,
// whoever wrote them.
void DeleteChargePrintRows(const QString& idNum, const QString& refNum);
void DeleteCMPrintRows(const QString& idNum, const QString& refNum);

QVector<ChargeSlipLine> GetChargePrint(const QString& idNum, const QString& refNum);
QVector<MemoSlipLine> GetCMPrint(const QString& idNum, const QString& refNum);

} // namespace posted
