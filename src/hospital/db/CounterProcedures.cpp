// Numbers handed out by the database. Each advance is a single UPDATE, so two
// workstations can never be given the same number.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/AppError.h"

namespace hospital::proc {

void registerCounterProcedures()
{
    // Any row: the per-user slip number is already on the stock card.
    addQuery("Inventory..sp_Pharma_Validate_Chargeslip", {{"@ChargeSlip", kText}},
             "SELECT RefNum FROM Inventory.tbInvStockCard WHERE RefNum = trim(?1) LIMIT 1");

    // A user without a row was shown number 1: the first advance makes it 2.
    add("Inventory..UpdateChargeSlip_PerUser",
        required({{"@UserID", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES (?1, 2) "
                                      "ON CONFLICT (UserID) DO UPDATE SET ChargeSlip = ifnull(ChargeSlip, 1) + 1"),
                       {cut(text(c, 0).trimmed(), 10)});
            return db::Recordset();
        });

    // The next out-patient number, never one that a visit already carries.
    add("Patient_Data..sp_aopd_GetNewOPDID", {{"@IdNum", QVariant(QString()), true, kText}},
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            const db::Recordset rs = ctx.sqlite(QStringLiteral(
                "UPDATE Patient_Data.tbOPDCounter SET LastNumber = max(LastNumber, ifnull((SELECT "
                "max(CAST(rtrim(upper(IDNum), 'ABCDEFGHIJKLMNOPQRSTUVWXYZ') AS INTEGER)) "
                "FROM Patient_Data.tbOutPatient), 0)) + 1 RETURNING LastNumber"));
            if (rs.rows().isEmpty())
                throw vb::AppError(50000, QStringLiteral("The out-patient number counter is missing."));
            c.setOutput(QStringLiteral("@IdNum"), QString::number(rs.rows().first().first().toLongLong()));
            return db::Recordset();
        });
}

} // namespace hospital::proc
