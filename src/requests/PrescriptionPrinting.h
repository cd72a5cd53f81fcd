#pragma once
// Doctors' prescriptions of a ward request: the issued quantities written
// back into the pending requests, the doctor's signature picture refreshed
// beside the prescription template, and one printed report per prescription
// line of the patient and doctor (template DocPrescription.rpt, which prints
// the picture).
#include "requests/RequestLineRules.h"
#include "requests/RequestQueries.h"

#include <QString>

namespace requests {

// The request kinds the prescription query tells apart.
inline const QString kWardRequestKind = QStringLiteral("0");
inline const QString kHomeMedicineKind = QStringLiteral("1");

// Writes each line's issued quantity into the patient's pending requests of
// that item. Lines set aside, without an item or without a numeric quantity
// write nothing: their requests keep the quantity the ward asked for.
void SaveRequestQuantities(const RequestLines& lines, const QString& patientId);

// The signature picture file: DocSign.bmp beside the prescription template
// in use, the site's own or else the shared one ("" when there is none).
QString DoctorSignatureFile();

// Rewrites the signature file from the doctor's stored picture; a doctor
// without one leaves no file behind, so no prescription carries another
// doctor's signature. True when a picture was written. Never reports an
// error: the prescription then prints unsigned.
bool SaveDoctorSignature(const QString& doctorCode);

// Prints one prescription line, one copy, without a dialog.
void PrintPrescription(const PrescriptionRow& line);

// The signature, then every prescription line of the patient and doctor
// for the request kind, each printed on its own. Returns the lines printed.
int PrintPrescriptions(const QString& patientId, const QString& doctorCode, const QString& kind);

} // namespace requests
