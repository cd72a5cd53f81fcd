#include "entry/EntryQueries.h"

#include "core/FieldValues.h"
#include "core/PrintTables.h"
#include "core/QueryHelpers.h"
#include "entry/SlipIssuers.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"

namespace entry {

namespace field = core::field;

using core::query::run;
using core::query::textOf;
using core::query::firstFlag;

QStringList discountRateTexts(bool typeA)
{
    const QString sql = typeA
        ? QStringLiteral("Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from "
                         "Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount")
        : QStringLiteral("Select Cast(IsNull(Discount,0) as varchar(5)) + '%' [DiscountRate] from "
                         "Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount");
    db::Recordset rs = run(sql);
    QStringList rates;
    for (long i = 0; i < rs.recordCount(); ++i)
        rates << field::textOr(rs.value(i, 0));
    return rates;
}

bool isForOutPrice(const QString& accountNumber)
{
    return firstFlag(
        run(QStringLiteral("Select isnull(OutPrice,0) as OutPrice From Build_File..tbcoCompany Where AccountNum = ?"),
            {accountNumber}),
        "OutPrice");
}

std::optional<ColorLegend> colorLegend()
{
    const db::Recordset rs = run(QStringLiteral("Inventory..Pharma_GetColorCoding"));
    if (!field::hasRow(rs))
        return std::nullopt;
    return ColorLegend{textOf(rs, "RED"), textOf(rs, "BLUE"), textOf(rs, "GREEN"), textOf(rs, "ORANGE")};
}

bool isOPDDischarged(const QString& opdNumber)
{
    const db::Recordset rs = run(
        QStringLiteral("select isnull(cast(dcrdate as varchar(30)),'') as dcrdate from patient_data..tboutpatient "
                       "where idnum = ? "),
        {opdNumber});
    return field::hasRow(rs) && !field::textOr(rs, QStringLiteral("dcrdate")).isEmpty();
}

bool isPatientsMed(const QString& admissionNumber, PatientsMedRead read)
{
    const QString sql = read == PatientsMedRead::WithVip
        ? QStringLiteral("Select PatientsMed, VIP from Patient_Data..tbPatient2 Where IdNum = ?")
        : QStringLiteral("Select PatientsMed from Patient_Data..tbPatient2 Where IdNum = ?");
    return firstFlag(run(sql, {vb::trim(admissionNumber)}), "PatientsMed");
}

PatientMarks patientMarks(const QString& admissionNumber)
{
    const db::Recordset rs = run(QStringLiteral("Select PatientsMed, VIP from Patient_Data..tbPatient2 Where IdNum = ?"),
                                 {vb::trim(admissionNumber)});
    return {firstFlag(rs, "PatientsMed"), firstFlag(rs, "VIP")};
}

std::optional<RoomMarkup> roomClassAndMarkUp(const QString& admissionNumber)
{
    const db::Recordset rs = run(QStringLiteral("Inventory..Pharma_GetRoomClassAndMarkUp ?"), {admissionNumber});
    if (!field::hasRow(rs))
        return std::nullopt;
    return RoomMarkup{textOf(rs, "MarkUp"), textOf(rs, "RoomClass")};
}

QString slipIssuedBy(const QString& printUser, const QString& patientId, const QString& slip)
{
    // The rows the paper prints: the job's, as the slip's template selects them.
    db::Recordset rows = run(QStringLiteral("Select ItemID, Quantity, Amount From Inventory..tbPharmaChargePrint "
                                            "Where UserID = left(?, 10) And RefNum = ? Order By PrintID"),
                             {vb::trim(printUser), vb::trim(slip)});
    QList<PrintedRow> printed;
    for (long i = 0; i < rows.recordCount(); ++i)
        printed << PrintedRow{vb::trim(field::textOr(rows.value(i, 0))), field::doubleOr(rows.value(i, 1)),
                              vb::Money::fromDouble(field::doubleOr(rows.value(i, 2)))};
    db::Recordset lines =
        run(QStringLiteral("Select ItemID, Quantity, Amount, UserID From Inventory..tbInvStockCard Where IdNum = ? "
                           "And RefNum = ? And CreditMemoNum Is Null Order By StockCardID Desc"),
            {vb::trim(patientId), vb::trim(slip)});
    QList<SlipLine> latestFirst;
    for (long i = 0; i < lines.recordCount(); ++i)
        latestFirst << SlipLine{vb::trim(field::textOr(lines.value(i, 0))), field::doubleOr(lines.value(i, 1)),
                                vb::Money::fromDouble(field::doubleOr(lines.value(i, 2))),
                                vb::trim(field::textOr(lines.value(i, 3)))};
    return core::issuedByText(issuersOfPrintedRows(printed, latestFirst));
}

} // namespace entry

namespace entry {

void updateJustPostedLine(const QString& slip, const QString& itemId, const QString& assignments,
                          const QVariantList& values, const QString& what)
{
    const db::Recordset rs =
        run(QStringLiteral("Update Inventory..tbInvStockcard set %1 Where StockCardID = (Select max(StockCardID) "
                           "From Inventory..tbInvStockCard Where RefNum = ? and ItemID = ?)")
                .arg(assignments),
            values + QVariantList{vb::trim(slip), vb::trim(itemId)});
    if (rs.recordsAffected() != 1)
        throw vb::AppError(vb::err::InvalidProcedureCall,
                           QStringLiteral("The posted line of item %1 on slip %2 was not found for %3.")
                               .arg(vb::trim(itemId), vb::trim(slip), what));
}

void recordVerifier(const QString& verifierId, const QString& slip, const QString& itemId)
{
    updateJustPostedLine(slip, itemId, QStringLiteral("VerifyID = ?"), {verifierId}, QStringLiteral("its verifier"));
}

void clearDirectTransaction(const QString& slip, const QString& itemId)
{
    updateJustPostedLine(slip, itemId, QStringLiteral("isDirectTransaction = '0'"), {},
                         QStringLiteral("its direct-transaction mark"));
}

void logOverStockChoice(const QString& choice, const QString& itemId, const QString& quantity, const QString& stock,
                        const QString& userId)
{
    run(QStringLiteral("Inventory..sp_Pharma_LogChoice ?, ?, ?, ?, ?"), {choice, itemId, quantity, stock, userId});
}

} // namespace entry
