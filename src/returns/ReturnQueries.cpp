/*
 * Holds the return forms' SQL statements, each run through core::query::run with its values bound
 * as parameters. Writes to the ward request rows return recordsAffected, so a caller can tell a
 * row it changed from one already posted or removed (0). Those ward writes key by hospital number,
 * id number and memo together and touch only unposted rows. Reads map columns to typed fields
 * through the core::field helpers.
 */
#include "returns/ReturnQueries.h"

#include "core/FieldValues.h"
#include "core/Lookups.h"
#include "core/QueryHelpers.h"
#include "platform/vb/Conversions.h"

namespace returns {

namespace field = core::field;

using core::query::run;

namespace {

int affected(const db::Recordset& rs)
{
    return int(rs.recordsAffected());
}

} // namespace

bool isSaveInStockcard(const QString& documentNumber)
{
    // Any row under the number counts; Amount is selected only so that the statement returns
    // something.
    return field::hasRow(
        run(QStringLiteral("Select Amount From Inventory..tbinvstockcard Where CreditMemoNum = ?"), {documentNumber}));
}

void clearInPatientLateCharges(const QString& admission)
{
    run(QStringLiteral("Update Patient_Data..tbPatient  set LateCharges = 0 Where IDNum = ?"), {admission});
}

void clearOutPatientLateCharges(const QString& opdNumber)
{
    run(QStringLiteral("Update Patient_Data..tbOutPatient  set LateCharges = 0 Where IDNum = ?"), {opdNumber});
}

void recordVerifier(const QString& verifierId, const QString& chargeSlip, const QString& itemId,
                    const QString& documentNumber)
{
    // Only the stock-card row of this slip, item and document is stamped, so each line's verifier
    // is written on its own.
    run(QStringLiteral("Update Inventory..tbInvStockcard  set VerifyID = ? Where Refnum = ? and ItemID = ? and "
                       "CreditMemoNum = ?"),
        {verifierId, chargeSlip, itemId, documentNumber});
}

void recordRemarks(const QString& remarks, const QString& documentNumber)
{
    // The reason goes to the document's stock-card rows, matched by CreditMemoNum, and to its
    // print rows, matched by RefNum.
    run(QStringLiteral("Update Inventory..tbInvStockcard  set Remarks = ? where CreditMemoNum = ?"),
        {remarks, documentNumber});
    run(QStringLiteral("Update Inventory..tbPharmaCMPrint  set Remarks = ? where RefNum = ?"),
        {remarks, documentNumber});
}

WardReturnLines wardReturnLines(const QString& hospNum, const QString& idNum, const QString& wardMemo)
{
    // The main pharmacy's stock is joined, not required, and posted lines are
    // left out: every line the ward still waits on is shown, and no line is
    // posted twice.
    db::Recordset rs = run(
        QStringLiteral(" select  distinct a.ChargeSlip,a.ItemID,isnull(b.itemname,'') + ' '+ ISNULL(b.itemdesc,'') "
                       "as Description  ,a.qtyi as Issued,a.qtyr as Returned,c.OnHand,a.Amount  "
                       "from inventory..tbPharmaCommunication a  left join inventory..tbinvmaster b on a.itemid = "
                       "b.itemid  left join inventory..tbinvent c on a.itemid = c.itemid and c.locationid = '20' "
                       " where a.hospnum = ?  and a.idnum = ?  and a.revenueid = 'PC'  and a.creditmemo = ?  "
                       "and isnull(a.isposted,0) = 0  order by Description "),
        {hospNum, idNum, wardMemo});
    WardReturnLines lines;
    // No rows gives an empty list.
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        WardReturnLine line;
        line.chargeSlip = field::textOr(rs, QStringLiteral("ChargeSlip"));
        line.itemId = field::textOr(rs, QStringLiteral("ItemID"));
        line.description = field::textOr(rs, QStringLiteral("Description"));
        line.issued = field::doubleOr(rs, QStringLiteral("Issued"));
        line.returned = field::doubleOr(rs, QStringLiteral("Returned"));
        // OnHand is null when the joined stock table has no row for the item; that becomes an
        // empty text, kept distinct from a stock of 0.
        const QVariant onHand = rs.field(QStringLiteral("OnHand"));
        line.onHandText = onHand.isNull() ? QString() : field::textOr(onHand);
        line.amount = field::doubleOr(rs, QStringLiteral("Amount"));
        lines.push_back(line);
    }
    return lines;
}

WardReturnNurse wardReturnNurse(const QString& wardMemo, const QString& idNum)
{
    const db::Recordset rs = run(
        QStringLiteral(" select top 1 isnull(b.lastname,'') + ', ' + isnull(b.firstname,'')  + ' ' + "
                       "isnull(b.middlename,'') as Nurse,a.Remarks  from inventory..tbPharmaCommunication a  "
                       "left join password..tbpasswordmaster b on a.userid  = b.employeeid  where creditmemo = ? and "
                       "idnum = ? "),
        {wardMemo, idNum});
    if (!field::hasRow(rs))
        return {};
    // Only the first matching row is read, so the nurse and the remarks come from one request row.
    // Without a row, found stays false.
    return {true, field::textOr(rs, QStringLiteral("Nurse")), field::textOr(rs, QStringLiteral("Remarks"))};
}

int cancelWardReturn(const WardMemoKey& ward)
{
    // The stored memo is trimmed before it is compared; posted rows are left in place.
    return affected(run(QStringLiteral(" delete  INVENTORY..tbPharmaCommunication  where HospNum = ?  and IDNum = ? "
                                       " and rtrim(ltrim(CreditMemo)) = ?  and isnull(isposted,'0') = '0' "),
                        {ward.hospNum, ward.idNum, ward.memo}));
}

bool isAvailableForLateCharges(bool inPatient, const QString& idNum)
{
    const db::Recordset rs = run(
        inPatient ? QStringLiteral("Select top 1  latecharges,dcrdate from patient_Data..tbpatient where idnum = ?")
                  : QStringLiteral("Select top 1 latecharges,dcrdate from  patient_Data..tboutpatient where idnum = ?"),
        {idNum});
    // A patient with no row counts as available.
    if (!field::hasRow(rs))
        return true;
    const QVariant discharged = rs.field(QStringLiteral("dcrdate"));
    // A null or blank discharge date means not discharged, so the patient may still be credited.
    if (discharged.isNull() || discharged.toString().trimmed().isEmpty())
        return true;
    // A discharged patient whose flag was never set is not open for late charges.
    return field::booleanOr(rs, QStringLiteral("latecharges"));
}

double unitAmountOfSlip(const QString& chargeSlip, const QString& itemId)
{
    // The look-up's text is read as a number with vb::val. The item id is trimmed, while the slip
    // is passed as given.
    return vb::val(core::GetActualAmount(chargeSlip, itemId.trimmed()));
}

int markWardLinePosted(const WardMemoKey& ward, const QString& memo, const QString& userId,
                       const QString& chargeSlip, const QString& itemId, double returned, vb::Money credited)
{
    // The isPosted guard lets a row be marked only once: a second call, or one made after another
    // workstation posted it, changes 0 rows. CreditMemo is replaced by the given memo, so the
    // ward's number no longer finds the row afterwards.
    return affected(run(
        QStringLiteral(" update  INVENTORY..tbPharmaCommunication  set CreditMemo = ?,  isPosted = 1,  "
                       "Recordstatus = 'C',  ProcessDate = getdate(),  ProcessBy = ?,  QtyR = ?,  Amount = ?  "
                       "where HospNum = ?  and IDNum = ?  and rtrim(ltrim(ChargeSlip)) = ?  and "
                       "rtrim(ltrim(CreditMemo)) = ?  and ItemID = ? and isnull(isPosted,0) = 0 "),
        {memo, userId, returned, credited.toDouble(), ward.hospNum, ward.idNum, chargeSlip, ward.memo, itemId}));
}

int deleteWardLine(const WardMemoKey& ward, const QString& chargeSlip, const QString& itemId)
{
    // This uses the same key and unposted guard as markWardLinePosted; 0 means the row was already
    // posted or removed.
    return affected(run(QStringLiteral(" delete  INVENTORY..tbPharmaCommunication  where HospNum = ?  and IDNum = ? "
                                       " and rtrim(ltrim(ChargeSlip)) = ?  and rtrim(ltrim(CreditMemo)) = ?  and "
                                       "ItemID = ? and isnull(isPosted,0) = 0 "),
                        {ward.hospNum, ward.idNum, chargeSlip, ward.memo, itemId}));
}

} // namespace returns
