#include "entry/EntryQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/Text.h"

namespace entry {

namespace field = core::field;

namespace {

db::Recordset run(const QString& sql, const QVariantList& params = {})
{
    return core::SQLConnection().execute(sql, params);
}

QString textOf(const db::Recordset& rs, const char* name)
{
    return field::textOr(rs.field(QString::fromLatin1(name)));
}

bool firstFlag(const db::Recordset& rs, const char* name)
{
    return field::hasRow(rs) && field::booleanOr(rs.field(QString::fromLatin1(name)));
}

} // namespace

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

bool isPatientsMed(const QString& admissionNumber)
{
    return firstFlag(run(QStringLiteral("Select PatientsMed, VIP from Patient_Data..tbPatient2 Where IdNum = ?"),
                         {vb::trim(admissionNumber)}),
                     "PatientsMed");
}

std::optional<RoomMarkup> roomClassAndMarkUp(const QString& admissionNumber)
{
    const db::Recordset rs = run(QStringLiteral("Inventory..Pharma_GetRoomClassAndMarkUp ?"), {admissionNumber});
    if (!field::hasRow(rs))
        return std::nullopt;
    return RoomMarkup{textOf(rs, "MarkUp"), textOf(rs, "RoomClass")};
}

} // namespace entry

namespace entry {

void recordVerifier(const QString& verifierId, const QString& slip, const QString& itemId)
{
    run(QStringLiteral("Update Inventory..tbInvStockcard  set VerifyID = ? Where Refnum = ? and ItemID = ?"),
        {verifierId, vb::trim(slip), vb::trim(itemId)});
}

void clearDirectTransaction(const QString& slip, const QString& itemId)
{
    run(QStringLiteral("Update Inventory..tbInvStockcard  set isDirectTransaction = '0' Where Refnum = ? and "
                       "ItemID = ?"),
        {vb::trim(slip), vb::trim(itemId)});
}

void logOverStockChoice(const QString& choice, const QString& itemId, const QString& quantity, const QString& stock,
                        const QString& userId)
{
    run(QStringLiteral("Inventory..sp_Pharma_LogChoice ?, ?, ?, ?, ?"), {choice, itemId, quantity, stock, userId});
}

} // namespace entry
