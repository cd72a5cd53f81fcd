#include "hospital/components/ServerVersion.h"

#include "platform/vb/ProgramVersion.h"

#include <algorithm>

namespace hospital {

QString serverVersionMessage(db::Connection& connection)
{
    const db::Recordset rs = connection.execute(QStringLiteral("SELECT OldestVersion FROM Inventory.dbo.tbPharmaProgramVersion"));
    int recorded = 0;
    for (const QVector<QVariant>& row : rs.rows())
        recorded = std::max(recorded, row.value(0).toInt());
    if (recorded > vb::kProgramVersion.code()) {
        const QString later = vb::ProgramVersion::fromCode(recorded).text();
        return QStringLiteral("The hospital's server was brought forward for Tolbrane %1, and this version (%2) may no "
                              "longer write it: its saves lack checks of the later version's. Install Tolbrane %1 or "
                              "later on this workstation.")
            .arg(later, vb::kProgramVersion.text());
    }
    if (recorded < vb::kOldestWriter.code())
        return QStringLiteral("The hospital's server has not been brought forward for this version of Tolbrane (%1): "
                              "workstations of an earlier version could still save there without its checks. The "
                              "database administrator runs this version's server script once (\"tolbrane-db "
                              "server-script\"; the README, \"Running against the hospital's SQL Server\"), and "
                              "Tolbrane then starts here.")
            .arg(vb::kProgramVersion.text());
    return {};
}

} // namespace hospital
