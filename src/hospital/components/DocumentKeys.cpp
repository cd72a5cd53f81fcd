#include "hospital/components/DocumentKeys.h"

namespace hospital {

db::DocumentKey patientAccountKey(const QString& patientId)
{
    return {QStringLiteral("patient"), patientId.trimmed(),
            QStringLiteral("the account of patient %1").arg(patientId.trimmed()), QString()};
}

db::DocumentKey companyAccountKey(const QString& account)
{
    return {QStringLiteral("account"), account.trimmed(), QStringLiteral("account %1").arg(account.trimmed()), QString()};
}

db::DocumentKey receiptKey(const QString& receipt)
{
    return {QStringLiteral("receipt"), receipt.trimmed(), QStringLiteral("receipt %1").arg(receipt.trimmed()), QString()};
}

db::DocumentKey assessmentKey(const QString& refNumber)
{
    return {QStringLiteral("assessment"), refNumber.trimmed(),
            QStringLiteral("assessment %1").arg(refNumber.trimmed()), QString()};
}

db::DocumentKey packageKey(const QString& request)
{
    return {QStringLiteral("package"), request.trimmed(),
            QStringLiteral("package request %1").arg(request.trimmed()), QString()};
}

} // namespace hospital
