/*
 * Builds the ordered list of checks each kind of save runs, then finds the first check the input
 * fails and returns its message, caption and icon. The order of a plan is the order in which the
 * user meets the refusals. An in-patient save may skip the remarks check at one site, an
 * out-patient save checks the doctor before the remarks, and a print save checks neither the
 * remarks nor invalid rows.
 */
#include "returns/ReturnSaveChecks.h"

#include "returns/ReturnLineRules.h"

#include "platform/vb/MsgBox.h"

namespace returns {

QList<ReturnCheck> inPatientSaveChecks(const QString& siteCode)
{
    QList<ReturnCheck> plan;
    // Only the site equal to kRemarksOptionalSite, after trimming, may save without remarks.
    if (siteCode.trimmed() != kRemarksOptionalSite)
        plan << ReturnCheck::Remarks;
    plan << ReturnCheck::Doctor << ReturnCheck::InvalidRow << ReturnCheck::ZeroValues;
    return plan;
}

QList<ReturnCheck> outPatientSaveChecks()
{
    return {ReturnCheck::Doctor, ReturnCheck::Remarks, ReturnCheck::ZeroValues};
}

QList<ReturnCheck> printSaveChecks()
{
    return {ReturnCheck::Doctor, ReturnCheck::ZeroValues};
}

std::optional<ReturnRefusal> firstRefusal(const ReturnCheckInput& input, const QList<ReturnCheck>& plan)
{
    static const ReturnLines none;
    // Input without lines is treated as an empty list, and the line checks pass on it.
    const ReturnLines& lines = input.lines ? *input.lines : none;
    for (ReturnCheck check : plan) {
        switch (check) {
        case ReturnCheck::Remarks:
            // Blanks are a reason too; only an empty box is refused.
            if (input.remarks.isEmpty())
                return ReturnRefusal{check, QStringLiteral("Please enter reason/remarks for returning the Medicine(s)."),
                                     QStringLiteral("MESSAGE"), vb::vbInformation};
            break;
        case ReturnCheck::Doctor:
            if (input.doctorCode.trimmed().isEmpty())
                return ReturnRefusal{check, QStringLiteral("pls add requesting doctor.."), QStringLiteral("Message"),
                                     vb::vbInformation};
            break;
        case ReturnCheck::InvalidRow:
            if (invalidRow(lines) > 0)
                return ReturnRefusal{check, QStringLiteral("Pls. correct the invalid row."), QStringLiteral("Message"),
                                     vb::vbInformation};
            break;
        case ReturnCheck::ZeroValues:
            if (hasZeroEntry(lines))
                return ReturnRefusal{check,
                                     QStringLiteral("Please check the quantity or amount of the entered items. Some "
                                                    "entries have zero value!"),
                                     QStringLiteral("WARNING"), vb::vbCritical};
            break;
        }
    }
    // An empty plan, or one passed in full, refuses nothing.
    return std::nullopt;
}

} // namespace returns
