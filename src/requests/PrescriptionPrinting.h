#pragma once
// Doctors' prescriptions of a ward request: the doctor's signature picture
// refreshed beside the prescription template, and one printed report per
// prescription line of the patient and doctor (template DocPrescription.rpt,
// which prints the picture), each saying the quantity being issued on the
// form's line of its request. No request or order is written.
#include "requests/RequestLineRules.h"
#include "requests/RequestQueries.h"

#include <QString>
#include <functional>

namespace requests {

// The request kinds the prescription query tells apart.
inline const QString kWardRequestKind = QStringLiteral("0");
inline const QString kHomeMedicineKind = QStringLiteral("1");

// The prescription lines say what the form's lines issue: each line in
// order takes the first line of the item its request asks for (named
// orderedName) not taken yet, and a line with an issued quantity puts it in
// the prescription's place. A cancelled line takes none (its request prints
// no prescription); a delayed line takes its own and leaves what the ward
// asked; a prescription no line takes keeps the database's figure.
void showIssuedQuantities(QList<PrescriptionRow>& rows, const RequestLines& lines,
                          const std::function<QString(const RequestLine&)>& orderedName);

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

// Every prescription line of the patient and doctor for the request kind,
// each with the quantity the form's lines issue (showIssuedQuantities).
QList<PrescriptionRow> prescriptionsToPrint(const QString& patientId, const QString& doctorCode, const QString& kind,
                                            const RequestLines& lines);

// The doctor's signature, then each line printed on its own; a print that
// finds nothing to print says why (after a Print/Save, whose slip printed:
// that no prescription did).
// Returns the lines printed.
int printPrescriptionRows(const QList<PrescriptionRow>& rows, const QString& patientId, const QString& doctorCode,
                          const QString& kind, bool afterSave = false);

// Both: the prescriptions as they stand now, printed.
int PrintPrescriptions(const QString& patientId, const QString& doctorCode, const QString& kind,
                       const RequestLines& lines, bool afterSave = false);

} // namespace requests
