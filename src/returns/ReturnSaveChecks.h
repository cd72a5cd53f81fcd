#pragma once
// The checks a credit memo or adjustment slip passes before it is posted, as
// one routine that returns the first refusal. Each form runs its own plan:
// the in-patient Save (remarks unless the site exempts them, doctor, invalid
// line, zero values), the out-patient Save (doctor, remarks, zero values) and
// Print/Save's own first two (doctor, zero values).
#include "returns/ReturnLine.h"

#include <QList>
#include <QString>
#include <optional>

namespace returns {

enum class ReturnCheck {
    Remarks,    // the reason for the return is given
    Doctor,     // the requesting doctor is given
    InvalidRow, // no line with a slip and item has both quantity and amount 0
    ZeroValues, // no line with an item has a zero quantity or amount
};

// The site whose in-patient returns need no remarks.
inline const QString kRemarksOptionalSite = QStringLiteral("KRB");

QList<ReturnCheck> inPatientSaveChecks(const QString& siteCode);
QList<ReturnCheck> outPatientSaveChecks();
QList<ReturnCheck> printSaveChecks();

struct ReturnCheckInput {
    const ReturnLines* lines = nullptr;
    QString remarks;     // the remarks box as typed
    QString doctorCode;  // the requesting-doctor box
};

struct ReturnRefusal {
    ReturnCheck check = ReturnCheck::Remarks;
    QString prompt;
    QString title;
    int buttons = 0;     // the message box's icon (OK only)
};

std::optional<ReturnRefusal> firstRefusal(const ReturnCheckInput& input, const QList<ReturnCheck>& plan);

} // namespace returns
