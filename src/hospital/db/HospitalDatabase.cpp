#include "hospital/db/HospitalDatabase.h"

#include "hospital/db/ProcedureGroups.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"

#include <QDir>
#include <mutex>

namespace hospital {

void registerProcedures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        proc::registerPrintProcedures();
        proc::registerCounterProcedures();
        proc::registerPatientProcedures();
        proc::registerItemProcedures();
        proc::registerLookupProcedures();
        proc::registerRequestListProcedures();
        proc::registerAccessProcedures();
        proc::registerCashListProcedures();
        proc::registerWardProcedures();
        proc::registerPostedProcedures();
    });
}

std::shared_ptr<db::SqliteConnection> openFolder(const QString& folder)
{
    if (folder != QLatin1String(":memory:") && !QDir().mkpath(folder))
        throw vb::AppError(50000, QStringLiteral("The folder %1 cannot be created.").arg(folder));
    registerProcedures();
    const QString source = folder.contains(QLatin1Char(';')) ? QLatin1Char('{') + folder + QLatin1Char('}') : folder;
    auto connection = std::dynamic_pointer_cast<db::SqliteConnection>(
        db::openConnection(QStringLiteral("Provider=SQLite;Data Source=") + source));
    if (!connection)
        throw vb::AppError(50000, QStringLiteral("The hospital database in %1 cannot be opened.").arg(folder));
    return connection;
}

std::shared_ptr<db::SqliteConnection> createDatabase(const QString& folder)
{
    auto connection = openFolder(folder);
    createSchema(*connection);
    return connection;
}

std::shared_ptr<db::SqliteConnection> createDemoDatabase(const QString& folder, const QString& siteCode,
                                                         const QString& passwordKey)
{
    auto connection = createDatabase(folder);
    loadDemoData(*connection, siteCode, passwordKey);
    return connection;
}

} // namespace hospital
