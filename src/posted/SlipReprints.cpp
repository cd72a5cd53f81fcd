#include "posted/SlipReprints.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "core/StationNames.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/Form.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Dates.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "posted/PostedQueries.h"
#include "reports/ReportLaunch.h"
#include "reports/frmChargeSlipCopies.h"

#include <cmath>

namespace posted {

namespace {

const QString kErrorSource = QStringLiteral("frmListPosted.GetChargeRecords");

using report::NamedValue;

// How many copies to print: the copies dialog at site ZEK (0 when closed
// without OK), the per-user setting elsewhere.
int slipCopies(bool outPatient)
{
    if (gClientName != QLatin1String("ZEK"))
        return reports::GetChargeSlipCopies(outPatient);
    auto& dialog = ui::defaultForm<reports::frmChargeSlipCopies>();
    dialog.fromMain = false;
    dialog.showModal();
    return dialog.NumCopies;
}

// The item of a posted line, when the drug component still knows it.
std::optional<hospital::DrugItem> itemOf(const QString& itemId)
{
    if (!gDrug->Drug().SearchDrug(itemId))
        return std::nullopt;
    return gDrug->Drug().Item();
}

QString describe(const hospital::DrugItem& item, DescriptionOrder order)
{
    return SlipDescription(item.DrugName, item.Description, item.GenericName, order);
}

// The patient as its component knows it now; nothing when it is gone.
std::optional<ListedPatient> reloaded(const ListedPatient& listed)
{
    if (listed.outPatient)
        return gOPDPatient->search(listed.id) ? std::optional(listedVisit(gOPDPatient->Info())) : std::nullopt;
    return gPatient->LoadInfo(listed.id) ? std::optional(listedAdmission(gPatient->Info())) : std::nullopt;
}

QString firstLetterTrimmed(const QString& text)
{
    return vb::left(vb::trim(text), 1);
}

QVector<NamedValue> chargeSlipValues(const ReprintRequest& r, const ListedPatient& p, const ChargeSlipLine& first,
                                     const QString& station, const QString& issuedBy)
{
    const ListedPatient& shown = r.patient; // the labels as the list shows them
    QVector<NamedValue> v{
        {QStringLiteral("NAME"), vb::trim(p.name)},
        {QStringLiteral("ADMNUM"), vb::trim(p.id)},
        {QStringLiteral("HOSPNUM"), vb::trim(p.hospitalNumber)},
        {QStringLiteral("ENCODER"), vb::trim(first.encoder)},
        {QStringLiteral("ISSUEDBY"), issuedBy},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("Reprint")},
        {QStringLiteral("INPUTUSERID"), vb::trim(first.userId)},
        {QStringLiteral("REFNUM"), r.slipNumber},
        {QStringLiteral("TRANSDATE"), vb::trim(vb::dateText(first.dateTrans))},
        {QStringLiteral("DOCTOR"), vb::trim(shown.doctor)},
        {QStringLiteral("STATION"), station},
        {QStringLiteral("AGE"), vb::trim(shown.age)},
        {QStringLiteral("SEX"), firstLetterTrimmed(shown.sex)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
    };
    if (p.outPatient) {
        v << NamedValue{QStringLiteral("ROOM"), vb::trim(p.doctor)}
          << NamedValue{QStringLiteral("ACCOUNT"),
                        QStringLiteral("(") + vb::trim(p.accountNumber) + QStringLiteral(") ") + vb::trim(p.accountName)}
          << NamedValue{QStringLiteral("@REFNUMBER"), r.slipNumber}
          << NamedValue{QStringLiteral("@IDNUM"), vb::trim(p.id)}
          << NamedValue{QStringLiteral("@VARUSERID"), first.userId}
          << NamedValue{QStringLiteral("POSITION"), gEmployeePosition};
    } else {
        v << NamedValue{QStringLiteral("ROOM"), r.roomClass + QLatin1Char(' ') + vb::trim(p.roomNumber)}
          << NamedValue{QStringLiteral("COMPANY"), core::SearchAccount(vb::trim(p.id))}
          << NamedValue{QStringLiteral("DATEREQUEST"), vb::formatDate(r.requestDate, u"MM/dd/yyyy hh:mm AMPM")}
          << NamedValue{QStringLiteral("PACKAGE"), core::GetExecutivePackage(vb::trim(shown.id))};
    }
    return v;
}

void reprintChargeSlip(const ReprintRequest& r)
{
    const ListedPatient& shown = r.patient;
    const QString code = core::GetStationID(shown.id, r.slipNumber);
    const QString station = core::SlipStationName(
        code, shown.outPatient ? code : shown.stationId + QStringLiteral(" - ") + shown.station);
    // The slip's rows are replaced whole: an in-patient reprint first clears
    // the patient's rows of the slip whoever wrote them, then the key the
    // slip is read by.
    db::TransactionScope job(core::SQLConnection());
    if (!shown.outPatient)
        DeleteChargePrintRows(shown.id, r.slipNumber);
    const QVector<ChargeSlipLine> lines = GetChargePrint(shown.id, r.slipNumber);
    if (lines.isEmpty()) {
        job.commit();
        return;
    }
    const ChargeSlipLine& first = lines.first();
    const DescriptionOrder order = shown.outPatient ? DescriptionOrder::GenericFirst : DescriptionOrder::DrugNameFirst;
    // Whoever issued a line the reprint prints (its verifier, else its
    // poster): a slip of two sittings names both.
    QStringList issuers;
    {
        core::EraseCharge(first.userId, shown.id, first.refNum, false);
        for (const ChargeSlipLine& l : lines) {
            const auto item = itemOf(l.itemId);
            if (!item)
                continue;
            issuers << l.dispenserName;
            // The reprint shows the figures the slip was posted with: the
            // price the line was charged at, its discount and its amount.
            const QString unitPrice = core::printedUnitPrice(l.unitPrice, l.quantity, l.amount, l.discount).toString();
            if (shown.outPatient)
                core::AppendCharge(first.userId, l.refNum, describe(*item, order), vb::cstr(l.quantity),
                                   l.amount.toString(), shown.id, l.itemId, unitPrice, l.discount.toString(),
                                   l.discountType, QString(), QString(), QString(), 0);
            else
                core::AppendCharge(first.userId, l.refNum, describe(*item, order), vb::cstr(l.quantity),
                                   l.amount.toString(), shown.id, l.itemId, unitPrice, l.discount.toString(),
                                   QStringLiteral("0"), vb::trim(l.dosageId), QString(), QString(), 0);
        }
        job.commit();
    }
    const std::optional<ListedPatient> patient = reloaded(shown);
    if (!patient)
        return;
    const int copies = slipCopies(shown.outPatient);
    if (copies < 1)
        return;
    const auto values = chargeSlipValues(r, *patient, first, station, core::issuedByText(issuers));
    if (shown.outPatient)
        reports::PrintReportByName(QStringLiteral("OPDChargeSlipReprint.rpt"), values, copies);
    else
        reports::PrintReportByName(QStringLiteral("ChargeSlip1.rpt"), values, copies,
                                   {QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrint")}, gHospitalName);
}

void reprintMemo(const ReprintRequest& r, int kind)
{
    const ListedPatient& shown = r.patient;
    db::TransactionScope job(core::SQLConnection());
    if (!shown.outPatient)
        DeleteCMPrintRows(shown.id, r.slipNumber);
    const QVector<MemoSlipLine> lines = GetCMPrint(shown.id, r.slipNumber);
    if (lines.isEmpty()) {
        job.commit();
        return;
    }
    const MemoSlipLine& first = lines.first();
    // An in-patient memo is printed under the workstation (its old rows are
    // all gone already), an out-patient's under the user who wrote it.
    const QString key = shown.outPatient ? first.userId : vb::trim(gHostID);
    {
        core::EraseCM(first.userId, shown.id, r.slipNumber);
        for (const MemoSlipLine& l : lines) {
            const auto item = itemOf(l.itemId);
            if (!item)
                continue;
            core::AppendCM(key, r.slipNumber, describe(*item, DescriptionOrder::GenericFirst), std::fabs(l.quantity),
                           l.amount.toDouble(), l.chargeSlip, 0, shown.id);
        }
        job.commit();
    }
    const std::optional<ListedPatient> patient = reloaded(shown);
    if (!patient)
        return;
    const int copies = slipCopies(shown.outPatient);
    if (copies < 1)
        return;
    QVector<NamedValue> values{
        {QStringLiteral("NAME"), vb::trim(patient->name)},
        {QStringLiteral("ADMNUM"), vb::trim(shown.outPatient ? shown.id : patient->id)},
        {QStringLiteral("HOSPNUM"), vb::trim(patient->hospitalNumber)},
        {QStringLiteral("RECEIVED"), vb::trim(first.dispenserName)},
        {QStringLiteral("ENCODER"), vb::trim(first.encoder)},
        {QStringLiteral("INPUTUSERID"), vb::trim(key)},
        {QStringLiteral("REFNUM"), r.slipNumber},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
    };
    if (!shown.outPatient)
        values << NamedValue{QStringLiteral("ROOM"), vb::trim(patient->roomNumber)};
    const QString file = shown.outPatient
        ? (kind == 1 ? QStringLiteral("OPDCMSlip_2.rpt") : QStringLiteral("OPDAdjustSlip_2.rpt"))
        : (kind == 1 ? QStringLiteral("CMSlip_2.rpt") : QStringLiteral("AdjustSlip_2.rpt"));
    reports::PrintReportByName(file, values, copies);
}

} // namespace

QString SlipDescription(const QString& drugName, const QString& description, const QString& genericName,
                        DescriptionOrder order)
{
    const QString name = vb::trim(drugName);
    const QString desc = vb::trim(description);
    const QString generic = vb::trim(genericName);
    if (generic.isEmpty())
        return name + QLatin1Char(' ') + desc;
    if (order == DescriptionOrder::DrugNameFirst)
        return name + QStringLiteral(" (") + desc + QStringLiteral(") ") + generic;
    return generic + QLatin1Char(' ') + desc + QStringLiteral(" (") + name + QLatin1Char(')');
}

void ReprintChargeSlip(const ReprintRequest& request)
{
    try {
        reprintChargeSlip(request);
    } catch (...) {
        vb::rethrowWithSource(kErrorSource);
    }
}

void ReprintMemo(const ReprintRequest& request, int kind)
{
    try {
        reprintMemo(request, kind);
    } catch (...) {
        vb::rethrowWithSource(kErrorSource);
    }
}

} // namespace posted
