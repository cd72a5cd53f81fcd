#include "requests/RequestQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "platform/vb/Text.h"
#include "platform/db/BoundList.h"

namespace requests {

namespace field = core::field;

using core::query::numberOf;
using core::query::run;
using core::query::textOf;

QString itemFactsKey(const QString& code)
{
    return code.trimmed().toUpper();
}

QHash<QString, ItemFacts> itemFacts(const QStringList& codes)
{
    QStringList wanted;
    for (const QString& code : codes) {
        const QString key = itemFactsKey(code);
        if (!key.isEmpty() && !wanted.contains(key))
            wanted << key;
    }
    QHash<QString, ItemFacts> facts;
    for (const QString& key : wanted)
        facts.insert(key, ItemFacts{});
    // The item's master row and its stock rows' fixed charges in one trip:
    // the master's facts (Source 'M'), then each stock row's charge ('C').
    for (const db::BoundPart& part : db::boundParts(wanted)) {
        db::Recordset rs = run(
            QStringLiteral("Select 'M' as Source, ItemID, isnull(isMDRP,0) as MDRP, isnull(MDRPDrugPrice,0) as "
                           "MDRPDrugPrice, MedicareType, AntibioticClassID, 0 as FixedCharge from Inventory..tbInvMaster "
                           "where ItemID in (%1) "
                           "Union All Select 'C' as Source, ItemID, 0 as MDRP, 0 as MDRPDrugPrice, null as MedicareType, "
                           "null as AntibioticClassID, isnull(FixedCharge,0) as FixedCharge from Inventory..tbInvent "
                           "where ItemID in (%1)")
                .arg(part.marks),
            part.values + part.values);
        QStringList seen; // the fixed charge is read from an item's stock rows: the first one counts
        for (rs.moveFirst(); field::hasRow(rs) && !rs.eof(); rs.moveNext()) {
            const QString key = itemFactsKey(textOf(rs, "ItemID"));
            ItemFacts& f = facts[key];
            if (textOf(rs, "Source") == QLatin1String("M")) {
                f.mdrp = field::booleanOr(rs, QStringLiteral("MDRP"));
                f.mdrpPrice = numberOf(rs, "MDRPDrugPrice");
                const QVariant type = rs.field(QStringLiteral("MedicareType"));
                f.medicare = !type.isNull() && field::toText(type) != QLatin1String("N");
                f.antibioticClass = textOf(rs, "AntibioticClassID");
            } else if (!seen.contains(key)) {
                seen << key;
                f.fixedCharge = numberOf(rs, "FixedCharge");
            }
        }
    }
    return facts;
}

QList<QueuedRequest> queuedRequests(const QString& patientId, const QStringList& requestNumbers)
{
    QList<QueuedRequest> out;
    for (const db::BoundPart& part : db::boundParts(requestNumbers)) {
        db::Recordset rs = run(
            QStringLiteral("Select RequestNum, ItemID, isnull(RecordStatus, '') RecordStatus, isnull(ChargeSlip, '') "
                           "ChargeSlip, isnull(ProcessBy, '') ProcessBy From Station..tbNurseCommunicationFile "
                           "Where IDNum = ? And RequestNum in (%1) Order By RequestNum")
                .arg(part.marks),
            QVariantList{patientId} + part.values);
        for (rs.moveFirst(); field::hasRow(rs) && !rs.eof(); rs.moveNext())
            out.append({vb::trim(textOf(rs, "RequestNum")), vb::trim(textOf(rs, "ItemID")),
                        vb::trim(textOf(rs, "RecordStatus")), vb::trim(textOf(rs, "ChargeSlip")),
                        vb::trim(textOf(rs, "ProcessBy"))});
    }
    return out;
}

QList<QueuedRequest> requestsOfItem(const QString& patientId, const QString& itemId)
{
    db::Recordset rs = run(
        QStringLiteral("Select RequestNum, ItemID, isnull(RecordStatus, '') RecordStatus, isnull(ChargeSlip, '') "
                       "ChargeSlip, isnull(ProcessBy, '') ProcessBy From Station..tbNurseCommunicationFile "
                       "Where IDNum = ? And ItemID = ? Order By RequestNum"),
        {patientId, itemId});
    QList<QueuedRequest> out;
    for (rs.moveFirst(); field::hasRow(rs) && !rs.eof(); rs.moveNext())
        out.append({vb::trim(textOf(rs, "RequestNum")), vb::trim(textOf(rs, "ItemID")),
                    vb::trim(textOf(rs, "RecordStatus")), vb::trim(textOf(rs, "ChargeSlip")),
                    vb::trim(textOf(rs, "ProcessBy"))});
    return out;
}

QByteArray doctorSignature(const QString& doctorCode)
{
    const db::Recordset rs = run(
        QStringLiteral("Select top 1 DbImage from build_file..tbdbimage where IDKey = ? and FieldName = 'Doctor Sign'"),
        {vb::trim(doctorCode)});
    return field::hasRow(rs) ? rs.field(QStringLiteral("DbImage")).toByteArray() : QByteArray();
}

QList<PrescriptionRow> prescriptionRows(const QString& patientId, const QString& doctorCode, const QString& kind)
{
    db::Recordset rs =
        run(QStringLiteral("INVENTORY..Pharma_GetPrescription ?, ?, ?"), {patientId, doctorCode, kind});
    QList<PrescriptionRow> out;
    if (!field::hasRow(rs))
        return out;
    auto text = [&rs](const char* name) { return vb::trim(textOf(rs, name)); };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out.append({text("ItemName"), text("ItemDesc"), text("Dosage"), text("Quantity"), text("PatientName"),
                    text("Doctor"), text("PRC"), text("PTR"), text("TIN"), text("STwo"), text("isDocSign"),
                    text("Remarks")});
    return out;
}

QStringList prescriptionDoctors(const QString& patientId, const QString& kind)
{
    // The same lines the prescription procedure prints from: a take-home
    // order, else a pharmacy request; a cancelled one prints none.
    const QString sql = vb::trim(kind) == QLatin1String("1")
        ? QStringLiteral("SELECT DISTINCT DoctorID FROM Station..tbNurseHomeMeds WHERE IdNum = ? "
                         "AND isnull(RecordStatus, '') <> 'X' AND isnull(DoctorID, '') <> '' ORDER BY DoctorID")
        : QStringLiteral("SELECT DISTINCT DoctorID FROM Station..tbNurseCommunicationFile WHERE IDNum = ? "
                         "AND RevenueID = 'PH' AND isnull(RecordStatus, '') <> 'X' AND isnull(DoctorID, '') <> '' "
                         "ORDER BY DoctorID");
    db::Recordset rs = run(sql, {vb::trim(patientId)});
    QStringList out;
    if (!field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << vb::trim(textOf(rs, "DoctorID"));
    return out;
}

} // namespace requests
