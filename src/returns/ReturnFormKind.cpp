/*
 * Builds the two fixed configurations of the return form, in-patient and out-patient. Each is
 * initialised once on first call through a function-local static filled by a lambda, which C++
 * makes thread-safe, and is returned by reference for the program's lifetime. returnCaption joins
 * the document's verb to the kind's suffix. saveChecks picks the in-patient or out-patient checks,
 * and only the in-patient ones receive the site code.
 */
#include "returns/ReturnFormKind.h"

namespace returns {

const ReturnFormKind& inPatientReturnKind()
{
    static const ReturnFormKind kind = [] {
        ReturnFormKind k;
        k.inPatient = true;
        k.captionSuffix = QStringLiteral("( IN-PATIENT )");
        k.patientFrame = QStringLiteral("Patient Information");
        k.numberCaption = QStringLiteral("&Admission No.");
        k.widthTwips = 10680;
        k.heightTwips = 6960;
        // The in-patient grid divides its width into 12 units against the out-patient's 16, so the
        // in-patient columns come out wider.
        k.unitDivisor = 12;
        k.gridHeader = QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Quantity |<Stock "
                                      "|<Amount |<Remarks|<Orig. Amount");
        // The label indices below must match positions in this list: 2 is "Name", 3 "Doctor", 5
        // "Credit Memo" and 6 "Total Charges".
        k.labelCaptions = {QStringLiteral("Hospital No."), QStringLiteral("Station"),  QStringLiteral("Name"),
                           QStringLiteral("Doctor"),       QStringLiteral("Room No."), QStringLiteral("Credit Memo"),
                           QStringLiteral("Total Charges"), QStringLiteral("Age"),     QStringLiteral("Sex")};
        k.nameLabel = 2;
        k.doctorLabel = 3;
        k.documentLabel = 5;
        k.totalLabel = 6;
        k.pickTakesWholeQuantity = true;
        k.slipPickOnly = false;
        k.firstEditorColumn = 1;
        return k;
    }();
    return kind;
}

const ReturnFormKind& outPatientReturnKind()
{
    static const ReturnFormKind kind = [] {
        ReturnFormKind k;
        k.inPatient = false;
        k.captionSuffix = QStringLiteral("( OUT-PATIENT )");
        k.patientFrame = QStringLiteral("&Patient Information");
        k.numberCaption = QStringLiteral("&OPD No.");
        k.widthTwips = 10500;
        k.heightTwips = 6675;
        k.unitDivisor = 16;
        k.gridHeader = QStringLiteral("<Charge Slip |<Code |<Product Description |<Qty. Issued |<Quantity |<Stock "
                                      "|<Amount |<Remarks|<Orig Amount");
        // The out-patient list has no Station or Room No., so its indices shift: 1 "Name", 2
        // "Doctor", 3 "Credit Memo", 4 "Total ".
        k.labelCaptions = {QStringLiteral("Hospital No."), QStringLiteral("Name"),   QStringLiteral("Doctor"),
                           QStringLiteral("Credit Memo"),  QStringLiteral("Total "), QStringLiteral("Age"),
                           QStringLiteral("Sex")};
        k.nameLabel = 1;
        k.doctorLabel = 2;
        k.documentLabel = 3;
        k.totalLabel = 4;
        k.pickTakesWholeQuantity = false;
        k.slipPickOnly = true;
        k.firstEditorColumn = 0;
        return k;
    }();
    return kind;
}

QString returnCaption(const ReturnFormKind& kind, ReturnDocument document)
{
    // For example, an out-patient adjustment yields "Adjust Posted Medicines ( OUT-PATIENT )".
    const QString what = document == ReturnDocument::CreditMemo ? QStringLiteral("Post Returned Medicines ")
                                                                : QStringLiteral("Adjust Posted Medicines ");
    return what + kind.captionSuffix;
}

QList<ReturnCheck> saveChecks(const ReturnFormKind& kind, const QString& siteCode)
{
    return kind.inPatient ? inPatientSaveChecks(siteCode) : outPatientSaveChecks();
}

} // namespace returns
