#include "app/Startup.h"

#include "app/StartupQueries.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "core/SiteSettings.h"
#include "hospital/components/ServerSchemaCheck.h"
#include "hospital/components/ServerVersion.h"
#include "hospital/db/Upgrade.h"
#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/LoggedBoxes.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/SupportLog.h"

#include <QDir>
#include <QRegularExpression>
#include <QtGlobal>

namespace app {

namespace {

// Reads the workstation id; false when the server gives none.
bool readHostId()
{
    const std::optional<QString> hostId = queries::workstationId();
    if (!hostId)
        return false;
    gHostID = hostId->trimmed();
    return true;
}

void copyIdentity(const UserIdentity& user)
{
    gEmployeeCode = user.employeeCode;
    gEmployeeName = user.employeeName;
    gEmployeeInitial = user.initial;
    gEmployeePosition = user.position;
}

// On the hospital's server every table and column Tolbrane relies on must
// be there before the components connect; what is missing is named at once,
// not when a posting fails half way. An embedded database made by an earlier
// version is not worked on: the message names the command that brings it up
// to date. A hospital that lets no version older than a later one write it
// is not worked on either (the message names the version to install), nor a
// server not yet brought forward for this version (it names the script).
bool databaseComplete()
{
    db::Connection& connection = core::SQLConnection();
    QString missing;
    if (db::backendOf(connection.connectionString()) == db::Backend::Odbc) {
        missing = hospital::missingOnServerMessage(hospital::missingOnServer(connection));
        if (missing.isEmpty())
            missing = hospital::serverVersionMessage(connection);
    } else {
        missing = hospital::laterDatabaseMessage(connection);
        if (missing.isEmpty())
            missing = hospital::olderDatabaseMessage(connection);
    }
    if (missing.isEmpty())
        return true;
    vb::MsgBox(missing, vb::vbCritical);
    return false;
}

// Steps 8 to 12 of the start-up, after a successful log-in. True when the
// main window was shown.
bool connectAndLoad(StartupServices& services)
{
    core::SQLConnection().setCommandTimeout(240);
    if (!databaseComplete())
        return false;
    const bool hostFound = readHostId();
    if (!hostFound)
        vb::MsgBox(QStringLiteral("No Host ID was detected!  Please refer to your EDP staff."), vb::vbCritical,
                   QStringLiteral("OH! NO!"));

    core::LoadHospitalInfo();
    services.createDrugPicker(gByGeneric);
    if (!hostFound)
        return false;

    if (!InitComponents(services)) {
        vb::MsgBox(QStringLiteral("Important component was unable to connect to server.;"
                                  "Please contact EDP personell for assistance."),
                   vb::vbInformation);
        return false;
    }

    if (!core::LoadHospitalInfo())
        return false;
    core::LoadDiscountTypes();
    core::LoadHospitalSettings();
    SetReportPaths(services.programFolder());
    copyIdentity(services.identity());
    services.loadMainWindow();
    services.closeSplash();
    services.showMainWindow();
    return true;
}

} // namespace

bool Main(StartupServices& services)
{
    // Every box the start-up shows is one of its checks failing or warning;
    // whichever stopped it, the log says the start-up ended.
    const vb::BoxesLoggedUnder startupChecks(vb::logStartup);
    struct EndWithoutMainWindow {
        bool shown = false;
        ~EndWithoutMainWindow()
        {
            if (!shown && vb::supportLogActive())
                qCWarning(vb::logStartup) << "the start-up ended before the main window";
        }
    } end;
    gInventoryRights = QStringLiteral("A");
    gStockCardLocationID = QStringLiteral("21");

    if (!services.createComponents()) {
        vb::MsgBox(QStringLiteral("Error Registering DLL"), vb::vbCritical);
        return false;
    }
    if (services.anotherInstanceRunning()) {
        vb::MsgBox(QStringLiteral("Tolbrane Program Already Loaded...."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return false;
    }

    // The settings file may hold the server's password: others must not read it.
    if (const QString warning = ui::tightenExposedSettingsFile(); !warning.isEmpty())
        vb::MsgBox(warning, vb::vbExclamation, QStringLiteral("WARNING"));
    // The workstation's file the program cannot change: its administrator is told.
    if (const QString warning = ui::systemSettingsFilesWarning(); !warning.isEmpty())
        vb::MsgBox(warning, vb::vbExclamation, QStringLiteral("WARNING"));

    gFirstActivation = true;
    gShiftChanged = false;

    services.logIn(QStringLiteral("15"));
    services.processEvents();
    services.showSplash();

    bool shown = false;
    if (!services.connected()) {
        vb::MsgBox(QStringLiteral("Unable to connect to server. Please contance EDP personell for assistance."),
                   vb::vbInformation);
    } else {
        core::setSharedConnection(services.connection());
        try {
            shown = connectAndLoad(services);
        } catch (const std::exception& e) {
            // The host-id query failed, or the hospital information is
            // incomplete: the program cannot go on.
            vb::MsgBox(vb::errorDescription(e), vb::vbCritical);
            shown = false;
        }
    }
    if (!shown)
        services.closeSplash();
    end.shown = shown;

    gExitRequested = false;
    return shown;
}

bool InitComponents(StartupServices& services)
{
    bool result = false;
    int progress = 0;
    services.setProgress(progress);
    try {
        for (int step = 1; step <= kConnectionSteps; ++step) {
            if (step >= 2)
                services.setProgress(++progress);
            if (!services.connectStep(step, core::sharedConnection()))
                break;
            if (step == kConnectionSteps) {
                services.setProgress(++progress);
                result = true;
            }
        }
        services.readOptions(gCommunicationTimer, gOptionsSeniorDiscount);
    } catch (const std::exception& e) {
        vb::MsgBox(QString::number(progress) + QLatin1Char(' ') + vb::errorDescription(e), vb::vbOKOnly);
    }
    return result;
}

void SetReportPaths(const QString& programFolder)
{
    gReportPath = QDir(programFolder).filePath(QStringLiteral("REPORTS"));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]*$"));
    if (plainName.match(gClientName).hasMatch()) {
        gClientReportPath = gReportPath + QLatin1Char('/') + gClientName;
    } else {
        qWarning("The site code is not a plain folder name; the site's own report folder is not used.");
        gClientReportPath = gReportPath + QLatin1Char('/');
    }
}

} // namespace app
