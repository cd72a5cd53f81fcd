#include "homemeds/HomeMedsQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "core/SharedConnection.h"
#include "entry/ChargedAccount.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"
#include "platform/vb/Text.h"

namespace homemeds {

using core::query::textOf;

namespace {

// The field of the first row the statement returns; none without a row.
std::optional<QString> firstText(const QString& sql, const QVariantList& params, const char* field)
{
    db::Recordset rs = core::SQLConnection().execute(sql, params);
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return textOf(rs, field);
}

} // namespace

QList<PendingPrescription> pendingPrescriptions(const QString& patientId, bool takeHome)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Drug_ListPendingPrescription ?, ?"),
                                                     {patientId, takeHome ? 1 : 0});
    QList<PendingPrescription> out;
    for (rs.moveFirst(); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        PendingPrescription p;
        p.targetLocationId = textOf(rs, "TargetLocationID");
        p.itemId = textOf(rs, "Drug Code");
        p.dosage = textOf(rs, "Dosage");
        p.quantity = core::field::doubleOr(rs, QStringLiteral("Quantity"));
        p.remarks = textOf(rs, "Remarks");
        p.requestNumber = textOf(rs, "RequestNumber");
        p.nurse = textOf(rs, "user");
        p.requestDate = textOf(rs, "Request Date");
        p.barCode = textOf(rs, "barCode");
        p.amount = textOf(rs, "Amount");
        out.append(p);
    }
    return out;
}

db::Recordset pendingPrescriptionList(const QString& patientId, bool takeHome)
{
    return core::SQLConnection().execute(QStringLiteral("Inventory..Drug_ListPendingPrescription ?, ?"),
                                         {patientId, takeHome ? 1 : 0});
}

std::optional<double> leftToRefill(const QString& patientId, bool takeHome, const QString& requestNumber)
{
    return leftToRefill(pendingPrescriptions(patientId, takeHome), requestNumber);
}

std::optional<double> leftToRefill(const QList<PendingPrescription>& waiting, const QString& requestNumber)
{
    const QString number = vb::trim(requestNumber);
    for (const PendingPrescription& p : waiting)
        if (vb::trim(p.requestNumber) == number)
            return p.quantity;
    return std::nullopt;
}

QList<requests::QueuedRequest> takeHomeOrders(const QString& patientId, const QString& itemId,
                                              const QString& requestNumber)
{
    const bool byNumber = !vb::trim(requestNumber).isEmpty();
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select RequestNum, ItemID, isnull(RecordStatus,'') [RecordStatus], isnull(ReferenceNum,'') "
                       "[ReferenceNum] from Station..tbNurseHomeMeds where IdNum = ? and %1 = ? order by RequestNum")
            .arg(byNumber ? QStringLiteral("RequestNum") : QStringLiteral("ItemID")),
        {vb::trim(patientId), byNumber ? vb::trim(requestNumber) : vb::trim(itemId)});
    QList<requests::QueuedRequest> out;
    for (rs.moveFirst(); core::field::hasRow(rs) && !rs.eof(); rs.moveNext())
        out.append({vb::trim(textOf(rs, "RequestNum")), vb::trim(textOf(rs, "ItemID")),
                    vb::trim(textOf(rs, "RecordStatus")), vb::trim(textOf(rs, "ReferenceNum")), {}});
    return out;
}

long markHomeMedicineDispensed(const QString& patientId, const QString& itemId, const QString& orderNumber)
{
    return core::SQLConnection().execute(
        QStringLiteral("Update Station..tbNurseHomeMeds  set RecordStatus = 'P' Where IdNum = ? and ItemID = ? "
                       "and RequestNum = ?"),
        {patientId, vb::trim(itemId), vb::trim(orderNumber)}).recordsAffected();
}

long setHomeMedicineSlip(const QString& patientId, const QString& itemId, const QString& slip,
                         const QString& orderNumber)
{
    return core::SQLConnection().execute(
        QStringLiteral("Update Station..tbNurseHomeMeds  set ReferenceNum = ? Where IdNum = ? and ItemID = ? "
                       "and RequestNum = ?"),
        {vb::trim(slip), patientId, vb::trim(itemId), vb::trim(orderNumber)}).recordsAffected();
}

std::optional<QString> homeMedicineSlip(const QString& admission)
{
    return firstText(
        QStringLiteral("Select top 1 isnull(referencenum,'') [referencenum] from STATION..tbNurseHomeMeds where IdNum = ?"),
        {admission}, "referencenum");
}

db::Recordset creditMemoLines(CreditMemoView view, const QString& day, const QString& search)
{
    return core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_CreditMemoCommunication ?,?,?, ?"),
                                         {QString::number(int(view)), search, day, day});
}

namespace {

// The hospital number of the admission's unconfirmed line of the memo and
// item ("" when the ward left it empty); none when there is no such line.
std::optional<QString> unconfirmedLinePatient(const QString& creditMemo, const QString& idNum,
                                              const QString& itemId)
{
    return firstText(QStringLiteral("Select top 1 isnull(HospNum, '') [HospNum] From Inventory..tbPharmaCommunication "
                                    "Where Creditmemo = ? and IDNum = ? and ItemID = ? and isnull(RecordStatus,'') = ''"),
                     {creditMemo, idNum, itemId}, "HospNum");
}

} // namespace

bool isUnconfirmedCreditMemoLine(const QString& creditMemo, const QString& idNum, const QString& itemId)
{
    return unconfirmedLinePatient(creditMemo, idNum, itemId).has_value();
}

bool confirmCreditMemo(const QString& creditMemo, const QString& idNum, const QString& itemId,
                       const QString& employeeCode)
{
    db::Connection& connection = core::SQLConnection();
    // The patient's: the ward return that posts the memo takes the same.
    db::SaveTransaction confirmation(
        connection, hospital::patientAccountKey(idNum).savedAgainBy(QStringLiteral("Confirm again.")));
    const std::optional<QString> hospNum = unconfirmedLinePatient(creditMemo, idNum, itemId);
    if (!hospNum)
        return false;
    connection.execute(QStringLiteral("Update Inventory..tbPharmaCommunication Set RecordStatus = 'C', "
                                      "ProcessDate = getdate(), ProcessBy = ? Where isnull(HospNum, '') = ? and "
                                      "IDNum = ? and CreditMemo = ?"),
                       {vb::left(employeeCode, 10), *hospNum, idNum, creditMemo});
    confirmation.commit();
    return true;
}

db::Recordset packageRequests(const QString& day, bool pendingOnly, const QString& search)
{
    return core::SQLConnection().execute(QStringLiteral("Pharma_GetQELTRequest_Header 'PH', ?, ?,?"),
                                         {day, pendingOnly ? QStringLiteral("1") : QStringLiteral("0"), search});
}

db::Recordset packageItems(const QString& chargeSlip, bool pendingOnly)
{
    return core::SQLConnection().execute(QStringLiteral("Pharma_GetQELTRequest_Details ?, ?"),
                                         {chargeSlip, pendingOnly ? QStringLiteral("1") : QStringLiteral("0")});
}

namespace {

// The account a package request charges: the patient's admission, or else
// the out-patient visit, as the ward requests of either charge it.
entry::ChargedAccount packageAccount(const QString& patientId)
{
    const bool admitted = core::field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select IdNum From Patient_Data..tbPatient Where IdNum = ?"), {patientId}));
    return admitted ? entry::admissionAccount(patientId, false)
                    : entry::visitAccount(patientId, entry::ChargedAccount::VisitRule::OpenOrLateCharges, false);
}

} // namespace

PackageProcessing processPackageRequest(const QString& chargeSlip, const QString& patientId,
                                        const QString& employeeCode)
{
    db::Connection& connection = core::SQLConnection();
    db::SaveTransaction processing(connection,
                                   hospital::packageKey(chargeSlip).savedAgainBy(QStringLiteral("Process again.")));
    PackageProcessing done;
    if (const std::optional<QString> refusal = entry::chargeRefusal(packageAccount(patientId.trimmed()))) {
        done.refusal = *refusal;
        return done;
    }
    if (!core::field::hasRow(packageItems(chargeSlip, true)))
        return done;
    connection.execute(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process ?, ?, 'PH'"),
                       {chargeSlip, employeeCode});
    processing.commit();
    done.processed = true;
    return done;
}

db::Recordset transcribedPatients(bool sorted)
{
    return core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_PatientTranscription 'PH',?"),
                                         {sorted ? 1 : 2});
}

std::optional<QString> prescriptionOrders(const QString& admission)
{
    return firstText(
        QStringLiteral("Select IsNull(Orders,'') [Orders] from Inventory.dbo.tbInvPrescriptionOrders Where IdNum = ?"),
        {admission}, "Orders");
}

} // namespace homemeds
