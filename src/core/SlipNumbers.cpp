#include "core/SlipNumbers.h"

#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

#include <cmath>

using core::SQLConnection;
namespace field = core::field;

bool IsChargeSlipUsed(const QString& slip)
{
    const QString number = slip.trimmed();
    const db::Recordset rs = gClientName == kPerUserSlipSite
        ? SQLConnection().execute(QStringLiteral("Inventory..sp_Pharma_Validate_Chargeslip ?"), {number})
        : SQLConnection().execute(QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where RefNum = ?"), {number});
    return field::hasRow(rs);
}

bool IsCreditMemoUsed(const QString& memo)
{
    return field::hasRow(SQLConnection().execute(
        QStringLiteral("Select IdNum from INVENTORY..tbInvStockCard Where CreditMemoNum = ?"), {memo.trimmed()}));
}

QString GetIDNumBySlip(const QString& slip)
{
    const db::Recordset rs = SQLConnection().execute(
        QStringLiteral("Select top 1 Idnum from Inventory..tbInvstockcard where refnum = ?"), {slip});
    if (!field::hasRow(rs))
        return {};
    return field::textOr(rs.field(QStringLiteral("IDNum")));
}

QString GetUserChargeSlipNumber()
{
    const db::Recordset rs = SQLConnection().execute(
        QStringLiteral("Select IsNull(ChargeSlip,1) as ChargeSlip From Inventory..tbChargeSlipTerminal where UserID = ?"),
        {gEmployeeCode});
    if (!field::hasRow(rs))
        return core::perUserSlipText(1);
    return core::perUserSlipText(static_cast<qint64>(std::llround(field::toDouble(rs.field(QStringLiteral("ChargeSlip"))))));
}

void UpdateUserChargeSlip()
{
    SQLConnection().execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser ?"), {gEmployeeCode});
}

namespace core {

QString perUserSlipText(qint64 counter)
{
    return QStringLiteral("C%1M").arg(counter, 6, 10, QLatin1Char('0'));
}

QString NextFreeNumber(const std::function<QString()>& current, const std::function<void()>& advance,
                       const std::function<bool(const QString&)>& isUsed, const QString& what)
{
    QString candidate = current();
    for (int skipped = 0; isUsed(candidate); ++skipped) {
        if (skipped >= kMaxUsedNumbersSkipped)
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("No free %1 number was found: %2 numbers in a row are already used. "
                                              "Please check the %1 counter.")
                                   .arg(what)
                                   .arg(kMaxUsedNumbersSkipped),
                               QStringLiteral("mdlMain.NextFreeNumber"));
        advance();
        const QString next = current();
        if (next == candidate)
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("The %1 counter does not advance past %2, which is already used.")
                                   .arg(what, candidate),
                               QStringLiteral("mdlMain.NextFreeNumber"));
        candidate = next;
    }
    return candidate;
}

} // namespace core
