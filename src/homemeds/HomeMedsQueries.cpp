#include "homemeds/HomeMedsQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "core/SharedConnection.h"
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
        p.quantity = core::field::doubleOr(rs.field(QStringLiteral("Quantity")));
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

namespace {

const QString kWaiting = QStringLiteral("(RecordStatus = '' or RecordStatus = ' ' or RecordStatus is null)");

} // namespace

QList<HomeMedicineRequest> homeMedicineRequests(const QString& patientId, const QStringList& requestNumbers)
{
    QList<HomeMedicineRequest> out;
    for (const QString& number : requestNumbers) {
        db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select RequestNum, ItemID, isnull(RecordStatus, '') RecordStatus, isnull(ReferenceNum, '') "
                           "ReferenceNum, isnull(ProcessBy, '') ProcessBy From Station..tbNurseHomeMeds "
                           "Where IdNum = ? And RequestNum = ?"),
            {vb::trim(patientId), vb::trim(number)});
        for (rs.moveFirst(); core::field::hasRow(rs) && !rs.eof(); rs.moveNext())
            out.append({vb::trim(textOf(rs, "RequestNum")), vb::trim(textOf(rs, "ItemID")),
                        vb::trim(textOf(rs, "RecordStatus")), vb::trim(textOf(rs, "ReferenceNum")),
                        vb::trim(textOf(rs, "ProcessBy"))});
    }
    return out;
}

int markHomeMedicinePosted(const QString& patientId, const QString& requestNumber, const QString& itemId,
                           const QString& slip, bool dispensed, const QString& userId)
{
    const QString number = vb::trim(requestNumber);
    const QString byRequest = number.isEmpty() ? QStringLiteral("? = '' And ") : QStringLiteral("RequestNum = ? And ");
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Update Station..tbNurseHomeMeds Set ReferenceNum = ?, "
                       "RecordStatus = Case When ? = 1 Then 'P' Else RecordStatus End, ProcessBy = ?, "
                       "ProcessDate = getdate() Where ")
            + byRequest + QStringLiteral("IdNum = ? And ItemID = ? And ") + kWaiting,
        {vb::trim(slip), dispensed ? 1 : 0, vb::trim(userId).left(10), number, vb::trim(patientId), vb::trim(itemId)});
    return int(rs.recordsAffected());
}

int withdrawHomeMedicine(const QString& patientId, const QString& requestNumber, const QString& userId)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Update Station..tbNurseHomeMeds Set RecordStatus = 'X', ProcessBy = ?, ProcessDate = getdate() "
                       "Where RequestNum = ? And IdNum = ? And ")
            + kWaiting,
        {vb::trim(userId).left(10), vb::trim(requestNumber), vb::trim(patientId)});
    return int(rs.recordsAffected());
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

bool isUnconfirmedCreditMemoLine(const QString& creditMemo, const QString& itemId)
{
    return core::field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select * From Inventory..tbPharmaCommunication Where Creditmemo = ? and ItemID = ? and "
                       "isnull(RecordStatus,'') = ''"),
        {creditMemo, itemId}));
}

int confirmCreditMemo(const QString& creditMemo, const QString& employeeCode)
{
    // Only lines nobody confirmed yet: a memo another workstation confirmed
    // in the meantime keeps its confirmer and time.
    const db::Recordset done = core::SQLConnection().execute(
        QStringLiteral("Update Inventory..tbPharmaCommunication Set RecordStatus = 'C', ProcessDate = getdate(), "
                       "ProcessBy = ? Where CreditMemo = ? and isnull(RecordStatus,'') = ''"),
        {vb::left(employeeCode, 10), creditMemo});
    return int(done.recordsAffected());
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

void processPackageRequest(const QString& chargeSlip, const QString& employeeCode)
{
    core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process ?, ?, 'PH'"),
                                  {chargeSlip, employeeCode});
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
