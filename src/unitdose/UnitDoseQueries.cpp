#include "unitdose/UnitDoseQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/Text.h"

namespace unitdose {

void DiscontinueOnWard(const QString& admission, const QString& itemId)
{
    core::SQLConnection().execute(QStringLiteral("Station..Nurse_UpdateUnitDose ?, ?, 'R'"),
                                  {vb::trim(admission), itemId});
}

void CloseOrderInPharmacy(const QString& admission, const QString& itemId, const QString& employeeCode)
{
    core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Drug_UpdateUnitDose ?,?,'R',?"),
                                  {vb::trim(admission), itemId, employeeCode});
}

std::optional<DiscontinuedBy> DiscontinueInfo(const QString& admission, const QString& itemId)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Drug_DiscontinueInfo ?,?"),
                                                     {vb::trim(admission), vb::trim(itemId)});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return DiscontinuedBy{rs.field(QStringLiteral("DiscDate")), core::field::textOr(rs, QStringLiteral("user"))};
}

OrderState CurrentOrderState(const QString& admission, const QString& itemId)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select isnull(u.RecordStatus, '') RecordStatus, isnull(u.DiscBy, '') DiscBy, "
                       "isnull(w.RecordStatus, '') WardStatus "
                       "From Inventory..tbPharmaUnitDose u "
                       "Left Join Station..tbNurseUnitDose w On w.IdNum = u.IdNum And w.ItemID = u.ItemID "
                       "Where u.IdNum = ? And u.ItemID = ?"),
        {vb::trim(admission), vb::trim(itemId)});
    OrderState state;
    if (!core::field::hasRow(rs))
        return state;
    rs.moveFirst();
    state.exists = true;
    state.closed = vb::trim(core::field::textOr(rs, QStringLiteral("RecordStatus"))) == QLatin1String("R");
    state.closedBy = vb::trim(core::field::textOr(rs, QStringLiteral("DiscBy")));
    state.closedOnWard = vb::trim(core::field::textOr(rs, QStringLiteral("WardStatus"))) == QLatin1String("R");
    return state;
}

} // namespace unitdose
