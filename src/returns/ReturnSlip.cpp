#include "returns/ReturnSlip.h"

#include "core/Globals.h"
#include "reports/ReportLaunch.h"

namespace returns {

QString slipTemplate(ReturnDocument document, bool inPatient)
{
    const QString prefix = inPatient ? QString() : QStringLiteral("OPD");
    return prefix + (document == ReturnDocument::CreditMemo ? QStringLiteral("CMSlip.rpt") : QStringLiteral("AdjustSlip.rpt"));
}

void printReturnSlip(const QString& templateName, const ReturnSlipValues& values)
{
    QVector<report::NamedValue> named{
        {QStringLiteral("NAME"), values.name.trimmed()},
        {QStringLiteral("ADMNUM"), values.admissionNumber.trimmed()},
        {QStringLiteral("HOSPNUM"), values.hospitalNumber.trimmed()},
        {QStringLiteral("RECEIVED"), values.receivedBy.trimmed()},
        {QStringLiteral("ENCODER"), values.receivedBy.trimmed()},
        {QStringLiteral("INPUTUSERID"), values.inputUserId.trimmed()},
        {QStringLiteral("REFNUM"), values.documentNumber.trimmed()},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    if (values.room)
        named.append({QStringLiteral("ROOM"), values.room->trimmed()});
    reports::PrintReportByName(templateName, named, 1);
}

} // namespace returns
