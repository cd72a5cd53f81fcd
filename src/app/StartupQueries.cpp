/*
 * Queries the shared connection for the workstation id: no row gives nothing, otherwise the HostID
 * field read by textOr.
 */
#include "app/StartupQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"

namespace app::queries {

std::optional<QString> workstationId()
{
    const db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Select Host_ID() [HostID]"));
    if (!core::field::hasRow(rs))
        return std::nullopt;
    return core::field::textOr(rs, QStringLiteral("HostID"));
}

} // namespace app::queries
