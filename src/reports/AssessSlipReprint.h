#pragma once
// Reprinting a cash assessment's slip, from the main window's cash lists and
// from the cash posted-medicine list: the assessment's print rows (its user,
// the patient id "CASH", its number) are rebuilt from its lines, whole or not
// at all, and "AssessSlip.rpt" prints once without a dialog. An assessment
// without lines is named in a message and nothing prints, so no slip carries
// another assessment's doctor. An error is shown with the step it reached.
#include <QString>

namespace reports {

void ReprintAssessment(const QString& refNum, const QString& name);

// Prints "AssessSlip.rpt" for a job already in the charge print table.
void PrintAssessSlip(const QString& name, const QString& userId, const QString& refNum, const QString& doctor);

} // namespace reports
