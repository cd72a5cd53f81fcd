#pragma once
// The per-user settings store (the registry's per-user application keys):
// values by application, section and key, kept in an INI file under the
// user's configuration folder. The program's own settings ("Section/Key",
// such as "Database/ConnectionString") live in the same file. Nothing else
// reads or writes settings.
//
// Every key can also stand in the workstation's system file,
// /etc/xdg/Tolbrane/Tolbrane.conf (each folder of $XDG_CONFIG_DIRS, the first
// first), which sets it for every user: a key of the user's own file
// overrides it, key by key. Only the user's file is ever written.
#include <QList>
#include <QString>
#include <QStringList>

namespace ui {

// GetSetting: the stored text, or defaultValue when there is none.
QString getSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = {});
// SaveSetting.
void saveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void deleteSetting(const QString& appName, const QString& section, const QString& key);

// The program's own setting "Section/Key": its text, or defaultValue.
QString programSetting(const QString& key, const QString& defaultValue = {});
void saveProgramSetting(const QString& key, const QString& value);
void deleteProgramSetting(const QString& key);

// The key of the password table's cipher in force: the setting
// vb::cipherKeySetting(), else vb::defaultCipherKey().
QString configuredCipherKey();

// Where the file lives (tests point it at a folder of their own).
void setSettingsFolder(const QString& folder);
// The file itself. It is written readable by its owner only.
QString settingsFilePath();

// The system files a key is looked for in after the user's, in order,
// whether they exist or not.
QStringList systemSettingsFiles();

// A key in force, its value and the file it comes from.
struct SettingInForce {
    QString key;   // "Database/ConnectionString", "Pharma Module/Settings/ChargeSlipCopies"
    QString value;
    QString file;
    bool system = false;     // from a system file: no user's key overrides it
    QString overrides;       // the system file whose key the user's overrides; "" when none
};
// Every key in force, in the order of their names.
QList<SettingInForce> settingsInForce();

} // namespace ui
