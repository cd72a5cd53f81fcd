#include "hospital/components/ServerSchemaCheck.h"

#include "hospital/components/ServerContract.h"
#include "platform/vb/AppError.h"

namespace hospital {

namespace {

// What is wrong with a table whose probe failed: the table is missing, or
// columns are, or the server refuses it for another reason (its words).
MissingOnServer diagnose(db::Connection& connection, const ContractTable& table, const QString& probeError)
{
    MissingOnServer out;
    out.table = table.qualifiedName();
    out.ownTable = table.ownTable;
    try {
        const db::Recordset all =
            connection.execute(QStringLiteral("SELECT TOP 0 * FROM %1").arg(table.qualifiedName()));
        for (const ContractColumn& column : table.columns) {
            bool found = false;
            for (const QString& name : all.columns())
                found = found || name.compare(column.name, Qt::CaseInsensitive) == 0;
            if (!found)
                out.columns << column.name;
        }
        if (out.columns.isEmpty())
            out.error = probeError;
        return out;
    } catch (const vb::AppError& e) {
        // Asked by name: an error here is the connection's, and is raised.
        const db::Recordset rs = connection.execute(QStringLiteral("Select OBJECT_ID(?)"), {table.qualifiedName()});
        out.tableMissing = rs.rows().isEmpty() || rs.rows().first().value(0).isNull();
        if (!out.tableMissing)
            out.error = e.description();
        return out;
    }
}

QString probe(const ContractTable& table)
{
    QStringList names;
    for (const ContractColumn& column : table.columns)
        names << column.name;
    return QStringLiteral("SELECT TOP 0 %1 FROM %2").arg(names.join(QStringLiteral(", ")), table.qualifiedName());
}

} // namespace

QVector<MissingOnServer> missingOnServer(db::Connection& connection)
{
    QVector<MissingOnServer> missing;
    for (const ContractTable& table : serverContract()) {
        try {
            connection.execute(probe(table));
        } catch (const vb::AppError& e) {
            missing << diagnose(connection, table, e.description());
        }
    }
    return missing;
}

QString missingOnServerMessage(const QVector<MissingOnServer>& missing)
{
    if (missing.isEmpty())
        return {};
    QStringList ownTables;
    QStringList hospitalTables;
    QStringList lines;
    for (const MissingOnServer& m : missing) {
        if (m.tableMissing)
            (m.ownTable ? ownTables : hospitalTables) << m.table;
        else if (!m.columns.isEmpty())
            lines << QStringLiteral("%1 lacks the column(s) %2.").arg(m.table, m.columns.join(QStringLiteral(", ")));
        else
            lines << QStringLiteral("%1 cannot be read: %2").arg(m.table, m.error);
    }
    QString text = QStringLiteral("The hospital's server lacks what Tolbrane needs:\n\n");
    if (!ownTables.isEmpty())
        text += QStringLiteral("Tolbrane's own table(s) missing: %1. The database administrator creates them with the "
                               "script that \"tolbrane-db server-script\" writes.\n\n")
                    .arg(ownTables.join(QStringLiteral(", ")));
    if (!hospitalTables.isEmpty())
        lines.prepend(QStringLiteral("Table(s) missing: %1.").arg(hospitalTables.join(QStringLiteral(", "))));
    if (!lines.isEmpty())
        text += lines.join(QLatin1Char('\n'))
                + QStringLiteral("\nThe database administrator adds what the hospital's tables lack "
                                 "(\"tolbrane-db server-contract\" lists the columns Tolbrane assumes, with their "
                                 "types).\n\n");
    return text + QStringLiteral("See the README, \"Running against the hospital's SQL Server\", then start Tolbrane "
                                 "again.");
}

} // namespace hospital
