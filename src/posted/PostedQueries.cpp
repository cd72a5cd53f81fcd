#include "posted/PostedQueries.h"

#include "core/CellText.h"
#include "core/ChargedAmounts.h"
#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/LongWork.h"

#include <functional>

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

// A long list says how far it has come every so many lines.
constexpr int kLinesBetweenSteps = 2000;

// What a list reads of a row beyond its cells.
using LineFinish = std::function<void(PostedLine& line, const db::Recordset& row, const db::TextRows& cells, int at)>;

// Every row of a list source as a line, its first `shown` columns the
// line's cells; the columns the lists read are taken by position, as the
// grid shows them.
PostedLines linesOf(db::Recordset rs, int shown, const LineFinish& finish = {})
{
    PostedLines out;
    shown = std::min(shown, rs.fieldCount());
    for (int c = 0; c < shown; ++c)
        out.headers << rs.fieldName(c);
    auto cells = std::make_shared<db::TextRows>(shown);
    if (core::field::hasRow(rs)) {
        const long count = rs.recordCount();
        cells->reserve(int(count));
        out.lines.reserve(count);
        int at = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++at) {
            if (at > 0 && at % kLinesBetweenSteps == 0)
                ui::reportProgress(QStringLiteral("Taking %L1 of %L2 lines").arg(at).arg(count), at, count);
            for (int c = 0; c < shown; ++c)
                cells->append(core::CellText(rs.field(c)));
            PostedLine line;
            line.transDate = rs.dateTime(0);
            line.refNum = cells->at(at, 1);
            line.itemId = cells->at(at, 4);
            line.status = cells->at(at, 5);
            line.amount = moneyAt(rs, 7);
            line.discount = moneyAt(rs, 8);
            line.roomClass = cells->at(at, 11);
            line.baseAmount = moneyAt(rs, 13);
            if (finish)
                finish(line, rs, *cells, at);
            out.lines.append(line);
        }
    }
    cells->finish();
    out.cells = std::move(cells);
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
    const db::Recordset rs = gDrug->Drug().ListPostedDrugs(idNum, 2);
    return linesOf(rs, rs.fieldCount());
}

PostedLines GetCashPurchases(const QString& idNum, const QString& name)
{
    const db::Recordset rs = run(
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
        {idNum, name});
    // Each line shows what the customer paid for it, read from its stored
    // figures by the rule every cash paper keeps; the unit price read for it
    // (the last column) is not a column of the list.
    const int unitPrice = rs.fieldCount() - 1;
    if (unitPrice < 8)
        return linesOf(rs, rs.fieldCount());
    return linesOf(rs, unitPrice,
                   [unitPrice](PostedLine& line, const db::Recordset& row, const db::TextRows& cells, int at) {
                       const core::StoredCharge stored{
                           vb::Money::fromDouble(core::CellText(row.field(unitPrice)).toDouble()),
                           cells.at(at, 6).toDouble(), line.discount, line.amount};
                       line.amount = core::chargedOn(stored);
                   });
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
