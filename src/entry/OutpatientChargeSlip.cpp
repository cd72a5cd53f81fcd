#include "entry/OutpatientChargeSlip.h"

#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "entry/EntryQueries.h"
#include "entry/ItemPick.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"

namespace entry {

QString printedLineDescription(const hospital::DrugItem& item)
{
    const QString name = vb::trim(item.DrugName);
    const QString description = vb::trim(item.Description);
    const QString generic = vb::trim(item.GenericName);
    if (!core::atSite({"KVT"}) && !generic.isEmpty())
        return generic + QStringLiteral(" ") + description + QStringLiteral(" (") + name + QStringLiteral(")");
    return name + QStringLiteral(" ") + description;
}

void printOutpatientChargeSlip(const OutpatientChargeSlip& slip, const QString& slipNumber)
{
    const QString patient = vb::trim(slip.patient.id);
    const QString number = vb::trim(slipNumber);
    const bool byAdmission = core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable);
    const QString printUser = RefillChargePrint(
        patient, number,
        [&](const QStringList& itemIds) {
            QHash<QString, QString> described;
            const QHash<QString, hospital::DrugItem> items = searchItems(itemIds, byAdmission);
            for (auto item = items.begin(); item != items.end(); ++item)
                described.insert(item.key(), printedLineDescription(*item));
            return described;
        },
        slip.rows);
    if (printUser.isEmpty())
        throw vb::AppError(vb::err::InvalidProcedureCall,
                           QStringLiteral("no posted line of this slip was found to print."));
    const int copies = slip.copies ? slip.copies() : 1;
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), vb::trim(slip.patient.name)},
        {QStringLiteral("ADMNUM"), patient},
        {QStringLiteral("HOSPNUM"), vb::trim(slip.patient.hospitalNumber)},
        {QStringLiteral("ROOM"), vb::trim(slip.room)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), slipIssuedBy(printUser, patient, number)},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("MP")},
        {QStringLiteral("ACCOUNT"), slip.account},
        {QStringLiteral("INPUTUSERID"), printUser},
        {QStringLiteral("REFNUM"), number},
        {QStringLiteral("@REFNUMBER"), number},
        {QStringLiteral("@IDNUM"), patient},
        {QStringLiteral("@VARUSERID"), printUser},
        {QStringLiteral("STATION"), vb::trim(slip.station)},
        {QStringLiteral("AGE"), vb::trim(slip.patient.age)},
        {QStringLiteral("SEX"), vb::trim(slip.patient.sex)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
    reports::PrintReportByName(slip.templateName, values, copies, {}, gHospitalName);
}

} // namespace entry
