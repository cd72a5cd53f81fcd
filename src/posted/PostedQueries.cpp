#include "posted/PostedQueries.h"

#include "core/CellText.h"
#include "core/ChargedAmounts.h"
#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "hospital/components/clsDrug.h"

using core::query::numberOf;
using core::query::run;
using core::query::textOf;

namespace posted {

namespace {

// A column read as an amount; a column that holds no number (the drug
// list's encoder where the cash list has its discount) reads 0.
vb::Money moneyAt(const db::Recordset& rs, int col)
{
    if (col >= rs.fieldCount())
        return {};
    bool ok = false;
    const double value = rs.field(col).toDouble(&ok);
    return ok ? vb::Money::fromDouble(value) : vb::Money();
}

QString textAt(const db::Recordset& rs, int col)
{
    return col < rs.fieldCount() ? core::CellText(rs.field(col)) : QString();
}

// Every row of a list source as a line; the columns the lists read are taken
// by position, as the grid shows them.
PostedLines linesOf(db::Recordset rs)
{
    PostedLines out;
    for (int c = 0; c < rs.fieldCount(); ++c)
        out.headers << rs.fieldName(c);
    if (!core::field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PostedLine line;
        for (int c = 0; c < rs.fieldCount(); ++c)
            line.cells << core::CellText(rs.field(c));
        line.transDate = rs.dateTime(0);
        line.refNum = textAt(rs, 1);
        line.itemId = textAt(rs, 4);
        line.status = textAt(rs, 5);
        line.amount = moneyAt(rs, 7);
        line.discount = moneyAt(rs, 8);
        line.roomClass = textAt(rs, 11);
        line.baseAmount = moneyAt(rs, 13);
        out.lines.append(line);
    }
    return out;
}

std::optional<bool> flag(const QString& sql, const QString& id)
{
    const db::Recordset rs = run(sql, {id});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    return core::field::booleanOr(rs, 0);
}

} // namespace

PostedLines ListPostedDrugs(const QString& idNum)
{
    return linesOf(gDrug->Drug().ListPostedDrugs(idNum, 2));
}

PostedLines GetCashPurchases(const QString& idNum, const QString& name)
{
    PostedLines purchases = linesOf(run(
        QStringLiteral("select TransDate as [Trans. Date] ,refnum as [Reference #], "
                       "isnull(c.lastname,'') + ', ' + isnull(c.firstname,'') as [Issued by] ,"
                       "ISNULL(b.itemname,'') + ' ' + ISNULL(b.ItemDesc,'') as [Drug Name], "
                       " a.ItemID as [Drug Code],'Issued' as [Transaction] ,Quantity as [Qty.],Amount as [Amount] "
                       ",Discount,'',userid,'PH', "
                       " case when left(a.DiscountName,2) = 'CF' then '*' else '' end, "
                       " Amount/Quantity,a.Remarks,Quantity,isnull(a.UnitPrice, 0) "
                       " from billing..tbCashAssessment a "
                       " left join inventory..tbInvMaster b on a.ItemID = b.ItemID "
                       " left join password..tbpasswordmaster c on a.userid = c.employeeid "
                       " where ORNumber Is Not Null "
                       " and IdNum = ? "
                       " and Name = ? "
                       " and RevenueID = 'PH' "
                       " order by TransDate "),
        {idNum, name}));
    // Each line shows what the customer paid for it, read from its stored
    // figures by the rule every cash paper keeps; the unit price read for it
    // is not a column of the list.
    const int unitPrice = int(purchases.headers.size()) - 1;
    if (unitPrice < 8)
        return purchases;
    purchases.headers.removeLast();
    for (PostedLine& line : purchases.lines) {
        const core::StoredCharge stored{vb::Money::fromDouble(line.cells.at(unitPrice).toDouble()),
                                        line.cells.at(6).toDouble(), line.discount, line.amount};
        line.cells.removeLast();
        const vb::Money charged = core::chargedOn(stored);
        if (charged == stored.amount)
            continue;
        line.amount = charged;
        line.cells[7] = charged.toString();
    }
    return purchases;
}

std::optional<bool> AdmissionSeniorFlag(const QString& admission)
{
    return flag(QStringLiteral("Select PharmaSeniorDiscounted from Patient_Data..tbPatient Where IdNum = ?"), admission);
}

std::optional<bool> VisitSeniorFlag(const QString& opdNumber)
{
    return flag(QStringLiteral("Select PharmaSeniorDiscounted from Patient_Data..tbOutPatient Where IdNum = ?"),
                opdNumber);
}

std::optional<bool> PatientsMedFlag(const QString& admission)
{
    return flag(QStringLiteral("Select isnull(PatientsMed,0) PatientsMed from Patient_Data..tbPatient2 Where IdNum = ?"),
                admission);
}

void StoreAdmissionSeniorFlag(const QString& admission, bool on)
{
    run(QStringLiteral("Update Patient_Data..tbPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?"),
        {on ? 1 : 0, admission});
}

void StoreVisitSeniorFlag(const QString& opdNumber, bool on)
{
    run(QStringLiteral("Update Patient_Data..tbOutPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?"),
        {on ? 1 : 0, opdNumber});
}

void StorePatientsMedFlag(const QString& admission, bool on)
{
    run(QStringLiteral("Update Patient_Data..tbPatient2 Set PatientsMed = ? Where IdNum = ?"),
        {on ? 1 : 0, admission});
}

void StoreSeniorCard(const QString& hospitalNumber, const QString& seniorCitizenId, const QString& bookletNumber)
{
    run(QStringLiteral("Update Patient_Data..tbMaster Set SeniorCitizenID = ?, SCBookletNumber = ? Where  HospNum = ?"),
        {seniorCitizenId, bookletNumber, hospitalNumber});
}

std::optional<PatientCategory> GetPharmaPatientsCategory(const QString& admission)
{
    db::Recordset rs = run(QStringLiteral("Inventory..Pharma_GetPharmaPatientsCategory ?"), {admission});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    PatientCategory c;
    c.age = textOf(rs, "Age");
    c.sex = textOf(rs, "Sex");
    c.seniorCitizen = core::field::booleanOr(rs, QStringLiteral("SR"));
    c.patientsMedicines = core::field::booleanOr(rs, QStringLiteral("PM"));
    c.cash = core::field::booleanOr(rs, QStringLiteral("CASH"));
    return c;
}

void DeleteChargePrintRows(const QString& idNum, const QString& refNum)
{
    run(QStringLiteral("Delete Inventory..tbPharmaChargePrint Where Idnum = ? and refnum = ?"), {idNum, refNum});
}

void DeleteCMPrintRows(const QString& idNum, const QString& refNum)
{
    run(QStringLiteral("Delete Inventory..tbPharmaCmPrint Where Idnum = ? and refnum = ?"), {idNum, refNum});
}

QVector<ChargeSlipLine> GetChargePrint(const QString& idNum, const QString& refNum)
{
    db::Recordset rs = run(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint ?,?"), {idNum, refNum});
    QVector<ChargeSlipLine> out;
    if (!core::field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ChargeSlipLine l;
        l.userId = textOf(rs, "UserID");
        l.dispenserName = textOf(rs, "DispenserName");
        l.encoder = textOf(rs, "Encoder");
        l.dateTrans = rs.dateTime(QStringLiteral("DateTrans"));
        l.refNum = textOf(rs, "refnum");
        l.itemId = textOf(rs, "itemid");
        l.quantity = numberOf(rs, "Quantity");
        l.amount = vb::Money::fromDouble(numberOf(rs, "Amount"));
        l.unitPrice = vb::Money::fromDouble(numberOf(rs, "UnitPrice"));
        l.discount = vb::Money::fromDouble(numberOf(rs, "Discount"));
        l.discountType = textOf(rs, "DiscountType");
        l.dosageId = textOf(rs, "DosageID");
        out.append(l);
    }
    return out;
}

QVector<MemoSlipLine> GetCMPrint(const QString& idNum, const QString& refNum)
{
    db::Recordset rs = run(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint ?,?"), {idNum, refNum});
    QVector<MemoSlipLine> out;
    if (!core::field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MemoSlipLine l;
        l.userId = textOf(rs, "UserID");
        l.dispenserName = textOf(rs, "DispenserName");
        l.encoder = textOf(rs, "Encoder");
        l.itemId = textOf(rs, "itemid");
        l.quantity = numberOf(rs, "Quantity");
        l.amount = vb::Money::fromDouble(numberOf(rs, "Amount"));
        l.chargeSlip = textOf(rs, "refnum");
        out.append(l);
    }
    return out;
}

} // namespace posted
