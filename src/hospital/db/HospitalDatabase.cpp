#include "hospital/db/HospitalDatabase.h"

#include "platform/db/FolderVersion.h"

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
        proc::registerIncomeSummaryProcedures();
        proc::registerHomeMedicineProcedures();
        proc::registerPostedProcedures();
        proc::registerCompanyProcedures();
        proc::registerUnitDoseProcedures();
        proc::registerAssessmentProcedures();
        proc::registerAssessmentSaveProcedures();
        proc::registerCashSaleProcedures();
        proc::registerCardProcedures();
        proc::registerLockProcedures();
    });
}

namespace {

std::shared_ptr<db::SqliteConnection> open(const QString& folder, db::SqliteConnection::OpenMode mode)
{
    registerProcedures();
    const QString source = folder.contains(QLatin1Char(';')) ? QLatin1Char('{') + folder + QLatin1Char('}') : folder;
    return std::make_shared<db::SqliteConnection>(QStringLiteral("Provider=SQLite;Data Source=") + source, mode);
}

} // namespace

std::shared_ptr<db::SqliteConnection> openFolder(const QString& folder)
{
    return open(folder, db::SqliteConnection::OpenMode::Existing);
}

std::shared_ptr<db::SqliteConnection> openVerifiedFolder(const QString& folder)
{
    return open(folder, db::SqliteConnection::OpenMode::Verified);
}

void gatherStatistics(db::SqliteConnection& connection)
{
    connection.sqlite(QStringLiteral("ANALYZE"));
}

std::shared_ptr<db::SqliteConnection> createDatabase(const QString& folder)
{
    if (folder != QLatin1String(":memory:") && !QDir().mkpath(folder))
        throw vb::AppError(50000, QStringLiteral("The folder %1 cannot be created.").arg(folder));
    auto connection = open(folder, db::SqliteConnection::OpenMode::Create);
    createSchema(*connection);
    // No version older than this one's oldest writer writes it.
    db::recordOldestWriter(*connection);
    gatherStatistics(*connection);
    return connection;
}

std::shared_ptr<db::SqliteConnection> createDemoDatabase(const QString& folder, const QString& siteCode,
                                                         const QString& passwordKey)
{
    auto connection = createDatabase(folder);
    loadDemoData(*connection, siteCode, passwordKey);
    gatherStatistics(*connection);
    return connection;
}

} // namespace hospital
