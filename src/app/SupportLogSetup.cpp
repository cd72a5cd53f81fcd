/*
 * Installs the support log, names the employee and the workstation in it, and marks the configured
 * database password and the cipher key as secrets.
 */
#include "app/SupportLogSetup.h"

#include "core/Globals.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/LogPrivacy.h"
#include "platform/vb/SupportLog.h"

namespace app {

void startSupportLog()
{
    vb::installSupportLog();
    // The lambda reads the globals on each call, so values set after log-in show up in later
    // lines.
    vb::setLogIdentity([] { return vb::LogIdentity{gEmployeeCode, gHostID}; });
    // Masked wherever they would appear, not only behind "PWD=".
    const db::ConnectionString connection(ui::programSetting(QStringLiteral("Database/ConnectionString")));
    vb::keepSecretOutOfLog(connection.value({QStringLiteral("PWD"), QStringLiteral("Password")}));
    vb::keepSecretOutOfLog(ui::configuredCipherKey());
}

} // namespace app
