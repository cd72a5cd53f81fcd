// Unit-dose orders: closing an order on the ward's side and on the pharmacy's,
// and who closed it.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

namespace hospital::proc {

namespace {

// Sets an order's status. An order closed ("R") keeps the time (and the
// user) of its first closing, so a closing sent again changes nothing the
// ward or the pharmacy has seen; any other status opens it again.
db::Recordset setOrderStatus(db::ProcedureContext& ctx, const db::ProcedureCall& c, const QString& table,
                             bool withUser)
{
    const QString status = cut(text(c, 2).trimmed(), 1);
    const QString closedBy = withUser ? QStringLiteral(", DiscBy = CASE WHEN ?3 <> 'R' THEN NULL "
                                                       "WHEN ifnull(RecordStatus, '') = 'R' THEN DiscBy ELSE ?4 END")
                                      : QString();
    const db::Recordset done = ctx.sqlite(
        QStringLiteral("UPDATE %1 SET DiscDate = CASE WHEN ?3 <> 'R' THEN NULL "
                       "WHEN ifnull(RecordStatus, '') = 'R' THEN ifnull(DiscDate, ?5) ELSE ?5 END%2, "
                       "RecordStatus = ?3 WHERE IdNum = trim(?1) AND ItemID = trim(?2)")
            .arg(table, closedBy),
        {text(c, 0), text(c, 1), status, withUser ? cut(text(c, 3).trimmed(), 10) : QString(), nowText(ctx)});
    db::Recordset affected;
    affected.setRecordsAffected(done.recordsAffected());
    return affected;
}

} // namespace

void registerUnitDoseProcedures()
{
    add("Station..Nurse_UpdateUnitDose",
        required({{"@IdNum", kText}, {"@ItemID", kText}, {"@Status", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            return setOrderStatus(ctx, c, QStringLiteral("Station.tbNurseUnitDose"), false);
        });
    add("Inventory.dbo.Drug_UpdateUnitDose",
        required({{"@IdNum", kText}, {"@ItemID", kText}, {"@Status", kText}, {"@EmployeeCode", kText}}),
        [](db::ProcedureContext& ctx, db::ProcedureCall& c) {
            return setOrderStatus(ctx, c, QStringLiteral("Inventory.tbPharmaUnitDose"), true);
        });
    // When and by whom the pharmacy closed the order; no row while it runs.
    addQuery("Inventory..Drug_DiscontinueInfo", {{"@IdNum", kText}, {"@ItemID", kText}},
             "SELECT u.DiscDate, coalesce(" + personName("p") + ", u.DiscBy, '') AS [user] "
             "FROM Inventory.tbPharmaUnitDose u "
             "LEFT JOIN password.tbPasswordMaster p ON p.EmployeeID = u.DiscBy "
             "WHERE u.IdNum = trim(?1) AND u.ItemID = trim(?2) AND ifnull(u.RecordStatus, '') = 'R'");
}

} // namespace hospital::proc
