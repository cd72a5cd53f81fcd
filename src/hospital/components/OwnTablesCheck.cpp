/*
 * Checks each table listed by serverTables, in order, with OBJECT_ID. It returns a message naming
 * the first table the server cannot resolve, or an empty string when all of them are found.
 */
#include "hospital/components/OwnTablesCheck.h"

#include "hospital/components/ServerTables.h"

namespace hospital {

QString missingOwnTableMessage(db::Connection& connection)
{
    for (const ServerTable& table : serverTables()) {
        const db::Recordset rs = connection.execute(QStringLiteral("Select OBJECT_ID(?)"), {table.qualifiedName()});
        // OBJECT_ID yields NULL for a name it cannot resolve, and an empty result is treated the
        // same way.
        if (!rs.rows().isEmpty() && !rs.rows().first().value(0).isNull())
            continue;
        return QStringLiteral("Table %1 is missing on the hospital's server.\n\n"
                              "The database administrator must run the script that \"tolbrane-db server-script\" "
                              "writes on the server once (see the README, \"Running against the hospital's SQL "
                              "Server\"), then start Tolbrane again.")
            .arg(table.qualifiedName());
    }
    return {};
}

} // namespace hospital
