#include "posted/PostedQueries.h"

#include "core/CellText.h"
#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "hospital/components/clsDrug.h"

using core::SQLConnection;

namespace posted {

namespace {

QString textOf(const db::Recordset& rs, const QString& name)
{
    return core::field::textOr(rs.field(name));
}

double numberOf(const db::Recordset& rs, const QString& name)
{
    return core::field::doubleOr(rs.field(name));
}

// A column read as an amount; a column that holds no number (the drug
// list's encoder where the cash list has its discount) reads 0.
double numberAt(const db::Recordset& rs, int col)
{
    if (col >= rs.fieldCount())
        return 0.0;
    bool ok = false;
    const double value = rs.field(col).toDouble(&ok);
    return ok ? value : 0.0;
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
        line.transDate = rs.field(0).toDateTime();
        line.refNum = textAt(rs, 1);
        line.itemId = textAt(rs, 4);
        line.status = textAt(rs, 5);
        line.amount = numberAt(rs, 7);
        line.discount = numberAt(rs, 8);
        line.roomClass = textAt(rs, 11);
        line.baseAmount = numberAt(rs, 13);
        out.lines.append(line);
    }
    return out;
}

std::optional<bool> flag(const QString& sql, const QString& id)
{
    const db::Recordset rs = SQLConnection().execute(sql, {id});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    return core::field::booleanOr(rs.field(0));
}

} // namespace

PostedLines ListPostedDrugs(const QString& idNum)
{
    return linesOf(gDrug->Drug().ListPostedDrugs(idNum, 2));
}

PostedLines GetCashPurchases(const QString& idNum, const QString& name)
{
    return linesOf(SQLConnection().execute(
        QStringLiteral("select TransDate as [Trans. Date] ,refnum as [Reference #], "
                       "isnull(c.lastname,'') + ', ' + isnull(c.firstname,'') as [Issued by] ,"
                       "ISNULL(b.itemname,'') + ' ' + ISNULL(b.ItemDesc,'') as [Drug Name], "
                       " a.ItemID as [Drug Code],'Issued' as [Transaction] ,Quantity as [Qty.],Amount as [Amount] "
                       ",Discount,'',userid,'PH', "
                       " case when left(a.DiscountName,2) = 'CF' then '*' else '' end, "
                       " Amount/Quantity,a.Remarks,Quantity "
                       " from billing..tbCashAssessment a "
                       " left join inventory..tbInvMaster b on a.ItemID = b.ItemID "
                       " left join password..tbpasswordmaster c on a.userid = c.employeeid "
                       " where ORNumber Is Not Null "
                       " and IdNum = ? "
                       " and Name = ? "
                       " and RevenueID = 'PH' "
                       " order by TransDate "),
        {idNum, name}));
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
    SQLConnection().execute(QStringLiteral("Update Patient_Data..tbPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?"),
                            {on ? 1 : 0, admission});
}

void StoreVisitSeniorFlag(const QString& opdNumber, bool on)
{
    SQLConnection().execute(
        QStringLiteral("Update Patient_Data..tbOutPatient Set PharmaSeniorDiscounted = ? Where IdNum = ?"),
        {on ? 1 : 0, opdNumber});
}

void StorePatientsMedFlag(const QString& admission, bool on)
{
    SQLConnection().execute(QStringLiteral("Update Patient_Data..tbPatient2 Set PatientsMed = ? Where IdNum = ?"),
                            {on ? 1 : 0, admission});
}

void StoreSeniorCard(const QString& hospitalNumber, const QString& seniorCitizenId, const QString& bookletNumber)
{
    SQLConnection().execute(
        QStringLiteral("Update Patient_Data..tbMaster Set SeniorCitizenID = ?, SCBookletNumber = ? Where  HospNum = ?"),
        {seniorCitizenId, bookletNumber, hospitalNumber});
}

std::optional<PatientCategory> GetPharmaPatientsCategory(const QString& admission)
{
    db::Recordset rs = SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetPharmaPatientsCategory ?"), {admission});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    PatientCategory c;
    c.age = textOf(rs, QStringLiteral("Age"));
    c.sex = textOf(rs, QStringLiteral("Sex"));
    c.seniorCitizen = core::field::booleanOr(rs.field(QStringLiteral("SR")));
    c.patientsMedicines = core::field::booleanOr(rs.field(QStringLiteral("PM")));
    c.cash = core::field::booleanOr(rs.field(QStringLiteral("CASH")));
    return c;
}

QVector<ChargeSlipLine> GetChargePrint(const QString& idNum, const QString& refNum)
{
    db::Recordset rs = SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint ?,?"), {idNum, refNum});
    QVector<ChargeSlipLine> out;
    if (!core::field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ChargeSlipLine l;
        l.userId = textOf(rs, QStringLiteral("UserID"));
        l.dispenserName = textOf(rs, QStringLiteral("DispenserName"));
        l.encoder = textOf(rs, QStringLiteral("Encoder"));
        l.dateTrans = rs.field(QStringLiteral("DateTrans")).toDateTime();
        l.refNum = textOf(rs, QStringLiteral("refnum"));
        l.itemId = textOf(rs, QStringLiteral("itemid"));
        l.quantity = numberOf(rs, QStringLiteral("Quantity"));
        l.amount = numberOf(rs, QStringLiteral("Amount"));
        l.unitPrice = numberOf(rs, QStringLiteral("UnitPrice"));
        l.discount = numberOf(rs, QStringLiteral("Discount"));
        l.discountType = textOf(rs, QStringLiteral("DiscountType"));
        l.dosageId = textOf(rs, QStringLiteral("DosageID"));
        out.append(l);
    }
    return out;
}

QVector<MemoSlipLine> GetCMPrint(const QString& idNum, const QString& refNum)
{
    db::Recordset rs = SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint ?,?"), {idNum, refNum});
    QVector<MemoSlipLine> out;
    if (!core::field::hasRow(rs))
        return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MemoSlipLine l;
        l.userId = textOf(rs, QStringLiteral("UserID"));
        l.dispenserName = textOf(rs, QStringLiteral("DispenserName"));
        l.encoder = textOf(rs, QStringLiteral("Encoder"));
        l.itemId = textOf(rs, QStringLiteral("itemid"));
        l.quantity = numberOf(rs, QStringLiteral("Quantity"));
        l.amount = numberOf(rs, QStringLiteral("Amount"));
        l.chargeSlip = textOf(rs, QStringLiteral("refnum"));
        out.append(l);
    }
    return out;
}

} // namespace posted
