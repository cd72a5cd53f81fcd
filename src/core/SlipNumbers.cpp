#include "core/SlipNumbers.h"

#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

#include <algorithm>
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
    return field::textOr(rs, QStringLiteral("IDNum"));
}

namespace {

// The user's counter: the number the next per-user slip carries (1 without a row).
qint64 userSlipCounter()
{
    const db::Recordset rs = SQLConnection().execute(
        QStringLiteral("Select IsNull(ChargeSlip,1) as ChargeSlip From Inventory..tbChargeSlipTerminal where UserID = ?"),
        {gEmployeeCode});
    if (!field::hasRow(rs))
        return 1;
    return static_cast<qint64>(std::llround(field::toDouble(rs, QStringLiteral("ChargeSlip"))));
}

// Slips count from 1: a counter of 0 stands for slip 1.
QString nextUserSlip()
{
    return core::perUserSlipText(std::max<qint64>(1, userSlipCounter()));
}

} // namespace

QString GetUserChargeSlipNumber()
{
    return nextUserSlip();
}

void UpdateUserChargeSlip()
{
    SQLConnection().execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser ?"), {gEmployeeCode});
}

QString TakeUserChargeSlip()
{
    db::TransactionScope taking(SQLConnection());
    // Each round advances first and takes the number it advanced past; a
    // counter of 0 advanced past gives no slip (slips count from 1).
    qint64 number = 0;
    const auto taken = [&number] {
        UpdateUserChargeSlip();
        number = userSlipCounter() - 1;
        return core::perUserSlipText(number);
    };
    QString slip = taken();
    for (int skipped = 0; number < 1 || IsChargeSlipUsed(slip); ++skipped) {
        if (skipped + 1 >= core::kMaxUsedNumbersSkipped)
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("No free charge slip number was found: %1 numbers in a row are already "
                                              "used. Please check the charge slip counter.")
                                   .arg(core::kMaxUsedNumbersSkipped),
                               QStringLiteral("mdlMain.TakeUserChargeSlip"));
        slip = taken();
    }
    taking.commit();
    return slip;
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
