#pragma once
// The printed slip of a credit memo or adjustment slip: the template of the
// document and the patient's kind, its values by name, printed once on the
// default printer without a dialog. The template reads the lines the posting
// left in the credit-memo print table under the same key (INPUTUSERID,
// ADMNUM, REFNUM).
#include "returns/ReturnLine.h"

#include <QString>
#include <optional>

namespace returns {

// "CMSlip.rpt", "AdjustSlip.rpt", "OPDCMSlip.rpt" or "OPDAdjustSlip.rpt".
QString slipTemplate(ReturnDocument document, bool inPatient);

struct ReturnSlipValues {
    QString name;
    QString admissionNumber;          // the admission or out-patient number
    std::optional<QString> room;      // left as the template has it when unset
    QString hospitalNumber;
    QString receivedBy;               // RECEIVED and ENCODER
    QString inputUserId;              // the key the print rows were written under
    QString documentNumber;
    QString position;
};

// Prints the slip; raises vb::AppError when the template cannot be opened,
// filled or run (nothing is printed then).
void printReturnSlip(const QString& templateName, const ReturnSlipValues& values);

} // namespace returns
